#pragma once

#include <vector>

#include "geo/point.h"

namespace quelvar::geo {

// The vertices of one line from the parts of a LineString (one part) or a MultiLineString: each part
// must start where the one before it ends (to within 1e-9 of the coordinates' size), and is joined
// on there. Repeated vertices are dropped. Throws a Failure naming the first part that does not
// touch, and for a line of less than two distinct vertices.
std::vector<Point> JoinParts(const std::vector<std::vector<Point>>& parts);

}  // namespace quelvar::geo
