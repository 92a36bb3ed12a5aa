#include "geo/line_layer.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "core/failure.h"
#include "geo/gdal_session.h"
#include "geo/geo_texts.h"

namespace quelvar::geo {
namespace {

bool MayHoldLines(OGRLayer& layer) {
  const OGRwkbGeometryType type = OGR_GT_GetLinear(OGR_GT_Flatten(layer.GetGeomType()));
  return type == wkbLineString || type == wkbMultiLineString || type == wkbUnknown;
}

std::vector<std::string> LayerNames(GDALDataset& dataset) {
  std::vector<std::string> names;
  for (OGRLayer* layer : dataset.GetLayers()) names.emplace_back(layer->GetName());
  return names;
}

// The layer named, the data set's only one, or its only layer of lines; where several may hold lines
// and only one of them holds any feature (a GPX file's tracks beside its empty routes), that one,
// said in `chosen`.
OGRLayer& ChooseLayer(GDALDataset& dataset, const std::string& wanted, std::string& chosen) {
  if (!wanted.empty()) {
    OGRLayer* layer = dataset.GetLayerByName(wanted.c_str());
    if (layer == nullptr) throw Failure(NoSuchLayer(wanted, LayerNames(dataset)));
    return *layer;
  }
  if (dataset.GetLayerCount() == 1) return *dataset.GetLayer(0);
  std::vector<OGRLayer*> lines;
  for (OGRLayer* layer : dataset.GetLayers()) {
    if (MayHoldLines(*layer)) lines.push_back(layer);
  }
  if (lines.size() == 1) return *lines.front();
  if (lines.empty()) throw Failure(NoLineLayer(LayerNames(dataset)));
  std::vector<std::string> names, empty;
  OGRLayer* holding = nullptr;
  int holdingCount = 0;
  for (OGRLayer* layer : lines) {
    names.emplace_back(layer->GetName());
    if (layer->GetFeatureCount() == 0) {
      empty.emplace_back(layer->GetName());
    } else {
      holding = layer;
      ++holdingCount;
    }
  }
  if (holdingCount != 1) throw Failure(SeveralLineLayers(names));
  chosen = LayerChosen(holding->GetName(), empty);
  return *holding;
}

std::vector<Point> PointsOf(const OGRLineString& line) {
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(line.getNumPoints()));
  for (int i = 0; i < line.getNumPoints(); ++i) points.push_back({line.getX(i), line.getY(i)});
  return points;
}

// The parts of a line geometry (curves taken as OGR's line approximation), or what it is instead.
void ReadGeometry(const OGRGeometry* geometry, LineFeature& feature) {
  if (geometry == nullptr || geometry->IsEmpty()) {
    feature.notLine = kNoGeometry;
    return;
  }
  std::unique_ptr<OGRGeometry> linear;
  if (OGR_GT_IsNonLinear(geometry->getGeometryType())) {
    linear.reset(geometry->getLinearGeometry());
    geometry = linear.get();
  }
  switch (OGR_GT_Flatten(geometry->getGeometryType())) {
    case wkbLineString:
      feature.parts.push_back(PointsOf(*geometry->toLineString()));
      return;
    case wkbMultiLineString:
      for (const OGRLineString* part : *geometry->toMultiLineString())
        feature.parts.push_back(PointsOf(*part));
      return;
    default:
      feature.notLine = GeometryName(OGRGeometryTypeToName(geometry->getGeometryType()));
  }
}

}  // namespace

std::vector<std::string> LineLayer::Files() const { return DataSetFiles(*dataset_); }

void LineLayer::DatasetCloser::operator()(GDALDataset* dataset) const { GDALClose(dataset); }

LineLayer::LineLayer(const std::string& path, const LineSelection& selection) : feature_(selection.feature) {
  UseGdal();
  const GdalErrors errors;
  dataset_.reset(GDALDataset::FromHandle(GDALOpenEx(
      path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR, nullptr, nullptr, nullptr)));
  if (dataset_ == nullptr) throw Failure(NotAVectorDataSet(errors.Last("")));
  OGRLayer& layer = ChooseLayer(*dataset_, selection.layer, choice_);
  layer_ = &layer;
  name_ = layer.GetName();
  if (const OGRSpatialReference* crs = layer.GetSpatialRef(); crs != nullptr && !crs->IsEmpty()) {
    crs_.reset(crs->Clone());
    crs_->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  }
  if (!selection.nameField.empty()) {
    nameIndex_ = layer.GetLayerDefn()->GetFieldIndex(selection.nameField.c_str());
    if (nameIndex_ < 0) {
      std::vector<std::string> fields;
      for (int i = 0; i < layer.GetLayerDefn()->GetFieldCount(); ++i)
        fields.emplace_back(layer.GetLayerDefn()->GetFieldDefn(i)->GetNameRef());
      throw Failure(NoSuchField(name_, selection.nameField, fields));
    }
  }
  if (!selection.where.empty()) {
    // Some drivers (SQLite's) find a filter's faults only when the first feature is read.
    if (layer.SetAttributeFilter(selection.where.c_str()) != OGRERR_NONE ||
        (OGRFeatureUniquePtr(layer.GetNextFeature()) == nullptr && CPLGetLastErrorType() >= CE_Failure))
      throw Failure(BadFilter(selection.where, errors.Last("")));
  }
  layer.ResetReading();
}

LineLayer::~LineLayer() = default;

std::optional<LineFeature> LineLayer::Next() {
  const GdalErrors errors;
  OGRFeatureUniquePtr read;
  if (feature_) {
    if (featureTaken_) return std::nullopt;
    featureTaken_ = true;
    read.reset(layer_->GetFeature(*feature_));
    if (read == nullptr) throw Failure(NoSuchFeature(*feature_));
  } else {
    read.reset(layer_->GetNextFeature());
    if (read == nullptr) {
      if (CPLGetLastErrorType() >= CE_Failure) throw Failure(LayerReadFailure(errors.Last("")));
      return std::nullopt;
    }
  }
  LineFeature feature;
  feature.fid = read->GetFID();
  if (nameIndex_ >= 0 && read->IsFieldSetAndNotNull(nameIndex_))
    feature.name = read->GetFieldAsString(nameIndex_);
  ReadGeometry(read->GetGeometryRef(), feature);
  return feature;
}

}  // namespace quelvar::geo
