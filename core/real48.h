#pragma once

#include <array>
#include <cstdint>

#include "core/extended.h"

namespace quelvar {

// The 6-byte real in which every profile value is kept: byte 0 the exponent (bias 129; 0 means
// the value 0), then a 39-bit fraction with an implied leading 1, the sign in the top bit of
// byte 5. About 11 to 12 significant digits, magnitudes from 2^-128 to below 2^127.
class Real48 {
 public:
  constexpr Real48() = default;

  // The store: rounds the 64-bit significand to 40 bits by the first dropped bit (ties away from
  // zero). A magnitude below 2^-128 becomes 0 silently; 2^127 or more, an infinity or a NaN
  // throws "Floating point overflow".
  static Real48 FromExtended(Extended value);
  static constexpr Real48 FromBytes(std::array<std::uint8_t, 6> bytes) {
    std::uint64_t bits = 0;
    for (int i = 5; i >= 0; --i) bits = (bits << 8) | bytes[static_cast<std::size_t>(i)];
    return Real48(bits);
  }

  Extended ToExtended() const;  // exact
  constexpr std::array<std::uint8_t, 6> Bytes() const {
    std::array<std::uint8_t, 6> bytes{};
    for (std::size_t i = 0; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(bits_ >> (8 * i));
    return bytes;
  }

  friend constexpr bool operator==(Real48, Real48) = default;

 private:
  explicit constexpr Real48(std::uint64_t bits) : bits_(bits) {}
  std::uint64_t bits_ = 0;  // the six bytes, byte 0 lowest
};

// Shorthand for the store of a computed extended value.
inline Real48 Store(Extended value) { return Real48::FromExtended(value); }

}  // namespace quelvar
