#include "plot/exaggerated_axes.h"

#include <algorithm>
#include <cmath>

namespace quelvar {
namespace {

constexpr double kMetresPerKilometre = 1000;

// Ticks over exactly lo to hi, as many as NiceTicks chooses for maxTicks, the ends not necessarily ticks.
AxisTicks TicksOver(double lo, double hi, int maxTicks) {
  AxisTicks ticks = NiceTicks(lo, hi, maxTicks);
  const double slack = ticks.step * 1e-9;
  std::erase_if(ticks.values, [&](double v) { return v < lo - slack || v > hi + slack; });
  ticks.first = lo;
  ticks.last = hi;
  return ticks;
}

// As many ticks as MakePlotAxes gives a length.
int TickCount(double length, double room) { return std::max(2, static_cast<int>(length / room)); }

}  // namespace

double NiceExaggerationAtMost(double exaggeration) {
  if (!std::isfinite(exaggeration) || exaggeration <= 0) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(exaggeration)));
  for (const double factor : {10.0, 5.0, 2.0, 1.0}) {
    // The tolerance keeps an exaggeration that is a nice number up to rounding at that number.
    if (factor * power <= exaggeration * (1 + 1e-9)) return factor * power;
  }
  return power;
}

PlotAxes MakeExaggeratedAxes(const PlotExtent& extent, const PlotRect& rect, double xTickRoom,
                             double hTickRoom, double exaggeration, bool distanceInMetres) {
  PlotAxes axes = MakePlotAxes(extent, rect, xTickRoom, hTickRoom);
  const double metresPerUnit = distanceInMetres ? 1 : kMetresPerKilometre;
  const double xMetres = (axes.x.last - axes.x.first) * metresPerUnit;
  // Page length per metre: elevations `exaggeration` times distances.
  const double hSpan = rect.height * xMetres / (rect.width * exaggeration);
  const double hNice = axes.h.last - axes.h.first;
  if (hSpan >= hNice) {
    const double middle = (extent.hMin + extent.hMax) / 2;
    axes.h = TicksOver(middle - hSpan / 2, middle + hSpan / 2, TickCount(rect.height, hTickRoom));
  } else {
    const double xSpan = rect.width * exaggeration * hNice / rect.height / metresPerUnit;
    axes.x = TicksOver(axes.x.first, axes.x.first + xSpan, TickCount(rect.width, xTickRoom));
  }
  return axes;
}

double FittingExaggeration(const PlotExtent& extent, const PlotRect& rect, double xTickRoom, double hTickRoom,
                           bool distanceInMetres) {
  return NiceExaggerationAtMost(
      VerticalExaggeration(MakePlotAxes(extent, rect, xTickRoom, hTickRoom), distanceInMetres));
}

}  // namespace quelvar
