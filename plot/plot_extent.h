#pragma once

#include <optional>

#include "plot/profile_plot.h"

namespace quelvar {

// The distances and elevations a picture of the plot must cover.
struct PlotExtent {
  double xMin = 0;
  double xMax = 0;
  double hMin = 0;
  double hMax = 0;
};

// Everything drawn: the nodes, and the mean-slope line from distance 0 to its length when there is
// one (the line starts at 0 even when the profile starts later). Nothing for a plot without nodes.
std::optional<PlotExtent> ExtentOf(const ProfilePlot& plot);

}  // namespace quelvar
