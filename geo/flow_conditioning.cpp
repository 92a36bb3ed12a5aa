#include "geo/flow_conditioning.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace quelvar::geo {
namespace {

constexpr std::uint8_t kUnvisited = 0xFF;

// A cell waiting in the flood: the lowest first, and at one height the first pushed, so a flat is
// reached row of cells by row of cells from all its lower edge at once. Height and order make one key.
struct Waiting {
  std::uint64_t key;
  std::uint32_t cell;
};
struct Later {
  bool operator()(const Waiting& a, const Waiting& b) const { return a.key > b.key; }
};

std::uint64_t Key(float z, std::uint32_t order) {
  const auto bits = std::bit_cast<std::uint32_t>(z);
  const std::uint32_t ordered =
      (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;  // as the floats order
  return (std::uint64_t{ordered} << 32) | order;
}

// The cell's neighbours by their offsets in the grid, for a cell off the border.
struct Offsets {
  explicit Offsets(const FlowGrid& grid) {
    for (int k = 0; k < 8; ++k)
      step[k] = static_cast<std::ptrdiff_t>(kNeighbourRow[k]) * grid.width + kNeighbourCol[k];
  }
  std::ptrdiff_t step[8];
};

bool OnBorder(const FlowGrid& grid, int col, int row) {
  return col == 0 || row == 0 || col == grid.width - 1 || row == grid.height - 1;
}

bool OnOutside(const FlowGrid& grid, int col, int row) {
  for (int k = 0; k < 8; ++k) {
    std::size_t n = 0;
    if (!grid.Neighbour(col, row, k, n) || std::isnan(grid.z[n])) return true;
  }
  return false;
}

// The priority flood: every cell's direction becomes the one towards the cell the flood reached it
// from, and a cell below that one is raised to its height. A cell reached from a lower one, with no
// neighbour left unreached as low as itself, cannot be raised nor raise another: it is taken at once
// (the upslope walk) rather than in the heap's order, which leaves the heap mostly to depressions and
// flats.
class Flood {
 public:
  explicit Flood(FlowGrid& grid)
      : grid_(grid), offsets_(grid), z_(grid.z.data()), direction_(grid.direction.data()) {}

  void Run() {
    for (int row = 0; row < grid_.height; ++row) {
      for (int col = 0; col < grid_.width; ++col) {
        const std::size_t i = grid_.Index(col, row);
        if (std::isnan(z_[i])) {
          direction_[i] = kNoDataCell;
        } else if (OnOutside(grid_, col, row)) {
          direction_[i] = kToOutside;
          open_.push_back({Key(z_[i], order_++), static_cast<std::uint32_t>(i)});
        }
      }
    }
    std::make_heap(open_.begin(), open_.end(), Later());
    for (;;) {
      if (!upslope_.empty()) {
        const std::size_t c = upslope_.back();
        upslope_.pop_back();
        if (HasLowUnreached(c))
          Wait(c);
        else
          Spread(c);
      } else if (next_ < raised_.size()) {
        Spread(raised_[next_++]);
      } else {
        raised_.clear();
        next_ = 0;
        if (open_.empty()) return;
        std::pop_heap(open_.begin(), open_.end(), Later());
        const std::size_t c = open_.back().cell;
        open_.pop_back();
        Spread(c);
      }
    }
  }

 private:
  // Calls `visit(n, k)` for each neighbour n of c in direction k.
  template <class Visit>
  void Neighbours(std::size_t c, Visit&& visit) const {
    const auto w = static_cast<std::size_t>(grid_.width);
    const int col = static_cast<int>(c % w), row = static_cast<int>(c / w);
    if (!OnBorder(grid_, col, row)) {
      for (int k = 0; k < 8; ++k)
        visit(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(c) + offsets_.step[k]), k);
      return;
    }
    for (int k = 0; k < 8; ++k) {
      std::size_t n = 0;
      if (grid_.Neighbour(col, row, k, n)) visit(n, k);
    }
  }

  bool HasLowUnreached(std::size_t c) const {
    bool low = false;
    Neighbours(c, [&](std::size_t n, int) { low = low || (direction_[n] == kUnvisited && z_[n] <= z_[c]); });
    return low;
  }

  void Wait(std::size_t c) {
    open_.push_back({Key(z_[c], order_++), static_cast<std::uint32_t>(c)});
    std::push_heap(open_.begin(), open_.end(), Later());
  }

  // The flood goes on from c into each neighbour not reached yet.
  void Spread(std::size_t c) {
    Neighbours(c, [&](std::size_t n, int k) {
      if (direction_[n] != kUnvisited) return;
      direction_[n] = static_cast<std::uint8_t>(Opposite(k));
      if (z_[n] < z_[c]) {
        z_[n] = z_[c];
        raised_.push_back(static_cast<std::uint32_t>(n));
      } else if (z_[n] == z_[c]) {
        Wait(n);  // a flat: reached from all its lower edge in turn
      } else {
        upslope_.push_back(static_cast<std::uint32_t>(n));
      }
    });
  }

  FlowGrid& grid_;
  const Offsets offsets_;
  float* const z_;
  std::uint8_t* const direction_;
  std::vector<Waiting> open_;           // a heap
  std::vector<std::uint32_t> raised_;   // cells just filled to the flood's height, taken first
  std::size_t next_ = 0;                // the next of raised_
  std::vector<std::uint32_t> upslope_;  // cells reached from a lower one
  std::uint32_t order_ = 0;
};

}  // namespace

void ConditionDem(FlowGrid& grid, const CellGeometry& geometry) {
  grid.direction.assign(grid.z.size(), kUnvisited);
  Flood(grid).Run();
  const Offsets offsets(grid);
  // Where the conditioned surface falls, the steepest descent; on a flat, the flood's way.
  for (int row = 0; row < grid.height; ++row) {
    for (int col = 0; col < grid.width; ++col) {
      const std::size_t i = grid.Index(col, row);
      if (!grid.Valid(i)) continue;
      double steepest = 0;
      int best = -1;
      const bool border = OnBorder(grid, col, row);
      for (int k = 0; k < 8; ++k) {
        std::size_t n = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + offsets.step[k]);
        if (border && (!grid.Neighbour(col, row, k, n) || !grid.Valid(n))) continue;
        const double drop = static_cast<double>(grid.z[i]) - grid.z[n];  // NaN beside a cell without data
        if (!(drop > 0)) continue;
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
