#pragma once

#include "plot/plot_axes.h"
#include "plot/plot_extent.h"

namespace quelvar {

// A picture at a stated vertical exaggeration, as a report prints it: the axes keep exactly that
// ratio of elevation to distance (VerticalExaggeration), so a reader can measure on the page.

// The largest of ..., 0.5, 1, 2, 5, 10, 20, 50, ... (1, 2 or 5 times a power of ten) not above
// `exaggeration`; 1 for anything that is not a positive finite number.
double NiceExaggerationAtMost(double exaggeration);

// The room above the highest and below the lowest elevation, of the elevations' range.
inline constexpr double kElevationMargin = 0.05;

// Axes for the extent in rect at exactly `exaggeration`, with the ticks MakePlotAxes would choose.
// The elevations run from just below the lowest to just above the highest (kElevationMargin), and
// one axis is lengthened to keep the ratio: the elevations, centred on the profile, when the picture
// would otherwise be steeper; else the distances, beyond the last one. The elevations' ends need not
// be ticks, nor the distances' end when lengthened.
PlotAxes MakeExaggeratedAxes(const PlotExtent& extent, const PlotRect& rect, double xTickRoom,
                             double hTickRoom, double exaggeration, bool distanceInMetres);

// The height of rect at which the elevations, with their margins, fill it at `exaggeration` over the
// distances' round axis: a picture that high is not lengthened either way.
double ExaggeratedPlotHeight(const PlotExtent& extent, const PlotRect& rect, double xTickRoom,
                             double hTickRoom, double exaggeration, bool distanceInMetres);

// The nice exaggeration at which the extent fills rect best: the distance axis on its round ticks,
// the elevations lengthened as little as a nice number allows.
double FittingExaggeration(const PlotExtent& extent, const PlotRect& rect, double xTickRoom, double hTickRoom,
                           bool distanceInMetres);

}  // namespace quelvar
