#pragma once

// The x87 unit's precision control of the calling thread, for tests that start a thread as Windows
// does (at 53 bits) and check the core still computes at 64.
#include <thread>

#include "core/extended_precision.h"

namespace quelvar::test {

#if defined(QUELVAR_HAVE_X87) && !defined(QUELVAR_EXTENDED_MPFR)
inline constexpr bool kX87Arithmetic = true;
inline constexpr unsigned short kDoublePrecision = 0x200;  // precision control 10: 53 bits
inline constexpr unsigned short kExtendedPrecision = ExtendedPrecision::kPrecisionControl;

inline unsigned short PrecisionControl() {
  unsigned short word = 0;
  asm volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word & ExtendedPrecision::kPrecisionControl;
}

inline void SetPrecisionControl(unsigned short precision) {
  unsigned short word = 0;
  asm volatile("fnstcw %0" : "=m"(word) : : "memory");
  word = static_cast<unsigned short>((word & ~ExtendedPrecision::kPrecisionControl) | precision);
  asm volatile("fldcw %0" : : "m"(word) : "memory");
}
#else
inline constexpr bool kX87Arithmetic = false;
inline constexpr unsigned short kDoublePrecision = 0, kExtendedPrecision = 0;
inline unsigned short PrecisionControl() { return 0; }
inline void SetPrecisionControl(unsigned short) {}
#endif

// What `work` returns on a new thread whose unit is first set to `precision`; `after` gets the
// precision the thread is left with.
template <class Work>
auto OnThreadAt(unsigned short precision, Work work, unsigned short* after = nullptr) {
  decltype(work()) result{};
  std::thread([&] {
    SetPrecisionControl(precision);
    result = work();
    if (after) *after = PrecisionControl();
  }).join();
  return result;
}

}  // namespace quelvar::test
