// TextToReal against a plain reading of its rules kept here: one extended multiply-add per digit,
// then one scaling by the power-of-ten tables. Every text must give the same bits, the same
// well-formedness and the same failure, however TextToReal is made fast.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/number_text.h"
#include "core/pow10_table.h"
#include "tests/core/case_name.h"

namespace quelvar {
namespace {

// Compares characters directly, since std::isdigit is undefined for the negative values that bytes
// such as 0xA1 have where char is signed.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits |k| into a part below 32, a multiple of 32 below 512 and a multiple of 512, and applies
// one table factor for each, rounding each time. For k = 5119 that is 31 + 480 + 4608, the last
// entry used in each table. From 5120 on the result is infinity, even for a zero v, and from -5120
// down it is zero; neither raises a failure.
Extended ReferenceScale(Extended v, long long k) {
  if (k == 0) return v;
  if (k >= 5120) return v < Extended() ? -Extended::Infinity() : Extended::Infinity();
  if (k <= -5120) return Extended();
  const long long m = k < 0 ? -k : k;
  // A negative k divides by the positive power instead of multiplying by an inverse, which would
  // be rounded already and could change the last bit.
  const auto step = [k](Extended x, Extended80 factor) {
    return k < 0 ? x / Extended::FromBits(factor) : x * Extended::FromBits(factor);
  };
  v = step(v, kPow10Units[static_cast<std::size_t>(m % 32)]);
  // The second and third tables start at the first multiple, not at 10^0, so a zero part must be
  // skipped or the index would wrap below zero.
  if ((m / 32) % 16 != 0) v = step(v, kPow10Thirtytwos[static_cast<std::size_t>((m / 32) % 16 - 1)]);
  if (m / 512 != 0) v = step(v, kPow10FiveTwelves[static_cast<std::size_t>(m / 512 - 1)]);
  return v;
}

// Reads blanks, a sign, digits, a fraction and an exponent in one pass, with k gathering the power
// of ten. "12.75e1" gives v = 1275 and k = -2 + 1 = -1. Malformed texts return v as accumulated,
// without scale or sign.
TextValue ReferenceTextToReal(const std::string& text) {
  std::size_t p = 0;
  // Reading past the end gives NUL, which matches no expected character and so ends each loop. A
  // real NUL in the text does the same, but then p is short of the size and the text is malformed.
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  while (at(p) == ' ') ++p;
  bool negative = false;
  if (at(p) == '-' || at(p) == '+') negative = text[p++] == '-';
  if (p == text.size()) return {Extended(), false};
  Extended v;
  long long k = 0;
  const Extended ten = Extended::FromInt(10);
  // Multiplication and addition may each round once v needs more than 64 bits, and the order of
  // these roundings is what TextToReal has to reproduce.
  for (; IsDigit(at(p)); ++p) v = v * ten + Extended::FromInt(text[p] - '0');
  if (at(p) == '.') {
    for (++p; IsDigit(at(p)); ++p) {
      v = v * ten + Extended::FromInt(text[p] - '0');
      --k;
    }
  }
  if (at(p) == 'e' || at(p) == 'E') {
    ++p;
    bool exponentNegative = false;
    if (at(p) == '-' || at(p) == '+') exponentNegative = text[p++] == '-';
    // "1.5e-" ends here as malformed with the value 15.
    if (!IsDigit(at(p))) return {v, false};
    long long x = 0;
    for (; IsDigit(at(p)); ++p) {
      // Stops taking digits once x reaches 10^12, so it cannot overflow, while the remaining
      // digits are still consumed and checked. Such an exponent is far beyond the scale limit
      // anyway.
      if (x < 1'000'000'000'000LL) x = x * 10 + (text[p] - '0');
    }
    k += exponentNegative ? -x : x;
  }
  if (p != text.size()) return {v, false};
  v = ReferenceScale(v, k);
  // The sign comes last, so "-0.000" gives a negative zero, which differs from zero in its bits.
  return {negative ? -v : v, true};
}

// The outcome as one comparable text: the bits and the well-formedness, or the failure.
template <class Convert>
std::string Outcome(Convert convert, const std::string& text) {
  // The conversions throw on overflow, so the message stands in for the bits and failures can be
  // compared like values.
  try {
    const TextValue result = convert(text);
    const Extended80 bits = result.value.Bits();
    return std::to_string(bits.signExponent) + ":" + std::to_string(bits.significand) +
           (result.wellFormed ? "" : " malformed");
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

void ExpectAsTheReference(const std::string& text) {
  EXPECT_EQ(Outcome(TextToReal, text), Outcome(ReferenceTextToReal, text)) << '"' << text << '"';
}

// The text is a std::string because some cases are thousands of characters long and one contains a
// NUL.
struct HardCase {
  const char* name;
  std::string text;
};

class TextToRealHardCases : public ::testing::TestWithParam<HardCase> {};

TEST_P(TextToRealHardCases, GiveTheReferenceBits) { ExpectAsTheReference(GetParam().text); }

// Where a whole-number accumulation of the digits could part from the extended one: around 2^64
// (18446744073709551616), with 19, 20 and more digits, leading zeros, points, exponents and junk.
INSTANTIATE_TEST_SUITE_P(
    Digits, TextToRealHardCases,
    ::testing::Values(
        HardCase{"eighteen_nines", "999999999999999999"}, HardCase{"nineteen_nines", "9999999999999999999"},
        HardCase{"twenty_nines", "99999999999999999999"},
        HardCase{"two_to_64_less_one", "18446744073709551615"}, HardCase{"two_to_64", "18446744073709551616"},
        HardCase{"two_to_64_plus_one_rounds", "18446744073709551617"},
        HardCase{"two_to_64_plus_three", "18446744073709551619"},
        HardCase{"twenty_digits_just_below_two_to_64", "18446744073709551609"},
        HardCase{"twenty_digits_above_two_to_64", "18446744073709551620"},
        HardCase{"twenty_one_digits", "184467440737095516151"},
        HardCase{"twenty_digits_ending_odd", "12345678901234567891"},
        HardCase{"leading_zeros_then_twenty_digits", "000000000000000000000018446744073709551617"},
        HardCase{"point_inside_twenty_digits", "1844674407.3709551617"},
        HardCase{"point_first_twenty_digits", ".18446744073709551617"},
        HardCase{"twenty_digits_and_exponent", "1.8446744073709551617e-3"},
        HardCase{"sixty_four_digits", std::string(32, '7') + "." + std::string(31, '3')},
        HardCase{"sixty_four_nines", std::string(64, '9')},
        HardCase{"trailing_zeros_in_the_fraction", "1.50000000000000000000000"},
        HardCase{"many_fraction_digits", "0.0000000000000000000000000000001234567"},
        HardCase{"thousands_of_digits_overflow", std::string(5000, '9')},
        HardCase{"thousands_of_zeros", std::string(5000, '0') + "1"},
        HardCase{"thousands_of_fraction_digits", "0." + std::string(4000, '0') + "123"},
        HardCase{"overflow_before_the_junk", std::string(5000, '9') + "x"},
        HardCase{"junk_before_the_overflow", "1x" + std::string(5000, '9')}),
    test::CaseName());

// The scale limits are tried on both sides: 1e5119 still goes through the tables and overflows
// there, while 1e5120 becomes infinity at once. The NUL case splits its literal because "\05"
// would be read as one octal escape, and passes the length 4 so that the NUL does not end the
// string.
INSTANTIATE_TEST_SUITE_P(
    ExponentsAndForms, TextToRealHardCases,
    ::testing::Values(HardCase{"largest_scale_below_the_limit", "1e5119"}, HardCase{"scale_limit", "1e5120"},
                      HardCase{"negative_scale_limit", "1e-5120"},
                      HardCase{"fraction_digits_beyond_the_limit", "1." + std::string(5200, '0') + "e5120"},
                      HardCase{"huge_exponent", "1e9999999999999999999999"},
                      HardCase{"huge_negative_exponent", "-1e-9999999999999999999999"},
                      HardCase{"near_the_top", "1.18973149535723176502e4932"},
                      HardCase{"subnormal", "3.6e-4951"}, HardCase{"zero_with_exponent", "0e999999"},
                      HardCase{"negative_zero", "-0.000"}, HardCase{"sign_and_point", "-."},
                      HardCase{"exponent_alone", "E-7"}, HardCase{"blanks_then_sign", "   +12.5e1"},
                      HardCase{"blank_inside", "12 5"}, HardCase{"trailing_blank", "12.5 "},
                      HardCase{"tab_first", "\t12"}, HardCase{"exponent_then_point", "1e5.5"},
                      HardCase{"two_signs", "--1"}, HardCase{"sign_after_digits", "1-"},
                      HardCase{"exponent_sign_alone", "1.5e-"}, HardCase{"exponent_mark_twice", "1ee5"},
                      HardCase{"nul_inside", std::string("12\0"
                                                         "5",
                                                         4)},
                      HardCase{"high_bytes", "12\xA1\xEB"}),
    test::CaseName());

// Random texts from a fixed seed: mostly numbers as profiles write them, many with up to 25 digits
// on either side of the point, exponents up to the scale limit, and one in eight with a stray
// character somewhere.
std::string RandomText(std::mt19937_64& random) {
  // Uses the plain remainder rather than a standard distribution, whose results differ between
  // libraries; a fixed seed thus gives the same texts everywhere. n must not be zero.
  const auto below = [&](std::uint64_t n) { return static_cast<std::size_t>(random() % n); };
  const auto digits = [&](std::size_t count) {
    std::string run;
    const std::size_t style = below(8);
    for (std::size_t i = 0; i < count; ++i) {
      if (style == 0) {
        run += '9';
      } else if (style == 1) {
        run += "18446744073709551615"[i % 20];  // the digits of 2^64 - 1, then random ones
        // The first 19 digits stay those of 2^64 - 1, so the random twentieth decides the side: 0
        // to 5 stays below 2^64, 6 to 9 reaches or passes it.
        if (i >= 19) run.back() = static_cast<char>('0' + below(10));
      } else {
        run += static_cast<char>('0' + below(10));
      }
    }
    return run;
  };
  const auto count = [&] {
    const std::size_t kind = below(10);
    // Six in ten runs have at most 7 digits, three in ten at most 25 and the rest at most 69. Zero
    // is possible, which yields texts such as "." or "e5".
    return kind < 6 ? below(8) : kind < 9 ? below(26) : below(70);
  };
  std::string text;
  if (below(10) == 0) text += std::string(1 + below(2), ' ');
  const std::size_t sign = below(6);
  if (sign == 0) text += '-';
  if (sign == 1) text += '+';
  if (below(6) == 0) text += std::string(below(25), '0');
  text += digits(count());
  if (below(2) == 0) text += '.' + digits(count());
  if (below(6) == 0) {
    text += below(2) == 0 ? 'e' : 'E';
    const std::size_t exponentSign = below(3);
    if (exponentSign == 0) text += '-';
    if (exponentSign == 1) text += '+';
    // Size 0 leaves the exponent mark without digits, a malformed form; 9 to 11 draw up to 5199
    // and so cross the scale limit of 5120.
    const std::size_t size = below(12);
    text += size == 0 ? "" : size < 9 ? std::to_string(below(60)) : std::to_string(below(5200));
  }
  if (below(8) == 0) {
    const char stray = ",.xeE+- \t"[below(9)];
    // The position may equal the size, which appends the character.
    text.insert(below(text.size() + 1), 1, stray);
  }
  return text;
}

TEST(TextToRealReference, AgreesOnRandomTextsFromAFixedSeed) {
  std::mt19937_64 random(20240611);
  int mismatches = 0;
  // Ends after ten mismatches, enough to see a pattern without flooding the log.
  for (int i = 0; i < 200'000 && mismatches < 10; ++i) {
    const std::string text = RandomText(random);
    const std::string fast = Outcome(TextToReal, text);
    const std::string reference = Outcome(ReferenceTextToReal, text);
    if (fast != reference) {
      ++mismatches;
      ADD_FAILURE() << '"' << text << "\": " << fast << ", reference " << reference;
    }
  }
}

}  // namespace
}  // namespace quelvar
