#include "geo/catchment_outline.h"

#include <algorithm>
#include <cmath>

namespace quelvar::geo {
namespace {

// The catchment's cells over its bounding box, one bit each, with a margin of one cell outside.
class Mask {
 public:
  Mask(const FlowGrid& grid, const Catchment& catchment) {
    const auto w = static_cast<std::size_t>(grid.width);
    int col0 = grid.width, col1 = -1, row0 = grid.height, row1 = -1;
    for (const std::uint32_t cell : catchment.cells) {
      const int col = static_cast<int>(cell % w), row = static_cast<int>(cell / w);
      col0 = std::min(col0, col), col1 = std::max(col1, col);
      row0 = std::min(row0, row), row1 = std::max(row1, row);
    }
    col0_ = col0 - 1, row0_ = row0 - 1;
    width_ = col1 - col0 + 3, height_ = row1 - row0 + 3;
    bits_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), false);
    for (const std::uint32_t cell : catchment.cells)
      bits_[Bit(static_cast<int>(cell % w), static_cast<int>(cell / w))] = true;
  }
  bool In(int col, int row) const {
    if (col < col0_ || row < row0_ || col >= col0_ + width_ || row >= row0_ + height_) return false;
    return bits_[Bit(col, row)];
  }
  std::size_t Size() const { return bits_.size(); }
  std::size_t Bit(int col, int row) const {
    return static_cast<std::size_t>(row - row0_) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(col - col0_);
  }

 private:
  int col0_ = 0, row0_ = 0, width_ = 0, height_ = 0;
  std::vector<bool> bits_;
};

struct Step {
  int x, y;
};

double ShoelaceArea(const std::vector<Point>& ring) {
  double twice = 0;
  for (std::size_t i = 1; i < ring.size(); ++i)
    twice += ring[i - 1].x * ring[i].y - ring[i].x * ring[i - 1].y;
  return twice / 2;
}

// One ring from the top edge of (col, row), walked with the catchment on the right (rows run down);
// marks the top edges it walks east along.
std::vector<Point> Ring(const Mask& mask, int col, int row, std::vector<bool>& walkedTop) {
  std::vector<Point> ring{{double(col), double(row)}};
  int x = col, y = row;
  Step u{1, 0};
  do {
    if (u.x == 1) walkedTop[mask.Bit(x, y)] = true;
    x += u.x, y += u.y;
    const Step r{-u.y, u.x};
    // The cells ahead on the right and on the left of the vertex reached.
    const bool right = mask.In(x + (u.x + r.x - 1) / 2, y + (u.y + r.y - 1) / 2);
    const bool left = mask.In(x + (u.x - r.x - 1) / 2, y + (u.y - r.y - 1) / 2);
    if (right && !left) continue;
    const Step turned = left ? Step{-r.x, -r.y} : r;  // a corner-only contact (left, not right) joins
    Point vertex{double(x), double(y)};
    if (left && !right) {
      vertex.x += kCornerGap * (turned.x - u.x);
      vertex.y += kCornerGap * (turned.y - u.y);
    }
    ring.push_back(vertex);
    u = turned;
  } while (!(x == col && y == row && u.x == 1));
  // A ring that starts at a corner-only contact ends at that corner moved aside: it starts there too.
  const bool movedStart = std::abs(ring.back().x - col) + std::abs(ring.back().y - row) <= 4 * kCornerGap;
  if (movedStart)
    ring.front() = ring.back();
  else
    ring.push_back(ring.front());
  return ring;
}

}  // namespace

std::vector<std::vector<Point>> CatchmentOutline(const FlowGrid& grid, const Catchment& catchment) {
  const Mask mask(grid, catchment);
  std::vector<bool> walkedTop(mask.Size(), false);
  std::vector<std::vector<Point>> rings;
  const auto w = static_cast<std::size_t>(grid.width);
  for (const std::uint32_t cell : catchment.cells) {
    const int col = static_cast<int>(cell % w), row = static_cast<int>(cell / w);
    if (mask.In(col, row - 1) || walkedTop[mask.Bit(col, row)]) continue;
    std::vector<Point> ring = Ring(mask, col, row, walkedTop);
    // The outer ring turns the other way round from the holes; it goes first.
    if (ShoelaceArea(ring) > 0)
      rings.insert(rings.begin(), std::move(ring));
    else
      rings.push_back(std::move(ring));
  }
  return rings;
}

}  // namespace quelvar::geo
