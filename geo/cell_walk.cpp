#include "geo/cell_walk.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geo/dem_profile.h"

namespace quelvar::geo {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// Boundaries crossed this close together (in cells along the chord) are one corner: coordinates
// carry rounding errors far below it, and a line drawn through a corner must not clip a neighbour.
constexpr double kCornerSlack = 1e-9;

// The cell a chord starting at `start` (in pixel units) enters first along one axis: on a cell
// boundary moving backwards, the one before it.
int FirstCell(double start, double delta) {
  const double cell = std::floor(start);
  return delta < 0 && cell == start ? static_cast<int>(cell) - 1 : static_cast<int>(cell);
}

// Along one axis of a chord from `start` moving `delta` pixels: the step, the chord's fraction at
// the first boundary crossed and between boundaries (Amanatides and Woo's traversal).
struct Axis {
  int step = 0;
  double next = kNever, every = kNever;
  Axis(double start, double delta, int cell) {
    if (delta > 0) {
      step = 1;
      next = (cell + 1 - start) / delta;
      every = 1 / delta;
    } else if (delta < 0) {
      step = -1;
      next = (cell - start) / delta;
      every = -1 / delta;
    }
  }
};

// The fraction of the chord from a to b (pixel units) where it first enters a cell without data.
std::optional<double> ChordEntry(DemRaster& dem, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  int col = FirstCell(a.x, dx), row = FirstCell(a.y, dy);
  Axis across(a.x, dx, col), down(a.y, dy, row);
  const double span = std::max(std::abs(dx), std::abs(dy));
  double entered = 0;
  for (;;) {
    if (col >= 0 && col < dem.Width() && row >= 0 && row < dem.Height() && !dem.HasData(col, row))
      return entered;
    entered = std::min(across.next, down.next);
    if (entered >= 1) return std::nullopt;
    // Through a corner, the chord passes into the diagonal cell and touches the others only there.
    const bool corner = std::abs(across.next - down.next) * span <= kCornerSlack;
    const bool stepAcross = corner || across.next == entered, stepDown = corner || down.next == entered;
    if (stepAcross) {
      col += across.step;
      across.next += across.every;
    }
    if (stepDown) {
      row += down.step;
      down.next += down.every;
    }
  }
}

}  // namespace

std::optional<double> FirstNoDataEntry(DemRaster& dem, const LineMeasure& measure,
                                       const std::vector<Point>& line) {
  double start = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const SegmentPath segment(measure, line[i - 1], line[i]);
    const double length = segment.Length();
    const int chords =
        measure.IsGeodesic()
            ? std::max(1, static_cast<int>(std::ceil(length / CellSizeMetres(dem, measure, line[i - 1]))))
            : 1;
    for (int k = 0; k < chords; ++k) {
      const double from = length * k / chords, to = k + 1 == chords ? length : length * (k + 1) / chords;
      if (const auto entry = ChordEntry(dem, dem.ToPixel(segment.At(from)), dem.ToPixel(segment.At(to))))
        return start + from + *entry * (to - from);
    }
    start += length;
  }
  return std::nullopt;
}

}  // namespace quelvar::geo
