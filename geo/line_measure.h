#pragma once

#include <geodesic.h>

#include "geo/point.h"

class OGRSpatialReference;

namespace quelvar::geo {

// Distances in metres between points of one coordinate system: planar in a projected (or local)
// system, scaled by its linear unit; geodesic on the ellipsoid of a geographic one.
class LineMeasure {
 public:
  // Throws for a geocentric system, whose points are not on a surface.
  static LineMeasure ForCrs(const OGRSpatialReference& crs);
  static LineMeasure Planar(double metresPerUnit);
  // Longitude and latitude in `degreesPerUnit` degrees.
  static LineMeasure Geodesic(double semiMajor, double flattening, double degreesPerUnit = 1);

  bool IsGeodesic() const { return geodesic_; }
  double Distance(Point a, Point b) const;

 private:
  friend class SegmentPath;
  LineMeasure() = default;

  bool geodesic_ = false;
  double metresPerUnit_ = 1;
  double degreesPerUnit_ = 1;
  geod_geodesic ellipsoid_{};
};

// One segment of a line walked by distance: straight in a projected system, the geodesic between
// its ends in a geographic one.
class SegmentPath {
 public:
  SegmentPath(const LineMeasure& measure, Point from, Point to);

  double Length() const { return length_; }
  // The point `s` metres from the start toward the end; 0 and Length() give the ends exactly.
  Point At(double s) const;

 private:
  const LineMeasure* measure_;
  Point from_, to_;
  double length_ = 0;
  geod_geodesicline geodesic_{};
};

}  // namespace quelvar::geo
