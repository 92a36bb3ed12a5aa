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

// The layer named `wanted`, else the data set's only layer, else its only layer of the kind; throws
// a Failure naming the layers there are otherwise.
OGRLayer& ChooseLayer(GDALDataset& dataset, const std::string& wanted, const LayerKind& kind);
// The same; where several layers may hold the kind and only one holds any feature, that one, said in
// `chosen` as a notice.
OGRLayer& ChooseLayer(GDALDataset& dataset, const std::string& wanted, const LayerKind& kind,
                      std::string& chosen);

// The layer's coordinate system in GIS order, or null where it names none.
std::unique_ptr<OGRSpatialReference> LayerCrs(OGRLayer& layer);

// Applies the selection's attribute filter to the layer and returns the index of its name field (-1
// without one); throws a Failure for a missing field or a filter that is not valid.
int SelectFeatures(OGRLayer& layer, const LineSelection& selection, const GdalErrors& errors);

// The layer's next feature, or null after the last; throws a Failure where it cannot be read.
OGRFeatureUniquePtr NextFeature(OGRLayer& layer, const GdalErrors& errors);

// The text of a feature's field at `index`, "" where it is null or `index` is -1.
std::string FieldText(OGRFeature& feature, int index);

}  // namespace quelvar::geo
