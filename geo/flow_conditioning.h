#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geo/cell_geometry.h"

namespace quelvar::geo {

// A cell's D8 direction: a neighbour's index (0-7, cell_geometry.h), or one of these.
inline constexpr std::uint8_t kToOutside = 8;   // drains off the raster or into cells without data
inline constexpr std::uint8_t kNoDataCell = 9;  // outside itself

// A DEM held as float32 in memory, about 9 bytes a cell: its elevations (NaN for a cell without data),
// then, once conditioned, the conditioned surface, each cell's direction and flow accumulation.
struct FlowGrid {
  int width = 0, height = 0;
  std::vector<float> z;
  std::vector<std::uint8_t> direction;
  std::vector<std::uint32_t> accumulation;  // cells that drain through a cell, itself included

  std::size_t Index(int col, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col);
  }
  bool Valid(std::size_t cell) const { return direction[cell] != kNoDataCell; }
  // The neighbour of (col, row) in direction k, or false when it lies beyond the raster.
  bool Neighbour(int col, int row, int k, std::size_t& cell) const {
    const int c = col + kNeighbourCol[k], r = row + kNeighbourRow[k];
    if (c < 0 || r < 0 || c >= width || r >= height) return false;
    cell = Index(c, r);
    return true;
  }
};

// Conditions grid.z in place and gives every cell one direction. Depressions are filled by a
// priority flood from the outside (the raster's border and the cells without data), so nothing is
// lowered and every cell drains to the outside. A cell with a lower neighbour drains to the steepest
// one (drop over the true distance); a cell of a flat (filled or not) drains to the neighbour the
// flood reached it from, which is as high and nearer the flat's lower edge, so flats drain towards
// where they spill.
void ConditionDem(FlowGrid& grid, const CellGeometry& geometry);

// Fills grid.accumulation from the directions: each cell with every cell upstream of it.
void AccumulateFlow(FlowGrid& grid);

}  // namespace quelvar::geo
