#pragma once

// Extended arithmetic on the x87 unit's own 80-bit format. Only where long double is that format.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__)) && \
    __LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384
#define QUELVAR_HAVE_X87 1

#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>

#include "core/extended80.h"

namespace quelvar {

// Round to nearest even after every operation (the x87 default under this precision control);
// division by zero, invalid operations and overflow throw Failure, underflow passes silently.
class ExtendedX87 {
 public:
  constexpr ExtendedX87() = default;
  static ExtendedX87 FromInt(std::int64_t n) { return ExtendedX87(static_cast<long double>(n)); }
  static ExtendedX87 FromUnsigned(std::uint64_t n) {
    return ExtendedX87(static_cast<long double>(n));
  }  // exact
  // Inline: the profile's values cross between the 6-byte store and the unit through these.
  static ExtendedX87 FromBits(Extended80 bits) {
    long double v = 0.0L;
    std::memcpy(&v, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof bits.significand, &bits.signExponent,
                sizeof bits.signExponent);
    return ExtendedX87(v);
  }
  static ExtendedX87 Infinity();
  Extended80 Bits() const {
    Extended80 bits;
    std::memcpy(&bits.significand, &v_, sizeof bits.significand);
    std::memcpy(&bits.signExponent, reinterpret_cast<const unsigned char*>(&v_) + sizeof bits.significand,
                sizeof bits.signExponent);
    return bits;
  }

  // Inline, so that values stay in the unit's registers between operations.
  friend ExtendedX87 operator+(ExtendedX87 a, ExtendedX87 b) { return Checked(a.v_ + b.v_, a.v_, b.v_); }
  friend ExtendedX87 operator-(ExtendedX87 a, ExtendedX87 b) { return Checked(a.v_ - b.v_, a.v_, b.v_); }
  friend ExtendedX87 operator*(ExtendedX87 a, ExtendedX87 b) { return Checked(a.v_ * b.v_, a.v_, b.v_); }
  friend ExtendedX87 operator/(ExtendedX87 a, ExtendedX87 b) {
    if (b.v_ == 0.0L) DividedByZero(a.v_);
    return Checked(a.v_ / b.v_, a.v_, b.v_);
  }
  ExtendedX87 operator-() const { return ExtendedX87(-v_); }

  // NaN never exists: every operation that would make one throws.
  friend bool operator==(ExtendedX87 a, ExtendedX87 b) { return a.v_ == b.v_; }
  friend std::partial_ordering operator<=>(ExtendedX87 a, ExtendedX87 b) { return a.v_ <=> b.v_; }

 private:
  explicit constexpr ExtendedX87(long double v) : v_(v) {}

  // The unit's exceptions, read off operands and result: no access to the floating-point
  // environment is needed, and nobody else's masking can hide them.
  static ExtendedX87 Checked(long double result, long double a, long double b) {
    if (std::isnan(result) || (std::isinf(result) && std::isfinite(a) && std::isfinite(b))) Failed(result);
    return ExtendedX87(result);
  }
  [[noreturn]] static void Failed(long double result);  // invalid operation or overflow
  static void DividedByZero(long double dividend);      // throws unless the dividend is infinite

  long double v_ = 0.0L;
};

}  // namespace quelvar

#endif
