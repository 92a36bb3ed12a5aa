#include "core/real48.h"

#include "core/failure.h"

namespace quelvar {
namespace {

constexpr int kRealBias = 129;
constexpr int kFractionBits = 39;
constexpr int kDroppedBits = 64 - (kFractionBits + 1);  // 24 of the extended significand
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 47;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

// 2^(e - 129 - 39) for each exponent byte e: a 6-byte real is its 40-bit significand, a whole
// number, times one of these. Both factors and the product are exact; building the value by
// arithmetic keeps it in the arithmetic unit, which is far faster than assembling its bytes.
std::array<Extended, 256> ScaleTable() {
  std::array<Extended, 256> table{};
  Extended scale = Extended::FromBits({0x8000000000000000ULL, kExtendedBias - kRealBias - kFractionBits});
  const Extended two = Extended::FromInt(2);
  for (Extended& entry : table) {
    entry = scale;
    scale = scale * two;
  }
  return table;
}
const std::array<Extended, 256> kScales = ScaleTable();

}  // namespace

Real48 Real48::FromExtended(Extended value) {
  const Extended80 bits = value.Bits();
  if (IsNonFinite(bits)) throw Failure(kFloatingPointOverflow);
  if (BiasedExponent(bits) == 0) return Real48();  // zero or subnormal: far below 2^-128
  int exponent = BiasedExponent(bits) - kExtendedBias;
  if (exponent < -128) return Real48();
  std::uint64_t kept = bits.significand >> kDroppedBits;
  if ((bits.significand >> (kDroppedBits - 1)) & 1) ++kept;  // first dropped bit: ties away
  if (kept >> (kFractionBits + 1)) {                         // carried into a new leading bit
    kept >>= 1;
    ++exponent;
  }
  if (exponent >= 127) throw Failure(kFloatingPointOverflow);
  const std::uint64_t sign = SignBit(bits) ? kSignBit : 0;
  return Real48(sign | ((kept & kFractionMask) << 8) | static_cast<std::uint64_t>(exponent + kRealBias));
}

Extended Real48::ToExtended() const {
  const auto exponent = static_cast<std::size_t>(bits_ & 0xFF);
  if (exponent == 0) return Extended();
  const auto significand =
      static_cast<std::int64_t>((std::uint64_t{1} << kFractionBits) | ((bits_ >> 8) & kFractionMask));
  const Extended magnitude = Extended::FromInt(significand) * kScales[exponent];
  return (bits_ & kSignBit) ? -magnitude : magnitude;
}

}  // namespace quelvar
