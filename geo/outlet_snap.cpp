/*
 * Moves a given point to the centre of a flow grid cell: the one it lies in, or one chosen by
 * accumulation within a radius. The radius, the point's position and its cell's data are checked
 * before any search. The search then walks a square of cells around the starting cell and drops
 * those whose measured distance exceeds the radius.
 */
#include "geo/outlet_snap.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "geo/outlet_texts.h"

namespace quelvar::geo {

SnappedOutlet SnapOutlet(const FlowGrid& grid, const GridPlace& place, const CellGeometry& geometry,
                         const LineMeasure& measure, Point given, double radius) {
  const double side = geometry.ShortestSide();
  if (radius > kMostSnapCells * side) throw Failure(SnapTooFar(radius, radius / side, kMostSnapCells * side));
  const Point pixel = place.ToPixel(given);
  // Negated so that a NaN coordinate, which fails every comparison, is refused as well.
  if (!(pixel.x >= 0 && pixel.y >= 0 && pixel.x <= grid.width && pixel.y <= grid.height))
    throw Failure(OutletOutsideDem(given));
  // The far edges pass the check above: in a grid 100 wide, x = 100 would give column 100, so it
  // is put in column 99.
  const int col = std::min(static_cast<int>(pixel.x), grid.width - 1);
  const int row = std::min(static_cast<int>(pixel.y), grid.height - 1);
  if (!grid.Valid(grid.Index(col, row))) throw Failure(OutletOnNoData(given));
  SnappedOutlet best{grid.Index(col, row), place.Centre(col, row),
                     measure.Distance(given, place.Centre(col, row))};
  if (radius == 0) return best;
  // Wider than the radius by a cell: the grid's sides may differ from row to row.
  const int reach = static_cast<int>(std::ceil(radius / side)) + 1;
  bool found = false;
  for (int r = std::max(0, row - reach); r <= std::min(grid.height - 1, row + reach); ++r) {
    for (int c = std::max(0, col - reach); c <= std::min(grid.width - 1, col + reach); ++c) {
      const std::size_t cell = grid.Index(c, r);
      if (!grid.Valid(cell)) continue;
      const Point centre = place.Centre(c, r);
      const double metres = measure.Distance(given, centre);
      if (metres > radius) continue;
      const auto more = grid.accumulation[cell], most = grid.accumulation[best.cell];
      // The first cell in range replaces the starting cell whatever its accumulation, since the
      // starting cell's own centre may lie beyond the radius. If no centre is in range, the
      // starting cell stays.
      if (!found || more > most || (more == most && metres < best.metres)) best = {cell, centre, metres};
      found = true;
    }
  }
  return best;
}

}  // namespace quelvar::geo
