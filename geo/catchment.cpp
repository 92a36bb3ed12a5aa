#include "geo/catchment.h"

#include <cmath>

namespace quelvar::geo {
namespace {

struct CellPlace {
  int col, row;
};

CellPlace PlaceOf(const FlowGrid& grid, std::size_t cell) {
  const auto w = static_cast<std::size_t>(grid.width);
  return {static_cast<int>(cell % w), static_cast<int>(cell / w)};
}

// Calls `inflow` with each neighbour draining into the cell at `at`, in the fixed neighbour order;
// returns how many.
template <class Inflow>
std::uint8_t Inflows(const FlowGrid& grid, std::size_t cell, CellPlace at, Inflow&& inflow) {
  std::uint8_t count = 0;
  const bool border = at.col == 0 || at.row == 0 || at.col == grid.width - 1 || at.row == grid.height - 1;
  for (int k = 0; k < 8; ++k) {
    std::size_t n = cell + static_cast<std::size_t>(kNeighbourRow[k] * grid.width + kNeighbourCol[k]);
    if (border && !grid.Neighbour(at.col, at.row, k, n)) continue;
    if (grid.direction[n] == Opposite(k)) {
      inflow(n);
      ++count;
    }
  }
  return count;
}

// Metres from a cell to the one it drains into.
double StepDown(const FlowGrid& grid, const CellGeometry& geometry, std::size_t cell) {
  return geometry.Step(PlaceOf(grid, cell).row, grid.direction[cell]);
}

// Fills the catchment's cells and `inflows`, how many of them drain into each, by its place.
void Gather(const FlowGrid& grid, const CellGeometry& geometry, Catchment& catchment,
            std::vector<std::uint8_t>& inflows) {
  for (std::size_t p = 0; p < catchment.cells.size(); ++p) {
    const std::size_t cell = catchment.cells[p];
    const CellPlace at = PlaceOf(grid, cell);
    catchment.area += geometry.Area(at.row);
    if (at.col == 0 || at.row == 0 || at.col == grid.width - 1 || at.row == grid.height - 1)
      catchment.reachesEdge = true;
    for (int k = 0; k < 8 && !catchment.bordersNoData; ++k) {
      std::size_t n = 0;
      if (grid.Neighbour(at.col, at.row, k, n) && !grid.Valid(n)) catchment.bordersNoData = true;
    }
    inflows.push_back(Inflows(
        grid, cell, at, [&](std::size_t n) { catchment.cells.push_back(static_cast<std::uint32_t>(n)); }));
  }
}

// The upstream length of each cell of the catchment, by its place in catchment.cells: a cell's inflows
// are one block of places after it, the blocks in the order of their cells.
std::vector<double> UpstreamLengths(const FlowGrid& grid, const CellGeometry& geometry,
                                    const Catchment& catchment, const std::vector<std::uint8_t>& inflows) {
  const std::vector<std::uint32_t>& cells = catchment.cells;
  std::vector<double> length(cells.size(), 0);
  std::size_t end = cells.size();
  for (std::size_t p = cells.size(); p-- > 0;) {
    const std::size_t start = end - inflows[p];
    for (std::size_t q = start; q < end; ++q)
      length[p] = std::fmax(length[p], length[q] + StepDown(grid, geometry, cells[q]));
    end = start;
  }
  return length;
}

void TracePath(const FlowGrid& grid, const CellGeometry& geometry, const std::vector<double>& length,
               const std::vector<std::uint8_t>& inflows, Catchment& catchment) {
  const std::vector<std::uint32_t>& cells = catchment.cells;
  std::size_t p = 0, counted = 0, blockStart = 1;  // blockStart: the first inflow of place `counted`
  catchment.path.push_back(cells[0]);
  for (;;) {
    for (; counted < p; ++counted) blockStart += inflows[counted];
    const std::size_t end = blockStart + inflows[p];
    if (end == blockStart) return;
    std::size_t best = blockStart;
    double bestLength = -1;
    for (std::size_t q = blockStart; q < end; ++q) {
      const double through = length[q] + StepDown(grid, geometry, cells[q]);
      if (through > bestLength ||
          (through == bestLength && grid.accumulation[cells[q]] > grid.accumulation[cells[best]])) {
        best = q;
        bestLength = through;
      }
    }
    catchment.pathLength += StepDown(grid, geometry, cells[best]);
    catchment.path.push_back(cells[best]);
    p = best;
  }
}

}  // namespace

Catchment TraceCatchment(const FlowGrid& grid, const CellGeometry& geometry, std::size_t outlet) {
  Catchment catchment;
  catchment.cells.push_back(static_cast<std::uint32_t>(outlet));
  std::vector<std::uint8_t> inflows;
  Gather(grid, geometry, catchment, inflows);
  const std::vector<double> length = UpstreamLengths(grid, geometry, catchment, inflows);
  TracePath(grid, geometry, length, inflows, catchment);
  return catchment;
}

}  // namespace quelvar::geo
