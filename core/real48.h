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
  static Real48 FromExtended(Extended value) {
    Real48 stored;
    if (!Fitted(value, stored)) Overflow();
    return stored;
  }
  // The same store, false where it would throw: for a caller that says where the value came from.
  static bool Fitted(Extended value, Real48& stored) {
    const Extended80 bits = value.Bits();
    if (IsNonFinite(bits)) return false;
    stored = Real48();
    if (BiasedExponent(bits) == 0) return true;  // zero or subnormal: far below 2^-128
    int exponent = BiasedExponent(bits) - kExtendedBias;
    if (exponent < -128) return true;
    std::uint64_t kept = bits.significand >> kDroppedBits;
    if ((bits.significand >> (kDroppedBits - 1)) & 1) ++kept;  // first dropped bit: ties away
    if (kept >> (kFractionBits + 1)) {                         // carried into a new leading bit
      kept >>= 1;
      ++exponent;
    }
    if (exponent >= 127) return false;
    const std::uint64_t sign = SignBit(bits) ? kSignBit : 0;
    stored = Real48(sign | ((kept & kFractionMask) << 8) | static_cast<std::uint64_t>(exponent + kRealBias));
    return true;
  }
  static constexpr Real48 FromBytes(std::array<std::uint8_t, 6> bytes) {
    std::uint64_t bits = 0;
    for (int i = 5; i >= 0; --i) bits = (bits << 8) | bytes[static_cast<std::size_t>(i)];
    return Real48(bits);
  }

  // Exact: the significand widened to 64 bits and the exponent rebased, with no arithmetic (so no
  // rounding and no check) on either backend. Inline, as the store and the computation cross here
  // for every value.
  Extended ToExtended() const {
    const auto exponent = static_cast<int>(bits_ & 0xFF);
    if (exponent == 0) return Extended();
    const std::uint64_t significand = ((std::uint64_t{1} << kFractionBits) | ((bits_ >> 8) & kFractionMask))
                                      << kDroppedBits;
    const int sign = (bits_ & kSignBit) ? 0x8000 : 0;
    return Extended::FromBits(
        {significand, static_cast<std::uint16_t>(sign | (exponent - kRealBias + kExtendedBias))});
  }
  constexpr std::array<std::uint8_t, 6> Bytes() const {
    std::array<std::uint8_t, 6> bytes{};
    for (std::size_t i = 0; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(bits_ >> (8 * i));
    return bytes;
  }

  friend constexpr bool operator==(Real48, Real48) = default;

 private:
  static constexpr int kRealBias = 129;
  static constexpr int kFractionBits = 39;
  static constexpr int kDroppedBits = 64 - (kFractionBits + 1);  // 24 of the extended significand
  static constexpr std::uint64_t kSignBit = std::uint64_t{1} << 47;
  static constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

  [[noreturn]] static void Overflow();  // "Floating point overflow"
  explicit constexpr Real48(std::uint64_t bits) : bits_(bits) {}
  std::uint64_t bits_ = 0;  // the six bytes, byte 0 lowest
};

// Shorthand for the store of a computed extended value.
inline Real48 Store(Extended value) { return Real48::FromExtended(value); }

}  // namespace quelvar
