/*
 * Measures distances in metres and finds points along a segment, on a plane or on an ellipsoid.
 * ForCrs picks the mode from the coordinate system, and SegmentPath follows the mode of the
 * measure it is given. Points stay in the system's own units at the interface and are converted to
 * degrees only for the geodesic calls.
 */
#include "geo/line_measure.h"

#include <ogr_spatialref.h>

#include <cmath>
#include <numbers>

#include "core/failure.h"
#include "geo/geo_texts.h"

namespace quelvar::geo {

LineMeasure LineMeasure::ForCrs(const OGRSpatialReference& crs) {
  if (crs.IsGeocentric()) throw Failure(kGeocentricCrs);
  if (crs.IsGeographic()) {
    const double inverseFlattening = crs.GetInvFlattening();
    // The unit comes in radians: a grad, about 0.015708, becomes 0.9 degrees.
    double degrees = crs.GetAngularUnits() * 180 / std::numbers::pi;
    if (std::abs(degrees - 1) < 1e-12) degrees = 1;  // degrees, up to the rounding of pi / 180
    // An inverse flattening of 0 denotes a sphere, whose flattening is 0; dividing by it would
    // give infinity.
    return Geodesic(crs.GetSemiMajor(), inverseFlattening == 0 ? 0 : 1 / inverseFlattening, degrees);
  }
  return Planar(crs.GetLinearUnits());
}

LineMeasure LineMeasure::Planar(double metresPerUnit) {
  LineMeasure measure;
  measure.metresPerUnit_ = metresPerUnit;
  return measure;
}

LineMeasure LineMeasure::Geodesic(double semiMajor, double flattening, double degreesPerUnit) {
  LineMeasure measure;
  measure.geodesic_ = true;
  measure.degreesPerUnit_ = degreesPerUnit;
  geod_init(&measure.ellipsoid_, semiMajor, flattening);
  return measure;
}

double LineMeasure::Distance(Point a, Point b) const {
  if (!geodesic_) return std::hypot(b.x - a.x, b.y - a.y) * metresPerUnit_;
  double metres = 0;
  // The geodesic functions take latitude before longitude, hence y before x.
  geod_inverse(&ellipsoid_, a.y * degreesPerUnit_, a.x * degreesPerUnit_, b.y * degreesPerUnit_,
               b.x * degreesPerUnit_, &metres, nullptr, nullptr);
  return metres;
}

// Keeps a pointer to the measure, which must outlive the path.
SegmentPath::SegmentPath(const LineMeasure& measure, Point from, Point to)
    : measure_(&measure), from_(from), to_(to) {
  if (!measure.geodesic_) {
    length_ = measure.Distance(from, to);
    return;
  }
  const double k = measure.degreesPerUnit_;
  geod_inverseline(&geodesic_, &measure.ellipsoid_, from.y * k, from.x * k, to.y * k, to.x * k, 0);
  length_ = geodesic_.s13;
}

Point SegmentPath::At(double s) const {
  if (s <= 0) return from_;
  // With both ends handled, a segment of length 0 never reaches the division below.
  if (s >= length_) return to_;
  if (!measure_->geodesic_) {
    const double t = s / length_;
    return {from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t};
  }
  // Unrolled, the longitude stays next to the segment's own across the antimeridian.
  double latitude = 0, longitude = 0;
  geod_genposition(&geodesic_, GEOD_LONG_UNROLL, s, &latitude, &longitude, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr);
  return {longitude / measure_->degreesPerUnit_, latitude / measure_->degreesPerUnit_};
}

}  // namespace quelvar::geo
