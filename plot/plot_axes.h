#pragma once

#include "plot/axis_ticks.h"
#include "plot/plot_extent.h"

namespace quelvar {

// A rectangle in a painter's units (screen pixels, points on a page), y growing downwards.
struct PlotRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

// The axes of a picture: round ticks covering the extent, and the map from profile units onto the
// plot rectangle, the first ticks at its lower left corner and the last ones at its upper right.
struct PlotAxes {
  PlotRect rect;
  AxisTicks x;  // distances
  AxisTicks h;  // elevations
  double X(double distance) const {
    return rect.left + (distance - x.first) / (x.last - x.first) * rect.width;
  }
  double Y(double elevation) const {
    return rect.Bottom() - (elevation - h.first) / (h.last - h.first) * rect.height;
  }
};

// Axes for the extent in rect, with one distance tick for every xTickRoom of its width and one
// elevation tick for every hTickRoom of its height, at least two on each axis.
PlotAxes MakePlotAxes(const PlotExtent& extent, const PlotRect& rect, double xTickRoom, double hTickRoom);

// How many times the picture stretches elevations against distances: its length per metre of
// elevation over its length per metre of distance, for distances in metres or kilometres.
double VerticalExaggeration(const PlotAxes& axes, bool distanceInMetres);

}  // namespace quelvar
