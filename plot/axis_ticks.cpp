/*
 * Picks a round step for an axis, widens the range outwards to multiples of that step and lists
 * the ticks between.
 */
#include "plot/axis_ticks.h"

#include <algorithm>
#include <cmath>

namespace quelvar {

AxisTicks NiceTicks(double lo, double hi, int maxTicks) {
  if (hi < lo) std::swap(lo, hi);
  // A flat range is padded by 5 % of its value, at least 1: 200 .. 200 becomes 190 .. 210.
  if (hi - lo < 1e-12) {
    const double pad = std::max(std::fabs(lo) * 0.05, 1.0);
    lo -= pad;
    hi += pad;
  }
  // For 0 .. 97 and 6 ticks, rough is 19.4 and power 10, so factor 2 gives a step of 20 and ticks
  // from 0 to 100.
  const double rough = (hi - lo) / std::max(maxTicks - 1, 1);
  // 10^e by exact steps: Windows' pow(10, -1) is 0.10000000000000002, which put the first tick of
  // 100 .. 100.3 at 99.9.
  const int exponent = static_cast<int>(std::floor(std::log10(rough)));
  double power = 1;
  for (int i = 0; i < std::abs(exponent); ++i) power *= 10;
  if (exponent < 0) power = 1 / power;
  double step = power * 10;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= rough) {
      step = factor * power;
      break;
    }
  }
  AxisTicks ticks;
  ticks.step = step;
  ticks.first = std::floor(lo / step) * step;
  ticks.last = std::ceil(hi / step) * step;
  // The half step keeps the last tick when repeated additions drift slightly above it.
  for (double v = ticks.first; v <= ticks.last + step / 2; v += step)
    ticks.values.push_back(std::fabs(v) < step / 1e6 ? 0 : v);
  return ticks;
}

// A step of 0.05 gives ceil(1.30) = 2 decimals.
int TickDecimals(double step) { return std::clamp(static_cast<int>(std::ceil(-std::log10(step))), 0, 6); }

}  // namespace quelvar
