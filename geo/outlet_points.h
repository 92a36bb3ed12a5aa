#pragma once

#include <memory>
#include <optional>
#include <string>

#include "geo/line_layer.h"
#include "geo/point.h"

namespace quelvar::geo {

// One feature of a point layer as read.
struct OutletFeature {
  long long fid = 0;
  std::string name;      // the name field's value; "" when null or not asked for
  Point at;              // in the layer's coordinate system
  std::string notPoint;  // what the feature holds when it is no single point ("a LineString")
};

// A point layer of any vector format GDAL reads (GeoPackage, Shapefile, GeoJSON, CSV with X and Y
// columns, ...); the selection's feature is not used.
class OutletPoints {
 public:
  // Throws a Failure as LineLayer does, with points in the place of lines.
  OutletPoints(const std::string& path, const LineSelection& selection);
  ~OutletPoints();
  OutletPoints(const OutletPoints&) = delete;
  OutletPoints& operator=(const OutletPoints&) = delete;

  const std::string& Name() const;
  const OGRSpatialReference* Crs() const;
  std::optional<OutletFeature> Next();

 private:
  std::unique_ptr<SelectedLayer> layer_;
};

}  // namespace quelvar::geo
