/*
 * Tests the conversion between 80-bit extended values and the six-byte real: the byte layout, the
 * exact way back, the rounding from 64 to 40 significant bits and both ends of the range. Values
 * come from decimal text through Stored or, where single bits matter, from raw patterns through
 * Bits. Too small a magnitude becomes zero, while too large a one fails with an overflow.
 */
#include "core/real48.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"

namespace quelvar {
namespace {

using test::FailureOf;
using test::Stored;
using Bytes = std::array<std::uint8_t, 6>;

// The significand includes its leading one, so 0x8000000000000000 with exponent 16383 is 1. The
// exponent must stay below 0x8000, the bit that holds the sign.
Extended Bits(std::uint64_t significand, int biasedExponent, bool negative = false) {
  return Extended::FromBits(
      {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent)});
}

// The first byte is the exponent plus 129, and the fraction follows with its lowest byte first.
// The sign takes the place of the leading one: for -1.5 the last byte is 0x40 for the half plus
// 0x80. As 0.1 is 1.6 * 2^-4, its first byte is 0x81 - 4 = 0x7D.
TEST(Real48, LaysOutExponentFractionAndSignAsTheSixByteReal) {
  EXPECT_EQ(Stored("1").Bytes(), (Bytes{0x81, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Stored("-1.5").Bytes(), (Bytes{0x81, 0, 0, 0, 0, 0xC0}));
  EXPECT_EQ(Stored("0.1").Bytes(), (Bytes{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
  EXPECT_EQ(Stored("0").Bytes(), (Bytes{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Real48::FromBytes(Bytes{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}), Stored("0.1"));
}

TEST(Real48, ConvertsToExtendedExactly) {
  const Real48 tenth = Stored("0.1");
  EXPECT_EQ(tenth.ToExtended().Bits(), Bits(0xCCCCCCCCCD000000ULL, 16383 - 4).Bits());
  EXPECT_EQ(Real48::FromExtended(tenth.ToExtended()), tenth);
  EXPECT_EQ(Stored("-0").ToExtended().Bits(), Extended().Bits());  // a zero has no sign
}

struct RoundingCase {
  const char* name;
  std::uint64_t significand;  // of an extended value in [1, 2)
  std::uint64_t expected;     // significand after the store
  int expectedBiasedExponent;
};

class Real48Rounding : public ::testing::TestWithParam<RoundingCase> {};

// 40 bits are kept; the first dropped bit (0x800000) decides, ties go away from zero.
TEST_P(Real48Rounding, RoundsByTheFirstDroppedBit) {
  const RoundingCase& c = GetParam();
  // Both signs must give the same significand, since rounding works on the magnitude.
  for (const bool negative : {false, true}) {
    const Extended80 stored = Real48::FromExtended(Bits(c.significand, 16383, negative)).ToExtended().Bits();
    EXPECT_EQ(stored.significand, c.expected) << (negative ? "negative" : "positive");
    EXPECT_EQ(stored.signExponent, (negative ? 0x8000 : 0) | c.expectedBiasedExponent);
  }
}

// One unit of the last kept bit is 0x1000000. The tie from an even significand tells this rule
// from rounding half to even, which would go down there. In the carry case all 40 bits are ones,
// so rounding up gives 2: significand 1 and exponent 16384.
INSTANTIATE_TEST_SUITE_P(
    Cases, Real48Rounding,
    ::testing::Values(
        RoundingCase{"exact", 0x8000000001000000ULL, 0x8000000001000000ULL, 16383},
        RoundingCase{"below_half", 0x80000000017FFFFFULL, 0x8000000001000000ULL, 16383},
        RoundingCase{"tie_rounds_away", 0x8000000000800000ULL, 0x8000000001000000ULL, 16383},
        RoundingCase{"tie_from_odd_rounds_away", 0x8000000001800000ULL, 0x8000000002000000ULL, 16383},
        RoundingCase{"above_half", 0x8000000000800001ULL, 0x8000000001000000ULL, 16383},
        RoundingCase{"carry_into_the_exponent", 0xFFFFFFFFFF800000ULL, 0x8000000000000000ULL, 16384}),
    test::CaseName());

TEST(Real48, KeepsMagnitudesFromTwoToTheMinus128ToBelowTwoToThe127) {
  // 129 - 128 = 1 is the lowest exponent byte of a nonzero value, as 0 stands for zero.
  EXPECT_EQ(Real48::FromExtended(Bits(0x8000000000000000ULL, 16383 - 128)).Bytes()[0], 1);
  // Rounding to 40 bits would carry this value up to 2^-128, yet it becomes zero: the exponent
  // before rounding decides.
  EXPECT_EQ(Real48::FromExtended(Bits(0xFFFFFFFFFFFFFFFFULL, 16383 - 129)), Real48());  // below 2^-128: 0
  EXPECT_EQ(Stored("1e-40"), Real48());
  EXPECT_EQ(Stored("-1e-40"), Real48());
  EXPECT_EQ(Real48::FromExtended(Bits(0xFFFFFFFFFF000000ULL, 16383 + 126)).Bytes()[0], 255);  // largest
  EXPECT_EQ(Real48::FromExtended(Bits(0x4000000000000000ULL, 0)), Real48());  // subnormal extended
}

TEST(Real48, FailsWithOverflowFromTwoToThe127AndForInfinities) {
  const auto overflow = [](Extended v) { return FailureOf([&] { Real48::FromExtended(v); }); };
  EXPECT_EQ(overflow(Bits(0x8000000000000000ULL, 16383 + 127)), kFloatingPointOverflow);
  // At the upper end the carry does count: 40 ones and a dropped half overflow, while one bit
  // pattern less, tried next, is rounded down and still fits.
  EXPECT_EQ(overflow(Bits(0xFFFFFFFFFF800000ULL, 16383 + 126)),
            kFloatingPointOverflow);  // rounds up to 2^127
  EXPECT_EQ(overflow(Bits(0xFFFFFFFFFF7FFFFFULL, 16383 + 126)), "no failure");
  EXPECT_EQ(overflow(test::Exact("1e39")), kFloatingPointOverflow);
  EXPECT_EQ(overflow(-test::Exact("1e39")), kFloatingPointOverflow);
  EXPECT_EQ(overflow(Extended::Infinity()), kFloatingPointOverflow);
}

}  // namespace
}  // namespace quelvar
