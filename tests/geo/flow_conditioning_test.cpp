// The conditioning of a DEM: depressions filled from the outside, one direction for every cell.
#include <gtest/gtest.h>

#include <random>

#include "tests/geo/flow_grid_fixture.h"

namespace quelvar {
namespace {

using geo::FlowGrid;

// Random heights in whole metres (flats and pits everywhere) with cells without data among them.
test::GridDem RandomDem(unsigned seed) {
  auto heights = std::make_shared<std::vector<double>>();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> metres(0, 12), hole(0, 19);
  for (int i = 0; i < 60 * 45; ++i) heights->push_back(hole(random) == 0 ? NAN : double(metres(random)));
  test::GridDem dem;
  dem.width = 60;
  dem.height = 45;
  dem.z = [heights](int col, int row) { return (*heights)[static_cast<std::size_t>(row * 60 + col)]; };
  return dem;
}

bool NextToOutside(const FlowGrid& grid, int col, int row) {
  for (int k = 0; k < 8; ++k) {
    std::size_t n = 0;
    if (!grid.Neighbour(col, row, k, n) || !grid.Valid(n)) return true;
  }
  return false;
}

// The lowest surface that drains everywhere to the outside, by repeated relaxation (slow, plain): a cell
// is the higher of its own height and its lowest neighbour's surface, the cells beside the outside
// their own height.
std::vector<float> LowestDrainingSurface(const FlowGrid& grid, const std::vector<float>& z) {
  std::vector<float> surface(z.size(), INFINITY);
  for (int row = 0; row < grid.height; ++row)
    for (int col = 0; col < grid.width; ++col)
      if (NextToOutside(grid, col, row) || std::isnan(z[grid.Index(col, row)]))
        surface[grid.Index(col, row)] = z[grid.Index(col, row)];
  for (bool changed = true; changed;) {
    changed = false;
    for (int row = 0; row < grid.height; ++row) {
      for (int col = 0; col < grid.width; ++col) {
        const std::size_t i = grid.Index(col, row);
        if (std::isnan(z[i]) || NextToOutside(grid, col, row)) continue;
        float lowest = INFINITY;
        for (int k = 0; k < 8; ++k) {
          std::size_t n = 0;
          if (grid.Neighbour(col, row, k, n)) lowest = std::min(lowest, surface[n]);
        }
        const float level = std::max(z[i], lowest);
        if (level < surface[i]) {
          surface[i] = level;
          changed = true;
        }
      }
    }
  }
  return surface;
}

TEST(FlowConditioning, EveryCellDrainsToTheOutsideAndNothingIsLowered) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    const test::Conditioned made = test::Condition(RandomDem(seed));
    const FlowGrid& grid = made.grid;
    std::size_t valid = 0;
    unsigned long long drainedOut = 0;
    for (int row = 0; row < grid.height; ++row) {
      for (int col = 0; col < grid.width; ++col) {
        const std::size_t i = grid.Index(col, row);
        if (std::isnan(made.original[i])) {
          ASSERT_EQ(grid.direction[i], geo::kNoDataCell);
          continue;
        }
        ++valid;
        ASSERT_GE(grid.z[i], made.original[i]);
        const int d = grid.direction[i];
        if (d == geo::kToOutside) {
          ASSERT_TRUE(NextToOutside(grid, col, row)) << col << "," << row;
          drainedOut += grid.accumulation[i];
          continue;
        }
        ASSERT_LT(d, 8);
        std::size_t n = 0;
        ASSERT_TRUE(grid.Neighbour(col, row, d, n));
        ASSERT_TRUE(grid.Valid(n));
        ASSERT_LE(grid.z[n], grid.z[i]) << col << "," << row;
        // Down the directions to the outside, in fewer steps than there are cells.
        std::size_t c = i, steps = 0;
        while (grid.direction[c] != geo::kToOutside) {
          const auto w = static_cast<std::size_t>(grid.width);
          ASSERT_TRUE(grid.Neighbour(static_cast<int>(c % w), static_cast<int>(c / w), grid.direction[c], c));
          ASSERT_LT(++steps, grid.z.size());
        }
      }
    }
    EXPECT_EQ(drainedOut, valid);  // every cell counted once, at the cell where it leaves
    // Filled no higher than it must be.
    const std::vector<float> lowest = LowestDrainingSurface(grid, made.original);
    for (std::size_t i = 0; i < lowest.size(); ++i)
      if (!std::isnan(made.original[i])) {
        ASSERT_EQ(grid.z[i], lowest[i]) << i;
      }
  }
}

TEST(FlowConditioning, APitIsFilledToItsSpillAndNothingElseChanges) {
  test::GridDem dem;
  dem.z = [](int col, int row) {
    const double z = test::Valley(col, row, test::Falling);
    return col == 20 && row >= 20 && row <= 22 ? z - 10 : z;
  };
  const test::Conditioned made = test::Condition(dem);
  for (int row = 0; row < dem.height; ++row) {
    for (int col = 0; col < dem.width; ++col) {
      const std::size_t i = made.grid.Index(col, row);
      const bool pit = col == 20 && row >= 20 && row <= 22;
      EXPECT_EQ(made.grid.z[i],
                pit ? static_cast<float>(test::Valley(20, 23, test::Falling)) : made.original[i])
          << col << "," << row;
    }
  }
}

TEST(FlowConditioning, AFlatFloorDrainsRowByRowTowardsItsLowerEdge) {
  // A floor three cells wide, flat from row 10 to row 30 and falling below.
  test::GridDem dem;
  dem.z = [](int col, int row) {
    const double side = 2.0 * std::max(0, std::abs(col - 20) - 1);
    const double floor = row >= 30   ? test::Falling(row)
                         : row >= 10 ? test::Falling(30)
                                     : test::Falling(30) + 10 - row;
    return 100 + side + floor;
  };
  const test::Conditioned made = test::Condition(dem);
  for (int row = 10; row < 30; ++row) {
    for (int col = 19; col <= 21; ++col) {
      const int d = made.grid.direction[made.grid.Index(col, row)];
      EXPECT_TRUE(d < 8 && geo::kNeighbourRow[d] == 1 && std::abs(col + geo::kNeighbourCol[d] - 20) <= 1)
          << col << "," << row << ": " << d;
    }
  }
}

}  // namespace
}  // namespace quelvar
