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

// The elevations' range with its margins.
double PaddedRange(const PlotExtent& extent) {
  return (extent.hMax - extent.hMin) * (1 + 2 * kElevationMargin);
}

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
  const double padded = PaddedRange(extent);
  const double middle = (extent.hMin + extent.hMax) / 2;
  const double shown = std::max(hSpan, padded);
  axes.h = TicksOver(middle - shown / 2, middle + shown / 2, TickCount(rect.height, hTickRoom));
  if (hSpan < padded) {
    const double xSpan = rect.width * exaggeration * padded / rect.height / metresPerUnit;
    axes.x = TicksOver(axes.x.first, axes.x.first + xSpan, TickCount(rect.width, xTickRoom));
  }
  return axes;
}

double ExaggeratedPlotHeight(const PlotExtent& extent, const PlotRect& rect, double xTickRoom,
                             double hTickRoom, double exaggeration, bool distanceInMetres) {
  const PlotAxes axes = MakePlotAxes(extent, rect, xTickRoom, hTickRoom);
  const double xMetres = (axes.x.last - axes.x.first) * (distanceInMetres ? 1 : kMetresPerKilometre);
  return PaddedRange(extent) * rect.width * exaggeration / xMetres;
}

double FittingExaggeration(const PlotExtent& extent, const PlotRect& rect, double xTickRoom, double hTickRoom,
                           bool distanceInMetres) {
  return NiceExaggerationAtMost(
      VerticalExaggeration(MakePlotAxes(extent, rect, xTickRoom, hTickRoom), distanceInMetres));
}

}  // namespace quelvar
