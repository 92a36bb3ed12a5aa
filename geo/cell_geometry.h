#pragma once

#include <array>
#include <vector>

class OGRSpatialReference;

namespace quelvar::geo {

// The eight neighbours of a cell in their fixed order (E, SE, S, SW, W, NW, N, NE; rows run down):
// a D8 direction is its neighbour's index here, and ties between neighbours go to the earlier one.
inline constexpr int kNeighbourCol[8] = {1, 1, 0, -1, -1, -1, 0, 1};
inline constexpr int kNeighbourRow[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int Opposite(int direction) { return (direction + 4) % 8; }

// The true sizes of a raster's cells: metres between a cell's centre and each neighbour's, and square
// metres of a cell, row by row. Planar from the geotransform in a projected system (cells need not be
// square, nor the grid north up); on the ellipsoid in a geographic one, where they change by row.
class CellGeometry {
 public:
  // Throws a Failure for a geocentric system and for a geographic grid that is not north up.
  static CellGeometry ForRaster(const OGRSpatialReference& crs, const std::array<double, 6>& geoTransform,
                                int height);

  // Metres from the centre of a cell in `row` to its neighbour in `direction`.
  double Step(int row, int direction) const { return steps_[planar_ ? 0 : row][direction]; }
  // Square metres of a cell in `row`.
  double Area(int row) const { return areas_[planar_ ? 0 : row]; }
  // The shorter side of the smallest cell, in metres.
  double ShortestSide() const;

 private:
  bool planar_ = true;
  std::vector<std::array<double, 8>> steps_;
  std::vector<double> areas_;
};

// The area on the ellipsoid (semi-major axis a, flattening f) between two parallels over `degrees` of
// longitude, in square metres.
double ZoneArea(double a, double f, double latitude1, double latitude2, double degrees);

}  // namespace quelvar::geo
