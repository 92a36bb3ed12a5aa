#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geo/cell_geometry.h"
#include "geo/flow_conditioning.h"

namespace quelvar::geo {

// The cells that drain to an outlet cell of a conditioned grid, and its longest flow path.
struct Catchment {
  std::vector<std::uint32_t> cells;  // the outlet first, then upstream breadth first
  double area = 0;                   // square metres, each cell's true area
  bool reachesEdge = false;          // a cell lies on the raster's border
  bool bordersNoData = false;        // a cell lies beside a cell without data
  std::vector<std::uint32_t> path;   // from the outlet up to the path's source
  double pathLength = 0;             // metres along the path's D8 steps
};

// What tracing a catchment holds for each of its cells, at most.
inline constexpr double kCatchmentBytesPerCell = 13;

// The catchment of `outlet`. Its longest flow path goes from the outlet up, at each cell, into the
// inflowing neighbour with the largest upstream length (the longest chain of steps ending there) plus
// the step; on a tie into the one with the larger accumulation, then the earlier in the fixed
// neighbour order, so one grid always gives one path. About kCatchmentBytesPerCell bytes for
// each cell of the catchment.
Catchment TraceCatchment(const FlowGrid& grid, const CellGeometry& geometry, std::size_t outlet);

}  // namespace quelvar::geo
