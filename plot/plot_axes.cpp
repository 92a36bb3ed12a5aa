/*
 * Chooses round ticks for both axes from the room available, and measures how strongly finished
 * axes stretch elevations.
 */
#include "plot/plot_axes.h"

#include <algorithm>

namespace quelvar {
namespace {

constexpr int kMinimumTicks = 2;  // an axis shows at least where it starts and ends
constexpr double kMetresPerKilometre = 1000;

// The cast drops the fraction: 600 over 80 gives 7, while 50 over 36 gives 1 and is raised to 2.
int TickCount(double length, double room) { return std::max(kMinimumTicks, static_cast<int>(length / room)); }

}  // namespace

PlotAxes MakePlotAxes(const PlotExtent& extent, const PlotRect& rect, double xTickRoom, double hTickRoom) {
  return {rect, NiceTicks(extent.xMin, extent.xMax, TickCount(rect.width, xTickRoom)),
          NiceTicks(extent.hMin, extent.hMax, TickCount(rect.height, hTickRoom))};
}

double VerticalExaggeration(const PlotAxes& axes, bool distanceInMetres) {
  // For example, 500 units over 10 km and 200 over 100 m give 2 / 0.05 = 40.
  const double perDistanceUnit = axes.rect.width / (axes.x.last - axes.x.first);
  const double perDistanceMetre = distanceInMetres ? perDistanceUnit : perDistanceUnit / kMetresPerKilometre;
  const double perElevationMetre = axes.rect.height / (axes.h.last - axes.h.first);
  return perElevationMetre / perDistanceMetre;
}

}  // namespace quelvar
