/*
 * Measures a raster's cells once, so that later look-ups of a step or an area are plain array
 * reads. ForRaster takes one of two ways: in a projected system a single entry computed from the
 * geotransform serves all rows, while on the ellipsoid each row gets its own steps from
 * LineMeasure and its own area from ZoneArea. The planar_ flag has to agree with the number of
 * entries stored, because Step and Area choose their index by it.
 */
#include "geo/cell_geometry.h"

#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/failure.h"
#include "geo/line_measure.h"
#include "geo/outlet_texts.h"

namespace quelvar::geo {
namespace {

// The area from the equator to a latitude per radian of longitude, on the ellipsoid.
double AreaToLatitude(double a, double f, double latitude) {
  const double s = std::sin(latitude * std::numbers::pi / 180);
  const double e2 = f * (2 - f), b = a * (1 - f);
  // On a sphere e is 0 and the atanh term below would be 0/0; its limit makes the whole a * a * s.
  if (e2 == 0) return a * a * s;
  const double e = std::sqrt(e2);
  return b * b / 2 * (s / (1 - e2 * s * s) + std::atanh(e * s) / e);
}

}  // namespace

double ZoneArea(double a, double f, double latitude1, double latitude2, double degrees) {
  // The absolute value lets the parallels come in either order, so rows may run north or south.
  return std::abs(AreaToLatitude(a, f, latitude2) - AreaToLatitude(a, f, latitude1)) * degrees *
         std::numbers::pi / 180;
}

CellGeometry CellGeometry::ForRaster(const OGRSpatialReference& crs, const std::array<double, 6>& gt,
                                     int height) {
  const LineMeasure measure = LineMeasure::ForCrs(crs);
  CellGeometry geometry;
  if (!measure.IsGeodesic()) {
    const double unit = crs.GetLinearUnits();
    std::array<double, 8> steps{};
    for (int k = 0; k < 8; ++k)
      steps[k] = std::hypot(kNeighbourCol[k] * gt[1] + kNeighbourRow[k] * gt[2],
                            kNeighbourCol[k] * gt[4] + kNeighbourRow[k] * gt[5]) *
                 unit;
    geometry.steps_.push_back(steps);
    // The determinant is the area of a sheared or rotated cell too, and its sign drops out: 10 by
    // -10 gives 100.
    geometry.areas_.push_back(std::abs(gt[1] * gt[5] - gt[2] * gt[4]) * unit * unit);
    return geometry;
  }
  // One entry per row holds for every column only while rows follow the parallels.
  if (gt[2] != 0 || gt[4] != 0) throw Failure(kRotatedGeographicGrid);
  geometry.planar_ = false;
  // Degrees in one angular unit of the system: 1 for degrees, 0.9 for gons.
  const double degrees = crs.GetAngularUnits() * 180 / std::numbers::pi;
  const double a = crs.GetSemiMajor(), inverseFlattening = crs.GetInvFlattening();
  // An inverse flattening of 0 denotes a sphere.
  const double f = inverseFlattening == 0 ? 0 : 1 / inverseFlattening;
  // Longitude and latitude of the centre of (col, row); a row's sizes are the same in every column.
  const auto centre = [&](int col, int row) {
    // Neighbours of the outermost rows can lie past a pole: with one-degree rows from 90 down, row
    // -1 is centred on 90.5 and is held at 90.
    return Point{gt[0] + (col + 0.5) * gt[1],
                 std::clamp(gt[3] + (row + 0.5) * gt[5], -90.0 / degrees, 90.0 / degrees)};
  };
  geometry.steps_.resize(static_cast<std::size_t>(height));
  geometry.areas_.resize(static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    std::array<double, 8>& steps = geometry.steps_[static_cast<std::size_t>(row)];
    for (int k = 0; k < 8; ++k)
      steps[k] = measure.Distance(centre(0, row), centre(kNeighbourCol[k], row + kNeighbourRow[k]));
    const double top = gt[3] + row * gt[5], bottom = top + gt[5];
    geometry.areas_[static_cast<std::size_t>(row)] =
        ZoneArea(a, f, top * degrees, bottom * degrees, std::abs(gt[1]) * degrees);
  }
  return geometry;
}

double CellGeometry::ShortestSide() const {
  double side = INFINITY;
  for (const std::array<double, 8>& steps : steps_) side = std::min({side, steps[0], steps[2]});
  return side;
}

}  // namespace quelvar::geo
