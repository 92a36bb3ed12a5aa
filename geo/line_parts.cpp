#include "geo/line_parts.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "geo/geo_texts.h"

namespace quelvar::geo {
namespace {

// Digitised parts meet at the same coordinates, as far as their text or binary form carries them.
bool Touch(Point a, Point b) {
  const double size = std::max({1.0, std::abs(a.x), std::abs(a.y)});
  return std::abs(a.x - b.x) <= 1e-9 * size && std::abs(a.y - b.y) <= 1e-9 * size;
}

}  // namespace

std::vector<Point> JoinParts(const std::vector<std::vector<Point>>& parts) {
  std::vector<Point> line;
  for (std::size_t part = 0; part < parts.size(); ++part) {
    const std::vector<Point>& points = parts[part];
    if (points.empty()) continue;
    const bool joined = !line.empty();
    if (joined && !Touch(line.back(), points.front()))
      throw Failure(PartsDoNotTouch(static_cast<int>(part) + 1));
    for (std::size_t i = joined ? 1 : 0; i < points.size(); ++i) {
      if (line.empty() || !(points[i] == line.back())) line.push_back(points[i]);
    }
  }
  if (line.size() < 2) throw Failure(kLineWithoutLength);
  return line;
}

}  // namespace quelvar::geo
