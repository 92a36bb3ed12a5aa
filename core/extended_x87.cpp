/*
 * Turns the results and zero divisors that the inline operators reject into Failures.
 */
#include "core/extended_x87.h"

#ifdef QUELVAR_HAVE_X87

#include <cmath>

#include "core/failure.h"

namespace quelvar {
ExtendedX87 ExtendedX87::Infinity() { return ExtendedX87(HUGE_VALL); }

void ExtendedX87::Failed(long double result) {
  throw Failure(std::isnan(result) ? kInvalidOperation : kFloatingPointOverflow);
}

// Returns for an infinite dividend, whose infinite quotient Checked then lets through.
void ExtendedX87::DividedByZero(long double dividend) {
  if (dividend == 0.0L || std::isnan(dividend)) throw Failure(kInvalidOperation);
  if (std::isfinite(dividend)) throw Failure(kDivisionByZero);
}

}  // namespace quelvar

#endif
