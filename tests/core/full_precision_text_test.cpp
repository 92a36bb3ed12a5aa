/*
 * Checks the decimal text of 80-bit extended values in two ways. A table pairs chosen values with
 * their texts, mostly where rounding, the switch to exponent form or a special value matters.
 * Where QUELVAR_HAVE_X87 is defined, 20,000 pseudo-random bit patterns are also compared with what
 * snprintf prints for the same bits.
 */
#include "core/full_precision_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"

namespace quelvar {
namespace {

// The value is significand × 2^(biasedExponent − 16383 − 63), so 0x8000000000000000 with 16383 −
// 56 is exactly 2^-56. The exponent must fit in 15 bits, or it would run into the sign bit.
Extended Bits(std::uint64_t significand, int biasedExponent, bool negative = false) {
  return Extended::FromBits(
      {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent)});
}
// The division is done in Extended, so the quotient carries that format's own rounding error: 1/3
// ends in 342, not 333.
Extended Ratio(int a, int b) { return Extended::FromInt(a) / Extended::FromInt(b); }

struct TextCase {
  const char* name;
  Extended value;
  const char* text;
};

class FullPrecisionTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(FullPrecisionTextCases, WritesTwentyOneSignificantDigitsWithoutTrailingZeros) {
  EXPECT_EQ(FullPrecisionText(GetParam().value), GetParam().text);
}

// Fixed form holds from 0.0001 up to, but not including, 1e21; 2^69 still shows all its 21 digits.
// In rounding_carries the nines round up to a new leading digit, which raises the exponent from
// 122 to 123.
INSTANTIATE_TEST_SUITE_P(
    Values, FullPrecisionTextCases,
    ::testing::Values(
        TextCase{"binary_fraction_exactly", test::StoredValue("652.1875"), "652.1875"},
        TextCase{"stored_decimal_shows_its_binary_value", test::StoredValue("3.2"), "3.20000000000072759576"},
        TextCase{"thousandth_below_0_001", Ratio(1, 1000), "0.000999999999999999999958"},
        TextCase{"third", Ratio(1, 3), "0.333333333333333333342"},
        TextCase{"whole_number", Extended::FromInt(12187500), "12187500"},
        TextCase{"negative_small_in_exponent_form", -Bits(0x8000000000000000ULL, 16383 - 56),
                 "-1.38777878078144567553e-17"},
        TextCase{"fixed_down_to_a_ten_thousandth", Ratio(1, 10000), "0.000100000000000000000001"},
        TextCase{"exponent_form_from_1e21", test::Exact("1e21"), "1e+21"},
        TextCase{"fixed_below_1e21", Bits(0x8000000000000000ULL, 16383 + 69), "590295810358705651712"},
        TextCase{"tie_at_the_last_digit_to_even",
                 Extended::FromInt(1) + Bits(0x8000000000000000ULL, 16383 - 21),
                 "1.00000047683715820312"},  // 1.000000476837158203125 exactly
        TextCase{"rounding_carries", Bits(0xC1A12D2FC3978937ULL, 16383 + 408),
                 "1e+123"},  // just below 10^123
        TextCase{"just_below_one", Extended::FromInt(1) - Bits(0x8000000000000000ULL, 16383 - 64),
                 "0.999999999999999999946"},
        TextCase{"largest", Bits(0xFFFFFFFFFFFFFFFFULL, 0x7FFE), "1.18973149535723176502e+4932"},
        TextCase{"smallest_subnormal", Bits(1, 0), "3.64519953188247460253e-4951"},
        TextCase{"zero", Extended(), "0"}, TextCase{"negative_zero", -Extended(), "-0"},
        TextCase{"infinity", -Extended::Infinity(), "-inf"}),
    test::CaseName());

#ifdef QUELVAR_HAVE_X87
// The C library's own conversion of the x87 value is the independent reference.
TEST(FullPrecisionText, AgreesWithTheCLibrarysLongDoubleConversion) {
  std::mt19937_64 random(20240611);
  for (int n = 0; n < 20000; ++n) {
    const int biased = static_cast<int>(random() % 0x7FFF);  // every finite exponent, subnormals included
    // The random shift varies the significand's length, so small subnormals turn up too.
    std::uint64_t significand = random() >> (random() % 64);
    // The format stores the leading bit explicitly, and a nonzero exponent without it is no valid
    // number.
    if (biased != 0) significand |= 0x8000000000000000ULL;
    const Extended value = Bits(significand, biased, random() % 2 == 1);
    long double x = 0;
    const Extended80 bits = value.Bits();
    std::memcpy(&x, &bits.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &bits.signExponent, 2);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.21Lg", x);
    ASSERT_EQ(FullPrecisionText(value), expected) << std::hex << significand << " " << biased;
  }
}
#endif

}  // namespace
}  // namespace quelvar
