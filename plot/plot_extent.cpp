/*
 * Finds the smallest ranges that hold the nodes and, when there is one, the mean-slope line.
 */
#include "plot/plot_extent.h"

#include <algorithm>

namespace quelvar {

std::optional<PlotExtent> ExtentOf(const ProfilePlot& plot) {
  if (plot.nodes.empty()) return std::nullopt;
  const PlotPoint& first = plot.nodes.front();
  // Starting from a real node rather than zeros keeps 0 out of the elevations' range.
  PlotExtent extent{first.x, first.x, first.h, first.h};
  for (const PlotPoint& p : plot.nodes) {
    extent.xMin = std::min(extent.xMin, p.x);
    extent.xMax = std::max(extent.xMax, p.x);
    extent.hMin = std::min(extent.hMin, p.h);
    extent.hMax = std::max(extent.hMax, p.h);
  }
  if (plot.line) {
    extent.xMin = std::min(extent.xMin, 0.0);
    // A straight line has its extremes at its ends, so two points suffice.
    for (const double x : {0.0, plot.line->length}) {
      extent.hMin = std::min(extent.hMin, plot.line->At(x));
      extent.hMax = std::max(extent.hMax, plot.line->At(x));
    }
  }
  return extent;
}

}  // namespace quelvar
