#include "core/real48.h"

#include <gtest/gtest.h>

#include <random>

#include "core/failure.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"

namespace quelvar {
namespace {

using test::FailureOf;
using test::Stored;
using Bytes = std::array<std::uint8_t, 6>;

Extended Bits(std::uint64_t significand, int biasedExponent, bool negative = false) {
  return Extended::FromBits(
      {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent)});
}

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
  for (const bool negative : {false, true}) {
    const Extended80 stored = Real48::FromExtended(Bits(c.significand, 16383, negative)).ToExtended().Bits();
    EXPECT_EQ(stored.significand, c.expected) << (negative ? "negative" : "positive");
    EXPECT_EQ(stored.signExponent, (negative ? 0x8000 : 0) | c.expectedBiasedExponent);
  }
}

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
  EXPECT_EQ(Real48::FromExtended(Bits(0x8000000000000000ULL, 16383 - 128)).Bytes()[0], 1);
  EXPECT_EQ(Real48::FromExtended(Bits(0xFFFFFFFFFFFFFFFFULL, 16383 - 129)), Real48());  // below 2^-128: 0
  EXPECT_EQ(Stored("1e-40"), Real48());
  EXPECT_EQ(Stored("-1e-40"), Real48());
  EXPECT_EQ(Real48::FromExtended(Bits(0xFFFFFFFFFF000000ULL, 16383 + 126)).Bytes()[0], 255);  // largest
  EXPECT_EQ(Real48::FromExtended(Bits(0x4000000000000000ULL, 0)), Real48());  // subnormal extended
}

TEST(Real48, FailsWithOverflowFromTwoToThe127AndForInfinities) {
  const auto overflow = [](Extended v) { return FailureOf([&] { Real48::FromExtended(v); }); };
  EXPECT_EQ(overflow(Bits(0x8000000000000000ULL, 16383 + 127)), kFloatingPointOverflow);
  EXPECT_EQ(overflow(Bits(0xFFFFFFFFFF800000ULL, 16383 + 126)),
            kFloatingPointOverflow);  // rounds up to 2^127
  EXPECT_EQ(overflow(Bits(0xFFFFFFFFFF7FFFFFULL, 16383 + 126)), "no failure");
  EXPECT_EQ(overflow(test::Exact("1e39")), kFloatingPointOverflow);
  EXPECT_EQ(overflow(-test::Exact("1e39")), kFloatingPointOverflow);
  EXPECT_EQ(overflow(Extended::Infinity()), kFloatingPointOverflow);
}

// The store and the way back, read plainly off the layout: 40 bits kept by the first dropped bit, the
// exponent rebased from 16383 to 129.
std::string ReferenceStore(Extended80 bits) {
  if (IsNonFinite(bits)) return kFloatingPointOverflow;
  int exponent = BiasedExponent(bits) - 16383;
  if (BiasedExponent(bits) == 0 || exponent < -128) return "0";
  std::uint64_t kept = (bits.significand >> 24) + ((bits.significand >> 23) & 1);
  if (kept == (std::uint64_t{1} << 40)) {
    kept >>= 1;
    ++exponent;
  }
  if (exponent >= 127) return kFloatingPointOverflow;
  return std::to_string(exponent + 129) + ":" + std::to_string(kept) + (SignBit(bits) ? "-" : "+");
}

std::string StoreOutcome(Extended80 bits) {
  try {
    const Real48 stored = Real48::FromExtended(Extended::FromBits(bits));
    const Extended80 back = stored.ToExtended().Bits();
    if (IsZero(back)) return "0";
    EXPECT_EQ(back.significand & 0xFFFFFF, 0u);
    return std::to_string(BiasedExponent(back) - 16383 + 129) + ":" + std::to_string(back.significand >> 24) +
           (SignBit(back) ? "-" : "+");
  } catch (const Failure& failure) {
    return failure.what();
  }
}

TEST(Real48, StoresAndConvertsBackAsTheLayoutSaysForRandomValuesFromAFixedSeed) {
  std::mt19937_64 random(48);
  int mismatches = 0;
  for (int i = 0; i < 200'000 && mismatches < 10; ++i) {
    std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    if (i % 3 == 0) significand = (significand & ~0xFFFFFFULL) | (random() % 2 == 0 ? 0x800000 : 0x7FFFFF);
    if (i % 17 == 0) significand |= 0xFFFFFFFFFF000000ULL;
    int biased = 16383 - 140 + static_cast<int>(random() % 280);
    if (i % 101 == 0) biased = static_cast<int>(random() % 0x8000);
    if (biased == 0) significand >>= 1;
    const Extended80 bits{significand, static_cast<std::uint16_t>((random() % 2 == 0 ? 0x8000 : 0) | biased)};
    const std::string outcome = StoreOutcome(bits);
    if (outcome != ReferenceStore(bits)) {
      ++mismatches;
      ADD_FAILURE() << std::hex << bits.signExponent << ":" << bits.significand << std::dec << ": " << outcome
                    << ", reference " << ReferenceStore(bits);
    }
  }
}

}  // namespace
}  // namespace quelvar
