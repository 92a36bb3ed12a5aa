#pragma once

#include "plot/plot_axes.h"
#include "plot/plot_extent.h"

namespace quelvar {

// A picture at a stated vertical exaggeration, as a report prints it: the axes keep exactly that
// ratio of elevation to distance (VerticalExaggeration), so a reader can measure on the page.

// The largest of ..., 0.5, 1, 2, 5, 10, 20, 50, ... (1, 2 or 5 times a power of ten) not above
// `exaggeration`; 1 for anything that is not a positive finite number.
double NiceExaggerationAtMost(double exaggeration);

// Axes for the extent in rect at exactly `exaggeration`, with the ticks MakePlotAxes would choose.
// One axis is lengthened beyond the extent to keep the ratio: the elevations, centred on the
// profile, when the picture would otherwise be steeper; else the distances, beyond the last one.
// Its ends then need not be ticks.
PlotAxes MakeExaggeratedAxes(const PlotExtent& extent, const PlotRect& rect, double xTickRoom,
                             double hTickRoom, double exaggeration, bool distanceInMetres);

// The nice exaggeration at which the extent fills rect best: the distance axis on its round ticks,
// the elevations lengthened as little as a nice number allows.
double FittingExaggeration(const PlotExtent& extent, const PlotRect& rect, double xTickRoom, double hTickRoom,
                           bool distanceInMetres);

}  // namespace quelvar
