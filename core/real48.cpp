#include "real48.h"

#include "failure.h"

namespace quelvar {
namespace {

constexpr int kRealBias = 129;
constexpr int kFractionBits = 39;
constexpr int kDroppedBits = 64 - (kFractionBits + 1);  // 24 of the extended significand
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 47;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

}  // namespace

Real48 Real48::FromExtended(Extended value) {
  const Extended80 bits = value.Bits();
  if (IsNonFinite(bits)) throw Failure(kFloatingPointOverflow);
  if (BiasedExponent(bits) == 0) return Real48();  // zero or subnormal: far below 2^-128
  int exponent = BiasedExponent(bits) - kExtendedBias;
  if (exponent < -128) return Real48();
  std::uint64_t kept = bits.significand >> kDroppedBits;
  if ((bits.significand >> (kDroppedBits - 1)) & 1) ++kept;  // first dropped bit: ties away
  if (kept >> (kFractionBits + 1)) {                        // carried into a new leading bit
    kept >>= 1;
    ++exponent;
  }
  if (exponent >= 127) throw Failure(kFloatingPointOverflow);
  const std::uint64_t sign = SignBit(bits) ? kSignBit : 0;
  return Real48(sign | ((kept & kFractionMask) << 8) | static_cast<std::uint64_t>(exponent + kRealBias));
}

Extended Real48::ToExtended() const {
  const int exponent = static_cast<int>(bits_ & 0xFF);
  if (exponent == 0) return Extended();
  const std::uint64_t fraction = (bits_ >> 8) & kFractionMask;
  Extended80 bits;
  bits.significand = ((std::uint64_t{1} << kFractionBits) | fraction) << kDroppedBits;
  const int biased = exponent - kRealBias + kExtendedBias;
  bits.signExponent = static_cast<std::uint16_t>(((bits_ & kSignBit) ? 0x8000 : 0) | biased);
  return Extended::FromBits(bits);
}

}  // namespace quelvar
