#pragma once

#include <optional>
#include <vector>

#include "geo/dem_raster.h"
#include "geo/line_measure.h"
#include "geo/point.h"

namespace quelvar::geo {

// The first place, in metres from the line's first point, where the line enters a cell of the DEM
// without data, found by walking every cell each segment passes through (a void narrower than the
// sample step included); nothing when it enters none. A line that only touches a void cell's corner
// does not enter it. Cells beyond the raster are not looked at: the samples find a line outside it.
// A geodesic segment is walked as chords of at most one cell, each straight in the cells' own grid.
std::optional<double> FirstNoDataEntry(DemRaster& dem, const LineMeasure& measure,
                                       const std::vector<Point>& line);

}  // namespace quelvar::geo
