#pragma once

#include <vector>

namespace quelvar {

// Axis ticks at 1, 2 or 5 times a power of ten, covering lo to hi with at most maxTicks of them.
struct AxisTicks {
  double first = 0;  // the axis runs from first to last, both ticks
  double last = 1;
  double step = 1;
  std::vector<double> values;
};
AxisTicks NiceTicks(double lo, double hi, int maxTicks);

// The decimals a tick label needs to tell ticks step apart: 0 for steps of 1 and more, at most 6.
int TickDecimals(double step);

}  // namespace quelvar
