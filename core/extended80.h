#pragma once

#include <cmath>
#include <cstdint>

namespace quelvar {

// The 80-bit extended format as it lies in memory: a 64-bit significand with an explicit leading
// bit, then sign (bit 15) and a 15-bit exponent biased by 16383. Both arithmetic backends read
// and write values in this form, so the number code above them never depends on the backend.
struct Extended80 {
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;

  friend bool operator==(const Extended80&, const Extended80&) = default;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;

constexpr bool SignBit(Extended80 v) { return (v.signExponent & 0x8000) != 0; }
constexpr int BiasedExponent(Extended80 v) { return v.signExponent & kExtendedExponentMask; }
constexpr bool IsNonFinite(Extended80 v) { return BiasedExponent(v) == kExtendedExponentMask; }
constexpr bool IsInfinity(Extended80 v) { return IsNonFinite(v) && (v.significand << 1) == 0; }
constexpr bool IsNaN(Extended80 v) { return IsNonFinite(v) && (v.significand << 1) != 0; }
constexpr bool IsZero(Extended80 v) { return BiasedExponent(v) == 0 && v.significand == 0; }

// The nearest double: for drawing and other approximate uses, never for a result the program shows.
inline double ApproximateDouble(Extended80 v) {
  if (IsNaN(v)) return std::nan("");
  const double sign = SignBit(v) ? -1.0 : 1.0;
  if (IsInfinity(v)) return sign * HUGE_VAL;
  const int exponent = (BiasedExponent(v) == 0 ? 1 : BiasedExponent(v)) - kExtendedBias - 63;
  return sign * std::ldexp(static_cast<double>(v.significand), exponent);
}

}  // namespace quelvar
