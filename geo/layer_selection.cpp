/*
 * Opens a vector data set through GDAL and settles, in one constructor, which layer is read, in
 * which coordinate system and through which attribute filter. Each step needs the one before: the
 * layer comes from the open data set, and the name field and filter are checked against that
 * layer. Afterwards the layer stands at its first selected feature, ready for NextFeature, while
 * FieldText reads the name through the index found here.
 */
#include "geo/layer_selection.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "core/failure.h"
#include "geo/geo_texts.h"

namespace quelvar::geo {
namespace {

std::vector<std::string> LayerNames(GDALDataset& dataset) {
  std::vector<std::string> names;
  for (OGRLayer* layer : dataset.GetLayers()) names.emplace_back(layer->GetName());
  return names;
}

OGRLayer& ChooseLayer(GDALDataset& dataset, const std::string& wanted, const LayerKind& kind,
                      std::string& chosen) {
  if (!wanted.empty()) {
    OGRLayer* layer = dataset.GetLayerByName(wanted.c_str());
    if (layer == nullptr) throw Failure(NoSuchLayer(wanted, LayerNames(dataset)));
    return *layer;
  }
  // A sole layer is taken without asking kind.mayHold, as a named one is, so a layer of another
  // kind can come through and its features have to be checked as they are read.
  if (dataset.GetLayerCount() == 1) return *dataset.GetLayer(0);
  std::vector<OGRLayer*> fitting;
  for (OGRLayer* layer : dataset.GetLayers()) {
    if (kind.mayHold(*layer)) fitting.push_back(layer);
  }
  if (fitting.size() == 1) return *fitting.front();
  if (fitting.empty()) throw Failure(kind.none(LayerNames(dataset)));
  // Where only one of them holds any feature (a GPX file's tracks beside its empty routes), that one.
  std::vector<std::string> names, empty;
  OGRLayer* holding = nullptr;
  int holdingCount = 0;
  for (OGRLayer* layer : fitting) {
    names.emplace_back(layer->GetName());
    // The attribute filter is not set yet, so this counts the whole layer and the selection's
    // filter has no say in the choice.
    if (layer->GetFeatureCount() == 0) {
      empty.emplace_back(layer->GetName());
    } else {
      holding = layer;
      ++holdingCount;
    }
  }
  // Counts of 0, 5 and 0 leave one holder, which is taken; 0, 5 and 2 leave two and all zeros
  // leave none, and both are refused.
  if (holdingCount != 1) throw Failure(kind.several(names));
  chosen = LayerChosen(holding->GetName(), empty);
  return *holding;
}

std::unique_ptr<OGRSpatialReference> LayerCrs(OGRLayer& layer) {
  const OGRSpatialReference* crs = layer.GetSpatialRef();
  if (crs == nullptr || crs->IsEmpty()) return nullptr;
  // The layer owns its reference system, so the axis order is set on a copy. With it x is
  // longitude or easting, whatever order the authority defines.
  std::unique_ptr<OGRSpatialReference> own(crs->Clone());
  own->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return own;
}

int SelectFeatures(OGRLayer& layer, const LineSelection& selection, const GdalErrors& errors) {
  int nameIndex = -1;
  if (!selection.nameField.empty()) {
    nameIndex = layer.GetLayerDefn()->GetFieldIndex(selection.nameField.c_str());
    if (nameIndex < 0) {
      std::vector<std::string> fields;
      for (int i = 0; i < layer.GetLayerDefn()->GetFieldCount(); ++i)
        fields.emplace_back(layer.GetLayerDefn()->GetFieldDefn(i)->GetNameRef());
      throw Failure(NoSuchField(layer.GetName(), selection.nameField, fields));
    }
  }
  if (!selection.where.empty()) {
    // Some drivers (SQLite's) find a filter's faults only when the first feature is read.
    if (layer.SetAttributeFilter(selection.where.c_str()) != OGRERR_NONE ||
        (OGRFeatureUniquePtr(layer.GetNextFeature()) == nullptr && CPLGetLastErrorType() >= CE_Failure))
      throw Failure(BadFilter(selection.where, errors.Last("")));
  }
  // Checking the filter above consumed the first matching feature; without the rewind the caller
  // would start at the second.
  layer.ResetReading();
  return nameIndex;
}

}  // namespace

SelectedLayer::SelectedLayer(const std::string& path, const LineSelection& selection, const LayerKind& kind,
                             const char* const* openOptions) {
  UseGdal();
  const GdalErrors errors;
  dataset_.reset(GDALDataset::FromHandle(GDALOpenEx(path.c_str(),
                                                    GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                                    nullptr, openOptions, nullptr)));
  if (dataset_ == nullptr) throw Failure(NotAVectorDataSet(errors.Last("")));
  layer_ = &ChooseLayer(*dataset_, selection.layer, kind, choice_);
  name_ = layer_->GetName();
  crs_ = LayerCrs(*layer_);
  nameIndex_ = SelectFeatures(*layer_, selection, errors);
}

OGRFeatureUniquePtr NextFeature(OGRLayer& layer, const GdalErrors& errors) {
  OGRFeatureUniquePtr read(layer.GetNextFeature());
  // GDAL returns null both at the end and on an error, so only the error state tells them apart.
  if (read == nullptr && CPLGetLastErrorType() >= CE_Failure)
    throw Failure(LayerReadFailure(errors.Last("")));
  return read;
}

std::string FieldText(OGRFeature& feature, int index) {
  return index >= 0 && feature.IsFieldSetAndNotNull(index) ? feature.GetFieldAsString(index) : "";
}

}  // namespace quelvar::geo
