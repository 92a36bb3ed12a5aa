#pragma once

// Extended arithmetic on the x87 unit's own 80-bit format. Only where long double is that format.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__)) && \
    __LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384
#define QUELVAR_HAVE_X87 1

#include <compare>
#include <cstdint>

#include "extended80.h"

namespace quelvar {

// Round to nearest even after every operation (the x87 default under this precision control);
// division by zero, invalid operations and overflow throw Failure, underflow passes silently.
class ExtendedX87 {
 public:
  constexpr ExtendedX87() = default;
  static ExtendedX87 FromInt(std::int64_t n) { return ExtendedX87(static_cast<long double>(n)); }
  static ExtendedX87 FromBits(Extended80 bits);
  static ExtendedX87 Infinity();
  Extended80 Bits() const;

  friend ExtendedX87 operator+(ExtendedX87 a, ExtendedX87 b);
  friend ExtendedX87 operator-(ExtendedX87 a, ExtendedX87 b);
  friend ExtendedX87 operator*(ExtendedX87 a, ExtendedX87 b);
  friend ExtendedX87 operator/(ExtendedX87 a, ExtendedX87 b);
  ExtendedX87 operator-() const { return ExtendedX87(-v_); }

  // NaN never exists: every operation that would make one throws.
  friend bool operator==(ExtendedX87 a, ExtendedX87 b) { return a.v_ == b.v_; }
  friend std::partial_ordering operator<=>(ExtendedX87 a, ExtendedX87 b) { return a.v_ <=> b.v_; }

 private:
  explicit constexpr ExtendedX87(long double v) : v_(v) {}
  long double v_ = 0.0L;
};

}  // namespace quelvar

#endif
