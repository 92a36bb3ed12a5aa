#pragma once

#include <memory>
#include <vector>

#include "geo/point.h"

class OGRCoordinateTransformation;
class OGRSpatialReference;

namespace quelvar::geo {

// Brings points from a line layer's coordinate system into the DEM's.
class CrsTransform {
 public:
  // The identity when `from` is null or empty (the layer is taken to be in the DEM's system) or
  // names the same system as `to`. Throws when PROJ knows no way from one to the other.
  CrsTransform(const OGRSpatialReference* from, const OGRSpatialReference& to);
  ~CrsTransform();
  CrsTransform(const CrsTransform&) = delete;
  CrsTransform& operator=(const CrsTransform&) = delete;

  bool IsIdentity() const { return transform_ == nullptr; }
  // Throws when a point cannot be brought over (outside the target system's domain).
  void Apply(std::vector<Point>& points) const;

 private:
  struct Deleter {
    void operator()(OGRCoordinateTransformation* transform) const;
  };
  std::unique_ptr<OGRCoordinateTransformation, Deleter> transform_;
};

}  // namespace quelvar::geo
