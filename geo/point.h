#pragma once

namespace quelvar::geo {

// A position in a coordinate system, easting or longitude first (GIS order, whatever the system's
// own axis order is).
struct Point {
  double x = 0;
  double y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace quelvar::geo
