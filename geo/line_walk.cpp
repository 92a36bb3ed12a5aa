/*
 * Sums segment lengths once, then finds points by distance, keeping the last segment's path for
 * calls that stay within it.
 */
#include "geo/line_walk.h"

#include <algorithm>

namespace quelvar::geo {

LineWalk::LineWalk(const LineMeasure& measure, std::vector<Point> vertices)
    : measure_(measure), vertices_(std::move(vertices)), starts_{0} {
  for (std::size_t i = 1; i < vertices_.size(); ++i)
    starts_.push_back(starts_.back() + SegmentPath(measure_, vertices_[i - 1], vertices_[i]).Length());
}

Point LineWalk::At(double s) {
  if (s <= 0) return vertices_.front();
  if (s >= Length()) return vertices_.back();
  if (!path_ || s < starts_[segment_] || s >= starts_[segment_ + 1]) {
    // The first start beyond s follows the wanted segment: with starts 0, 10 and 25, s = 10 gives
    // segment 1.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), s);
    segment_ = static_cast<std::size_t>(after - starts_.begin()) - 1;
    path_.emplace(measure_, vertices_[segment_], vertices_[segment_ + 1]);
  }
  return path_->At(s - starts_[segment_]);
}

}  // namespace quelvar::geo
