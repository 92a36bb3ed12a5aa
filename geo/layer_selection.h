#pragma once

#include <memory>
#include <string>
#include <vector>

#include <ogrsf_frmts.h>

#include "geo/gdal_session.h"
#include "geo/line_layer.h"

// What reading the lines of a layer and its points have in common: which layer, and which of its
// features.
namespace quelvar::geo {

// The kind of feature a layer is read for: whether a layer may hold it, and what is said where no
// layer or several do.
struct LayerKind {
  bool (*mayHold)(OGRLayer& layer);
  std::string (*none)(const std::vector<std::string>& layers);
  std::string (*several)(const std::vector<std::string>& layers);
};

// A layer of a vector data set GDAL reads, chosen and filtered as the selection says: the layer named
// in it, else the data set's only layer, else its only layer that may hold the kind; where several may
// and only one holds any feature (a GPX file's tracks beside its empty routes), that one, said in
// Choice().
class SelectedLayer {
 public:
  // Throws a Failure when the data set cannot be read, naming the layers there are when none is
  // chosen, for a missing name field and for a filter that is not valid. `openOptions` are GDAL's.
  SelectedLayer(const std::string& path, const LineSelection& selection, const LayerKind& kind,
                const char* const* openOptions = nullptr);

  GDALDataset& Dataset() const { return *dataset_; }
  OGRLayer& Layer() const { return *layer_; }
  const std::string& Name() const { return name_; }
  // How the layer was chosen where no --layer named it and that was a choice ("" otherwise).
  const std::string& Choice() const { return choice_; }
  // The layer's coordinate system in GIS order, or null where it names none.
  const OGRSpatialReference* Crs() const { return crs_.get(); }
  // The index of the selection's name field, -1 without one.
  int NameIndex() const { return nameIndex_; }

 private:
  OpenDataset dataset_;
  OGRLayer* layer_ = nullptr;
  std::string name_, choice_;
  std::unique_ptr<OGRSpatialReference> crs_;
  int nameIndex_ = -1;
};

// The layer's next feature, or null after the last; throws a Failure where it cannot be read.
OGRFeatureUniquePtr NextFeature(OGRLayer& layer, const GdalErrors& errors);

// The text of a feature's field at `index`, "" where it is null or `index` is -1.
std::string FieldText(OGRFeature& feature, int index);

}  // namespace quelvar::geo
