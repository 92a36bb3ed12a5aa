#pragma once

#include <ogr_spatialref.h>

#include <array>
#include <cmath>
#include <functional>

#include "geo/cell_geometry.h"
#include "geo/flow_conditioning.h"
#include "tests/geo/synthetic_data.h"

namespace quelvar::test {

// A DEM made in memory cell by cell, conditioned and accumulated as the command does it.
struct GridDem {
  int width = 41, height = 60;
  std::array<double, 6> geoTransform{500000, 10, 0, 4000000, 0, -20};  // 10 m by 20 m cells
  int epsg = 32633;
  std::function<double(int col, int row)> z;
};

struct Conditioned {
  geo::FlowGrid grid;
  std::vector<float> original;
  geo::CellGeometry geometry;
};

inline Conditioned Condition(const GridDem& dem) {
  const OGRSpatialReference crs = Epsg(dem.epsg);
  Conditioned made{{}, {}, geo::CellGeometry::ForRaster(crs, dem.geoTransform, dem.height)};
  geo::FlowGrid& grid = made.grid;
  grid.width = dem.width;
  grid.height = dem.height;
  for (int row = 0; row < dem.height; ++row)
    for (int col = 0; col < dem.width; ++col) grid.z.push_back(static_cast<float>(dem.z(col, row)));
  made.original = grid.z;
  geo::ConditionDem(grid, made.geometry);
  geo::AccumulateFlow(grid);
  return made;
}

// A valley along column 20 falling south, its sides falling towards it 2 m a cell, its floor 0.5 m a
// row; `floor(row)` gives the floor's height above the lowest row's.
inline double Valley(int col, int row, const std::function<double(int)>& floor) {
  return 100 + 2.0 * std::abs(col - 20) + floor(row);
}
inline double Falling(int row) { return 0.5 * (59 - row); }

}  // namespace quelvar::test
