/*
 * Pins down the conversions between decimal texts and extended reals in both directions, with
 * expected values worked out by hand. Reading is checked for the value and for whether the text is
 * well-formed, and the power-of-ten scaling behind it is checked on its own. Formatting is checked
 * for padding, rounding, the change to scientific form and the limits on width. Numbers are
 * compared by their bits, so a wrong last bit or a lost sign of zero fails.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/pow10_table.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"

namespace quelvar {
namespace {

using test::Exact;
using test::FailureOf;
using test::StoredValue;

// Gives an expected value with a single rounding: both integers are exact in the 64-bit
// significand, so just the division rounds.
Extended Ratio(std::int64_t numerator, std::int64_t denominator) {
  return Extended::FromInt(numerator) / Extended::FromInt(denominator);
}

// For a malformed text, value is what the reader had accumulated when it stopped, not zero by
// rule.
struct TextCase {
  const char* name;
  const char* text;
  bool wellFormed;
  Extended value;
};

class TextToRealCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextToRealCases, ReadsTheNumberOrReportsItMalformedWithTheDigitsSoFar) {
  const TextCase& c = GetParam();
  const TextValue result = TextToReal(c.text);
  EXPECT_EQ(result.wellFormed, c.wellFormed) << '"' << c.text << '"';
  // Compared as bits because a plain comparison treats zero and negative zero as equal, and "-e5"
  // must give the negative one.
  EXPECT_EQ(result.value.Bits(), c.value.Bits()) << '"' << c.text << '"';
}

// The fraction is read as whole digits and scaled afterwards: "0.135" becomes 135 / 1000, the same
// single division as in Ratio, so the bits match exactly. An exponent far out of range gives zero
// or infinity here, not a failure.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TextToRealCases,
    ::testing::Values(TextCase{"whole_number", "150", true, Extended::FromInt(150)},
                      TextCase{"exponent", "1.5e2", true, Extended::FromInt(150)},
                      TextCase{"capital_exponent_with_plus", "1.5E+2", true, Extended::FromInt(150)},
                      TextCase{"negative_exponent", "15000e-2", true, Extended::FromInt(150)},
                      TextCase{"leading_blanks_and_minus", "  -12.5", true, Ratio(-25, 2)},
                      TextCase{"plus_sign", "+3", true, Extended::FromInt(3)},
                      TextCase{"no_integer_digits", ".5", true, Ratio(1, 2)},
                      TextCase{"no_fraction_digits", "5.", true, Extended::FromInt(5)},
                      TextCase{"decimal_fraction_rounds_once", "0.135", true, Ratio(135, 1000)},
                      TextCase{"lone_point_is_zero", ".", true, Extended()},
                      TextCase{"exponent_without_digits_is_zero", "e5", true, Extended()},
                      TextCase{"minus_and_exponent_without_digits_is_negative_zero", "-e5", true,
                               -Extended()},
                      TextCase{"exponent_far_below_the_format_is_zero", "1e-6000", true, Extended()},
                      TextCase{"exponent_far_above_the_format_is_infinity", "1e99999999999999999999", true,
                               Extended::Infinity()}),
    test::CaseName());

// The digits so far come back without sign, point or exponent applied: "2.75," gives 275, "-1.5x"
// gives 15 and "1e5x" gives 1. A caller must therefore check wellFormed before using the value.
INSTANTIATE_TEST_SUITE_P(
    Malformed, TextToRealCases,
    ::testing::Values(TextCase{"empty", "", false, Extended()},
                      TextCase{"blanks_only", "   ", false, Extended()},
                      TextCase{"lone_minus", "-", false, Extended()},
                      TextCase{"lone_plus", "+", false, Extended()},
                      TextCase{"exponent_mark_without_digits", "1e", false, Extended::FromInt(1)},
                      TextCase{"exponent_sign_without_digits", "1e+", false, Extended::FromInt(1)},
                      TextCase{"comma_for_a_point", "12,5", false, Extended::FromInt(12)},
                      TextCase{"second_point", "1.2.3", false, Extended::FromInt(12)},
                      TextCase{"trailing_comma", "2.75,", false, Extended::FromInt(275)},
                      TextCase{"trailing_letter", "-1.5x", false, Extended::FromInt(15)},
                      TextCase{"letters_only", "abc", false, Extended()},
                      TextCase{"two_numbers", "1 2", false, Extended::FromInt(1)},
                      TextCase{"blank_after_the_sign", "- 5", false, Extended()},
                      TextCase{"letter_after_the_exponent", "1e5x", false, Extended::FromInt(1)}),
    test::CaseName());

TEST(TextToReal, AccumulatesDigitsInExtendedAndScalesOnce) {
  // 20 digits: the last step v * 10 + d rounds (exact only up to 19 digits).
  EXPECT_EQ(Exact("12345678901234567891").Bits(),
            (Extended::FromInt(1234567890123456789) * Extended::FromInt(10) + Extended::FromInt(1)).Bits());
  EXPECT_EQ(Exact("1e4932").Bits().signExponent, 0x7FFE);  // near the top of the format, no failure
  // 5000 is below the saturation limit of 5120, so the table factors are really multiplied and the
  // overflow is raised. A larger exponent such as 1e6000 would skip them and return infinity.
  EXPECT_EQ(FailureOf([] { TextToReal("1e5000"); }), kFloatingPointOverflow);
  // An exponent field of 0 marks a subnormal; the smallest normal value is about 3.4e-4932.
  EXPECT_EQ(Exact("1e-4940").Bits().signExponent, 0);  // subnormal: underflow is silent
}

TEST(ScalePow10, MultipliesOrDividesByTheTableFactorsAndSaturatesFrom5120) {
  const Extended three = Extended::FromInt(3);
  EXPECT_EQ(ScalePow10(three, 0).Bits(), three.Bits());
  // Small powers are exact, so 3 * 100 must give precisely 300, while the negative power below has
  // to match one division by 1000.
  EXPECT_EQ(ScalePow10(three, 2).Bits(), Extended::FromInt(300).Bits());
  EXPECT_EQ(ScalePow10(three, -3).Bits(), Ratio(3, 1000).Bits());
  EXPECT_EQ(ScalePow10(three, 5120).Bits(), Extended::Infinity().Bits());
  EXPECT_EQ(ScalePow10(three, -5120).Bits(), Extended().Bits());
  // 10^600 = 10^24 * 10^64 * 10^512, one rounding per factor
  const Extended factors = Extended::FromBits(kPow10Units[24]) * Extended::FromBits(kPow10Thirtytwos[1]) *
                           Extended::FromBits(kPow10FiveTwelves[0]);
  // The expected product multiplies in the same order, from the smallest factor to the largest,
  // since another order could round differently.
  EXPECT_EQ(ScalePow10(Extended::FromInt(1), 600).Bits(), factors.Bits());
}

// width is a minimum that pads with blanks on the left, and decimals is the number of digits after
// the point in fixed form.
struct FormatCase {
  const char* name;
  Extended value;
  int width;
  int decimals;
  const char* text;
};

class FormatFixedCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixedCases, ShowsTheValueWithItsDigits) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
}

// Rounding is to nearest with ties upwards: 0.125 is exact in binary and shows as 0.13. A text
// longer than the width is kept whole, so 123456.79 takes 9 characters at width 8. Digits the
// precision cannot give are filled with zeros, and a negative value that rounds to zero keeps its
// minus.
INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatFixedCases,
    ::testing::Values(FormatCase{"padded_to_the_width", Exact("12.5"), 8, 2, "   12.50"},
                      FormatCase{"three_decimals", Exact("100.25"), 8, 3, " 100.250"},
                      FormatCase{"wider_than_the_width", Exact("123456.789"), 8, 2, "123456.79"},
                      FormatCase{"tie_rounds_up", Exact("0.125"), 8, 2, "    0.13"},
                      FormatCase{"rounding_carries_into_a_new_digit", Exact("9.999"), 6, 2, " 10.00"},
                      FormatCase{"negative_rounded_to_zero_keeps_its_sign", Exact("-0.00001"), 8, 3,
                                 "  -0.000"},
                      FormatCase{"whole_number", Exact("3"), 6, 3, " 3.000"},
                      FormatCase{"four_decimals_beyond_the_width", Exact("10"), 6, 4, "10.0000"},
                      FormatCase{"zero", Exact("0"), 8, 2, "    0.00"},
                      FormatCase{"negative", Exact("-12.5"), 8, 2, "  -12.50"},
                      FormatCase{"no_decimals", Exact("7"), 1, 0, "7"},
                      FormatCase{"no_decimals_tie_rounds_up", Exact("99.5"), 4, 0, " 100"},
                      FormatCase{"ten_to_the_20_in_full", Exact("1e20"), 8, 2, "100000000000000000000.00"},
                      FormatCase{"digits_beyond_the_precision_as_zeros", Exact("123456789012345678901234"), 8,
                                 1, "123456789012345678900000.0"},
                      FormatCase{"ten_to_the_36_still_fixed", Exact("1e36"), 8, 2,
                                 "1000000000000000000000000000000000000.00"},
                      FormatCase{"tiny_shows_as_zero", Exact("1e-30"), 6, 4, "0.0000"}),
    test::CaseName());

// These values went through the 6-byte store first, whose shorter significand shifts them
// slightly. 0.135 lands just below the decimal tie and shows as 0.13, not 0.14, so a value's shown
// text depends on whether it was stored.
INSTANTIATE_TEST_SUITE_P(
    Stored, FormatFixedCases,
    ::testing::Values(
        FormatCase{"stored_0_135_lies_below_and_rounds_down", StoredValue("0.135"), 8, 2, "    0.13"},
        FormatCase{"stored_0_155_lies_below_and_rounds_down", StoredValue("0.155"), 8, 2, "    0.15"},
        FormatCase{"stored_100_0015_rounds_up", StoredValue("100.0015"), 8, 3, " 100.002"},
        FormatCase{"metres_in_kilometres", StoredValue("2345.5") * Ratio(1, 1000), 6, 3, " 2.346"},
        FormatCase{"wider_than_the_width", StoredValue("123456.789"), 8, 2, "123456.79"}),
    test::CaseName());

// The scientific form starts at 2^120, about 1.329e36, which is why 1e36 above is still fixed.
// Here the width sets the number of digits and decimals has no effect: width 8 gives one decimal
// and already takes 10 characters, width 12 gives three. At width 30 the digits stop at 18 and
// blanks fill the rest. The first column is kept for the sign.
INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatFixedCases,
    ::testing::Values(
        FormatCase{"beyond_ten_to_the_36", Exact("1.4e36"), 8, 2, " 1.4E+0036"},
        FormatCase{"negative", -Exact("1.4e36"), 8, 2, "-1.4E+0036"},
        FormatCase{"wider_width_shows_more_digits", Exact("1.4e36"), 12, 2, " 1.400E+0036"},
        FormatCase{"two_to_the_120", Exact("1329227995784915872903807060280344576"), 8, 2, " 1.3E+0036"},
        FormatCase{"tens_digit_first_drops_the_last_digit", Exact("1.25e38"), 8, 2, " 1.2E+0038"},
        FormatCase{"rounding_carries", Exact("1.96e37"), 8, 2, " 2.0E+0037"},
        FormatCase{"eighteen_digits_at_most", Exact("1.4e36"), 30, 2, "     1.40000000000000000E+0036"}),
    test::CaseName());

TEST(FormatFixed, CapsTheWidthAt255AndRefusesNonFiniteValues) {
  // A width of 300 is cut to 255, so the padded text is 255 characters long.
  EXPECT_EQ(FormatFixed(Extended::FromInt(1), 300, 2).size(), 255u);
  // Infinity has no digits to show, so it raises a failure instead of giving a text; a caller must
  // expect this after reading an exponent that saturates.
  EXPECT_EQ(FailureOf([] { FormatFixed(Extended::Infinity(), 8, 2); }), kInvalidOperation);
}

}  // namespace
}  // namespace quelvar
