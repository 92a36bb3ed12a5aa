/*
 * Builds the geometry of a profile picture: nodes, mean-slope line and the areas between them.
 * MakeProfilePlot fixes the line first, because ShadeBetween then cuts the profile against it and
 * hands each piece to AddPiece, which measures and stores it.
 */
#include "plot/profile_plot.h"

#include <algorithm>
#include <cmath>

namespace quelvar {
namespace {

// The shoelace sum, closed by the modulo; its sign depends on the direction of travel, so the
// absolute value is taken.
double PolygonArea(const std::vector<PlotPoint>& outline) {
  double twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const PlotPoint& a = outline[i];
    const PlotPoint& b = outline[(i + 1) % outline.size()];
    twice += a.x * b.h - b.x * a.h;
  }
  return std::fabs(twice) / 2;
}

// The part of segment a-b between distances from and to, as a polygon against the line.
void AddPiece(ProfilePlot& plot, const MeanSlopeLine& line, PlotPoint a, PlotPoint b) {
  if (a.x == b.x) return;
  const std::vector<PlotPoint> outline{a, b, {b.x, line.At(b.x)}, {a.x, line.At(a.x)}};
  // The piece has no crossing inside it, so the side at its middle holds for the whole piece, even
  // when one end touches the line.
  const double middle = (a.h + b.h) / 2 - line.At((a.x + b.x) / 2);
  const double area = PolygonArea(outline);
  // Drops pieces where the profile lies on the line.
  if (area > 0) plot.areas.push_back({outline, middle > 0, area});
}

// Splits each profile segment where it crosses the line, within the distances the line covers.
void ShadeBetween(ProfilePlot& plot, const MeanSlopeLine& line) {
  const auto inside = [&](double x) { return std::clamp(x, 0.0, line.length); };
  const auto onProfile = [](PlotPoint a, PlotPoint b, double x) {
    return PlotPoint{x, a.h + (b.h - a.h) * (x - a.x) / (b.x - a.x)};
  };
  for (std::size_t i = 0; i + 1 < plot.nodes.size(); ++i) {
    const PlotPoint a = plot.nodes[i], b = plot.nodes[i + 1];
    if (a.x == b.x) continue;
    // A segment from x = -2 to 3 rising from 10 to 20 is cut at 0, where its elevation is 14. One
    // wholly outside the line shrinks to a single distance and is skipped below.
    const PlotPoint from = onProfile(a, b, inside(a.x)), to = onProfile(a, b, inside(b.x));
    if (from.x == to.x) continue;
    const double d0 = from.h - line.At(from.x), d1 = to.h - line.At(to.x);
    if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0)) {
      // The differences shrink linearly: with 2 at x = 0 and -1 at x = 3, the crossing is at 3 * 2
      // / 3 = 2.
      const PlotPoint crossing = onProfile(from, to, from.x + (to.x - from.x) * d0 / (d0 - d1));
      AddPiece(plot, line, from, crossing);
      AddPiece(plot, line, crossing, to);
    } else {
      AddPiece(plot, line, from, to);
    }
  }
}

}  // namespace

double ProfilePlot::AreaAbove() const {
  double sum = 0;
  for (const ShadedArea& a : areas) sum += a.profileAbove ? a.area : 0;
  return sum;
}

double ProfilePlot::AreaBelow() const {
  double sum = 0;
  for (const ShadedArea& a : areas) sum += a.profileAbove ? 0 : a.area;
  return sum;
}

ProfilePlot MakeProfilePlot(std::vector<PlotPoint> nodes, std::optional<double> slopePerMille, bool metres) {
  ProfilePlot plot;
  plot.nodes = std::move(nodes);
  if (slopePerMille && plot.nodes.size() >= 2) {
    // Per mille is metres per kilometre: the rise per distance unit as it stands, per metre a thousandth.
    const double rise = metres ? *slopePerMille / 1000.0 : *slopePerMille;
    // The length is the last node's distance, so the nodes must come in order of distance.
    plot.line = MeanSlopeLine{plot.nodes.front().h, rise, plot.nodes.back().x};
    ShadeBetween(plot, *plot.line);
  }
  return plot;
}

std::vector<PlotPoint> PlotNodes(const ProfileStore& store) {
  std::vector<PlotPoint> nodes;
  for (int i = 0; i < store.NodeCount; ++i)
    nodes.push_back(
        {ApproximateDouble(ValueAt(store.X, i).Bits()), ApproximateDouble(ValueAt(store.H, i).Bits())});
  return nodes;
}

}  // namespace quelvar
