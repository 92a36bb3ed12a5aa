#pragma once

#include <optional>
#include <vector>

#include "core/profile_store.h"

namespace quelvar {

// What a profile picture shows, in the profile's own units: distances as in the file (kilometres or
// metres), elevations in metres. The window's view and any report draw from this one geometry.
struct PlotPoint {
  double x = 0;
  double h = 0;
};

// The mean-slope line of a calculation: through the first node's elevation at distance 0,
// h(x) = h0 + rise * x up to the last distance.
struct MeanSlopeLine {
  double h0 = 0;
  double rise = 0;  // metres per distance unit: the slope in per mille, over 1000 in metres
  double length = 0;
  double At(double x) const { return h0 + rise * x; }
};

// A piece of the area between the profile and the line where one lies above the other.
struct ShadedArea {
  std::vector<PlotPoint> outline;  // closed polygon: along the profile, back along the line
  bool profileAbove = false;
  double area = 0;  // metres times distance units, positive
};

struct ProfilePlot {
  std::vector<PlotPoint> nodes;
  std::optional<MeanSlopeLine> line;
  std::vector<ShadedArea> areas;
  double AreaAbove() const;  // the profile above the line
  double AreaBelow() const;
};

// The plot of nodes, with the line of slopePerMille when a calculation has been made (distances in
// metres when metres is set). The areas are split at every crossing of profile and line.
ProfilePlot MakeProfilePlot(std::vector<PlotPoint> nodes, std::optional<double> slopePerMille, bool metres);

// The store's nodes in use (NodeCount of them), each value the nearest double: for drawing only.
std::vector<PlotPoint> PlotNodes(const ProfileStore& store);

}  // namespace quelvar
