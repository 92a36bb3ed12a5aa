#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "geo/line_measure.h"
#include "geo/point.h"

namespace quelvar::geo {

// A line of two or more vertices walked by distance in metres from its first point.
class LineWalk {
 public:
  LineWalk(const LineMeasure& measure, std::vector<Point> vertices);

  double Length() const { return starts_.back(); }
  const std::vector<Point>& Vertices() const { return vertices_; }
  // The distance of vertex i from the first point.
  double VertexDistance(std::size_t i) const { return starts_[i]; }

  // The point `s` metres along the line: 0 and Length() give the ends exactly. Fastest when
  // called in order along the line.
  Point At(double s);

 private:
  const LineMeasure& measure_;
  std::vector<Point> vertices_;
  std::vector<double> starts_;
  std::size_t segment_ = 0;
  std::optional<SegmentPath> path_;  // of segment_
};

}  // namespace quelvar::geo
