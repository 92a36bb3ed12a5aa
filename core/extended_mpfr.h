#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#include "core/extended80.h"

namespace quelvar {

// Extended arithmetic in software: GNU MPFR at 64-bit precision over the 80-bit format's exponent
// range (subnormals included), rounding to nearest even once per operation, so that every result
// is bit for bit the one the x87 unit gives. Failures as in ExtendedX87.
class ExtendedMpfr {
 public:
  constexpr ExtendedMpfr() = default;
  static ExtendedMpfr FromInt(std::int64_t n);
  // Exact: every 64-bit whole number is an extended value, its bits shifted up to the leading bit.
  static constexpr ExtendedMpfr FromUnsigned(std::uint64_t n) {
    if (n == 0) return ExtendedMpfr();
    const int shift = std::countl_zero(n);
    return ExtendedMpfr(Extended80{n << shift, static_cast<std::uint16_t>(kExtendedBias + 63 - shift)});
  }
  static constexpr ExtendedMpfr FromBits(Extended80 bits) { return ExtendedMpfr(bits); }
  static ExtendedMpfr Infinity() { return ExtendedMpfr(Extended80{0x8000000000000000ULL, 0x7FFF}); }
  constexpr Extended80 Bits() const { return bits_; }
  // Whether threads may compute at once: MPFR keeps its exponent range and flags per thread only when
  // built so.
  static bool ThreadSafe();

  friend ExtendedMpfr operator+(ExtendedMpfr a, ExtendedMpfr b);
  friend ExtendedMpfr operator-(ExtendedMpfr a, ExtendedMpfr b);
  friend ExtendedMpfr operator*(ExtendedMpfr a, ExtendedMpfr b);
  friend ExtendedMpfr operator/(ExtendedMpfr a, ExtendedMpfr b);
  ExtendedMpfr operator-() const {
    Extended80 negated = bits_;
    negated.signExponent ^= 0x8000;
    return ExtendedMpfr(negated);
  }

  friend bool operator==(ExtendedMpfr a, ExtendedMpfr b) { return (a <=> b) == 0; }
  friend std::partial_ordering operator<=>(ExtendedMpfr a, ExtendedMpfr b);

 private:
  explicit constexpr ExtendedMpfr(Extended80 bits) : bits_(bits) {}
  Extended80 bits_;
};

}  // namespace quelvar
