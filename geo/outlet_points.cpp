#include "geo/outlet_points.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "core/failure.h"
#include "geo/gdal_session.h"
#include "geo/outlet_texts.h"

namespace quelvar::geo {
namespace {

bool MayHoldPoints(OGRLayer& layer) {
  const OGRwkbGeometryType type = OGR_GT_Flatten(layer.GetGeomType());
  return type == wkbPoint || type == wkbMultiPoint || type == wkbUnknown;
}

std::vector<std::string> LayerNames(GDALDataset& dataset) {
  std::vector<std::string> names;
  for (OGRLayer* layer : dataset.GetLayers()) names.emplace_back(layer->GetName());
  return names;
}

OGRLayer& ChooseLayer(GDALDataset& dataset, const std::string& wanted) {
  if (!wanted.empty()) {
    OGRLayer* layer = dataset.GetLayerByName(wanted.c_str());
    if (layer == nullptr) throw Failure(NoSuchLayer(wanted, LayerNames(dataset)));
    return *layer;
  }
  if (dataset.GetLayerCount() == 1) return *dataset.GetLayer(0);
  std::vector<std::string> points;
  for (OGRLayer* layer : dataset.GetLayers()) {
    if (MayHoldPoints(*layer)) points.emplace_back(layer->GetName());
  }
  if (points.size() == 1) return *dataset.GetLayerByName(points.front().c_str());
  if (points.empty()) throw Failure(NoPointLayer(LayerNames(dataset)));
  throw Failure(SeveralPointLayers(points));
}

void ReadGeometry(const OGRGeometry* geometry, OutletFeature& feature) {
  if (geometry == nullptr || geometry->IsEmpty()) {
    feature.notPoint = kNoGeometry;
    return;
  }
  const OGRwkbGeometryType type = OGR_GT_Flatten(geometry->getGeometryType());
  if (type == wkbPoint) {
    feature.at = {geometry->toPoint()->getX(), geometry->toPoint()->getY()};
  } else if (type == wkbMultiPoint && geometry->toMultiPoint()->getNumGeometries() == 1) {
    const OGRPoint* point = geometry->toMultiPoint()->getGeometryRef(0);
    feature.at = {point->getX(), point->getY()};
  } else {
    feature.notPoint = GeometryName(OGRGeometryTypeToName(geometry->getGeometryType()));
  }
}

}  // namespace

void OutletPoints::DatasetCloser::operator()(GDALDataset* dataset) const { GDALClose(dataset); }

OutletPoints::OutletPoints(const std::string& path, const LineSelection& selection) {
  UseGdal();
  const GdalErrors errors;
  // A CSV's points are in columns named as GIS programs export them.
  const char* const csvColumns[] = {"X_POSSIBLE_NAMES=x,X,lon,Lon,longitude,Longitude,easting,Easting",
                                    "Y_POSSIBLE_NAMES=y,Y,lat,Lat,latitude,Latitude,northing,Northing",
                                    "KEEP_GEOM_COLUMNS=NO", nullptr};
  const bool csv = path.size() >= 4 && EQUAL(path.substr(path.size() - 4).c_str(), ".csv");
  dataset_.reset(GDALDataset::FromHandle(GDALOpenEx(path.c_str(),
                                                    GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                                    nullptr, csv ? csvColumns : nullptr, nullptr)));
  if (dataset_ == nullptr) throw Failure(NotAVectorDataSet(errors.Last("")));
  OGRLayer& layer = ChooseLayer(*dataset_, selection.layer);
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
    if (layer.SetAttributeFilter(selection.where.c_str()) != OGRERR_NONE ||
        (OGRFeatureUniquePtr(layer.GetNextFeature()) == nullptr && CPLGetLastErrorType() >= CE_Failure))
      throw Failure(BadFilter(selection.where, errors.Last("")));
  }
  layer.ResetReading();
}

OutletPoints::~OutletPoints() = default;

std::optional<OutletFeature> OutletPoints::Next() {
  const GdalErrors errors;
  OGRFeatureUniquePtr read(layer_->GetNextFeature());
  if (read == nullptr) {
    if (CPLGetLastErrorType() >= CE_Failure) throw Failure(LayerReadFailure(errors.Last("")));
    return std::nullopt;
  }
  OutletFeature feature;
  feature.fid = read->GetFID();
  if (nameIndex_ >= 0 && read->IsFieldSetAndNotNull(nameIndex_))
    feature.name = read->GetFieldAsString(nameIndex_);
  ReadGeometry(read->GetGeometryRef(), feature);
  return feature;
}

}  // namespace quelvar::geo
