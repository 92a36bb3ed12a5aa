#pragma once

// ExtendedPrecision: the x87 unit's precision control at 64 bits while the core computes. At 53 bits
// (where Windows starts every thread but the first) the unit rounds each extended result to a
// double's significand, silently. Held for a scope, it puts the caller's control word back after:
// the control word belongs to the thread, and Windows' x64 convention keeps it across calls.
#include "core/extended.h"

namespace quelvar {

#if defined(QUELVAR_HAVE_X87) && !defined(QUELVAR_EXTENDED_MPFR)
class ExtendedPrecision {
 public:
  ExtendedPrecision() {
    asm volatile("fnstcw %0" : "=m"(saved_) : : "memory");
    if ((saved_ & kPrecisionControl) != kPrecisionControl) {
      const unsigned short extended = saved_ | kPrecisionControl;
      asm volatile("fldcw %0" : : "m"(extended) : "memory");
    }
  }
  ~ExtendedPrecision() {
    if ((saved_ & kPrecisionControl) != kPrecisionControl)
      asm volatile("fldcw %0" : : "m"(saved_) : "memory");
  }
  ExtendedPrecision(const ExtendedPrecision&) = delete;
  ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;

  // Bits 8 and 9 of the control word: 00 24 bits, 10 53 bits, 11 64 bits.
  static constexpr unsigned short kPrecisionControl = 0x300;

 private:
  unsigned short saved_ = 0;
};
#else
// MPFR rounds to 64 bits itself.
class ExtendedPrecision {
 public:
  ExtendedPrecision() {}  // user-provided: a held guard is never an unused variable
  ExtendedPrecision(const ExtendedPrecision&) = delete;
  ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;
};
#endif

}  // namespace quelvar
