#pragma once

#include <vector>

#include "geo/catchment.h"
#include "geo/point.h"

namespace quelvar::geo {

// How far (in cells) a ring is pushed apart where two of the catchment's cells meet at a corner only.
inline constexpr double kCornerGap = 1e-3;

// The outline of a catchment as closed rings of cell corners in pixel units (x the column, y the row):
// the outer ring first, then any holes. Cells joined by a corner only belong to one outline: the ring
// passes that corner twice, kCornerGap apart, so the polygon stays valid; vertices only where the
// outline turns.
std::vector<std::vector<Point>> CatchmentOutline(const FlowGrid& grid, const Catchment& catchment);

}  // namespace quelvar::geo
