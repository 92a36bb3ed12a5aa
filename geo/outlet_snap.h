#pragma once

#include <cstddef>

#include "geo/cell_geometry.h"
#include "geo/dem_grid.h"
#include "geo/flow_conditioning.h"
#include "geo/line_measure.h"
#include "geo/point.h"

namespace quelvar::geo {

// The cell an outlet is moved to, its centre and how far that is from the given point.
struct SnappedOutlet {
  std::size_t cell = 0;
  Point at;
  double metres = 0;
};

// Snapping further than this many cells would move an outlet onto another stream.
inline constexpr double kMostSnapCells = 50;

// The cell of largest flow accumulation whose centre lies within `radius` metres of `given` (on a tie
// the nearer, then the earlier in the raster), or the cell holding `given` for a radius of 0. Throws a
// Failure when `given` lies outside the grid or on a cell without data, and for a radius of more than
// kMostSnapCells cells.
SnappedOutlet SnapOutlet(const FlowGrid& grid, const GridPlace& place, const CellGeometry& geometry,
                         const LineMeasure& measure, Point given, double radius);

}  // namespace quelvar::geo
