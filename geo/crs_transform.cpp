/*
 * Converts points in place through PROJ, with a null transform_ standing for the identity. The
 * constructor decides which it is, and Apply then returns at once or converts point by point.
 */
#include "geo/crs_transform.h"

#include <ogr_spatialref.h>

#include <cmath>

#include "core/failure.h"
#include "geo/gdal_session.h"
#include "geo/geo_texts.h"

namespace quelvar::geo {

void CrsTransform::Deleter::operator()(OGRCoordinateTransformation* transform) const {
  OGRCoordinateTransformation::DestroyCT(transform);
}

CrsTransform::CrsTransform(const OGRSpatialReference* from, const OGRSpatialReference& to) {
  if (from == nullptr || from->IsEmpty() || from->IsSame(&to)) return;
  OGRSpatialReference source(*from), target(to);
  // Puts x (easting or longitude) first on both sides; EPSG:4326, for one, is otherwise latitude
  // first and the coordinates would swap.
  source.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  target.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const GdalErrors errors;
  transform_.reset(OGRCreateCoordinateTransformation(&source, &target));
  if (transform_ == nullptr) throw Failure(NoCrsTransform(errors.Last("")));
}

CrsTransform::~CrsTransform() = default;

void CrsTransform::Apply(std::vector<Point>& points) const {
  if (transform_ == nullptr) return;
  const GdalErrors errors;
  for (Point& point : points) {
    double x = point.x, y = point.y;
    // A failure can also show as an infinite coordinate. Points before the failing one are already
    // converted when this throws.
    if (!transform_->Transform(1, &x, &y) || !std::isfinite(x) || !std::isfinite(y))
      throw Failure(CrsTransformFailed(point, errors.Last("")));
    point = {x, y};
  }
}

}  // namespace quelvar::geo
