#include "geo/flow_conditioning.h"

#include <cmath>
#include <queue>

namespace quelvar::geo {
namespace {

constexpr std::uint8_t kUnvisited = 0xFF;

// A cell waiting in the flood: the lowest first, and at one height the first pushed, so a flat is
// reached row of cells by row of cells from all its lower edge at once.
struct Waiting {
  float z;
  std::uint32_t order;
  std::uint32_t cell;
};
struct Later {
  bool operator()(const Waiting& a, const Waiting& b) const {
    return a.z != b.z ? a.z > b.z : a.order > b.order;
  }
};

bool OnOutside(const FlowGrid& grid, int col, int row) {
  for (int k = 0; k < 8; ++k) {
    std::size_t n = 0;
    if (!grid.Neighbour(col, row, k, n) || std::isnan(grid.z[n])) return true;
  }
  return false;
}

// The priority flood: every cell's direction becomes the one towards the cell the flood reached it
// from, and a cell below that one is raised to its height.
void Flood(FlowGrid& grid) {
  std::priority_queue<Waiting, std::vector<Waiting>, Later> open;
  std::vector<std::uint32_t> raised;  // cells just filled to the flood's height, taken first
  std::size_t next = 0;
  std::uint32_t order = 0;
  for (int row = 0; row < grid.height; ++row) {
    for (int col = 0; col < grid.width; ++col) {
      const std::size_t i = grid.Index(col, row);
      if (std::isnan(grid.z[i])) {
        grid.direction[i] = kNoDataCell;
      } else if (OnOutside(grid, col, row)) {
        grid.direction[i] = kToOutside;
        open.push({grid.z[i], order++, static_cast<std::uint32_t>(i)});
      }
    }
  }
  const auto w = static_cast<std::size_t>(grid.width);
  for (;;) {
    std::size_t c = 0;
    if (next < raised.size()) {
      c = raised[next++];
    } else {
      raised.clear();
      next = 0;
      if (open.empty()) break;
      c = open.top().cell;
      open.pop();
    }
    const int col = static_cast<int>(c % w), row = static_cast<int>(c / w);
    for (int k = 0; k < 8; ++k) {
      std::size_t n = 0;
      if (!grid.Neighbour(col, row, k, n) || grid.direction[n] != kUnvisited) continue;
      grid.direction[n] = static_cast<std::uint8_t>(Opposite(k));
      if (grid.z[n] < grid.z[c]) {
        grid.z[n] = grid.z[c];
        raised.push_back(static_cast<std::uint32_t>(n));
      } else {
        open.push({grid.z[n], order++, static_cast<std::uint32_t>(n)});
      }
    }
  }
}

}  // namespace

void ConditionDem(FlowGrid& grid, const CellGeometry& geometry) {
  grid.direction.assign(grid.z.size(), kUnvisited);
  Flood(grid);
  // Where the conditioned surface falls, the steepest descent; on a flat, the flood's way.
  for (int row = 0; row < grid.height; ++row) {
    for (int col = 0; col < grid.width; ++col) {
      const std::size_t i = grid.Index(col, row);
      if (!grid.Valid(i)) continue;
      double steepest = 0;
      int best = -1;
      for (int k = 0; k < 8; ++k) {
        std::size_t n = 0;
        if (!grid.Neighbour(col, row, k, n) || !grid.Valid(n)) continue;
        const double drop = static_cast<double>(grid.z[i]) - grid.z[n];
        if (drop <= 0) continue;
        const double slope = drop / geometry.Step(row, k);
        if (slope > steepest) {
          steepest = slope;
          best = k;
        }
      }
      if (best >= 0) grid.direction[i] = static_cast<std::uint8_t>(best);
    }
  }
}

void AccumulateFlow(FlowGrid& grid) {
  const std::size_t cells = grid.z.size();
  grid.accumulation.assign(cells, 0);
  // Inflows waiting to be counted, in the high half of each direction byte; 15 once a cell is done.
  constexpr std::uint8_t kDone = 0xF0, kLow = 0x0F;
  std::vector<std::uint8_t>& d = grid.direction;
  const auto w = static_cast<std::size_t>(grid.width);
  const auto downstream = [&](std::size_t c, std::size_t& n) {
    const int k = d[c] & kLow;
    return k < 8 && grid.Neighbour(static_cast<int>(c % w), static_cast<int>(c / w), k, n);
  };
  for (std::size_t c = 0; c < cells; ++c) {
    if (!grid.Valid(c)) continue;
    grid.accumulation[c] = 1;
    if (std::size_t n = 0; downstream(c, n)) d[n] = static_cast<std::uint8_t>(d[n] + 0x10);
  }
  // From each source down, as far as every inflow of the next cell is counted.
  for (std::size_t start = 0; start < cells; ++start) {
    if (!grid.Valid(start) || (d[start] & kDone) != 0) continue;
    std::size_t c = start, n = 0;
    for (;;) {
      d[c] = static_cast<std::uint8_t>(kDone | (d[c] & kLow));
      if (!downstream(c, n)) break;
      grid.accumulation[n] += grid.accumulation[c];
      d[n] = static_cast<std::uint8_t>(d[n] - 0x10);
      if ((d[n] & kDone) != 0) break;
      c = n;
    }
  }
  for (std::uint8_t& direction : d) direction &= kLow;
}

}  // namespace quelvar::geo
