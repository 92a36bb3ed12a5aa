/*
 * Checks that SameDecimalValue compares two number texts by the value written, not by their
 * spelling or by a rounded double. One parameterized test runs over a table of pairs and asks for
 * the answer in both orders.
 */
#include "core/decimal_value.h"

#include <gtest/gtest.h>

#include "tests/core/case_name.h"

namespace quelvar {
namespace {

struct PairCase {
  const char* name;
  const char* a;
  const char* b;
  // False even for two identical texts when they are malformed: "12,5" does not match "12,5",
  // because neither has a value.
  bool same;
};

class DecimalValueCases : public ::testing::TestWithParam<PairCase> {};

TEST_P(DecimalValueCases, ComparesTheWrittenNumbersExactly) {
  const PairCase& c = GetParam();
  EXPECT_EQ(SameDecimalValue(c.a, c.b), c.same) << c.a << " vs " << c.b;
  EXPECT_EQ(SameDecimalValue(c.b, c.a), c.same) << c.b << " vs " << c.a;
}

// Leading blanks, extra zeros, a plus sign and the use of an exponent make no difference:
// 1234.5e-3 moves the point three places and equals 1.2345. A text rounded to fewer digits does
// differ, as 0.135 from 0.13, and so does 1e-400 from 0.00, though a double would turn it into 0.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalValueCases,
                         ::testing::Values(PairCase{"trailing_zero_and_leading_blanks", "1.5", "    1.50",
                                                    true},
                                           PairCase{"exponent", "1.5e2", "  150.00", true},
                                           PairCase{"no_integer_digits", ".5", "0.50", true},
                                           PairCase{"no_fraction_digits", "5.", "5.00", true},
                                           PairCase{"plus_sign", "+2", "2.000", true},
                                           PairCase{"negative_zero", "-0", "    0.00", true},
                                           PairCase{"zeros_with_exponent_and_sign", "0e7", "-0.000", true},
                                           PairCase{"leading_zeros", "00120", "120.00", true},
                                           PairCase{"negative_exponent", "1234.5e-3", "1.2345", true},
                                           PairCase{"rounded_down_text_differs", "0.135", "    0.13", false},
                                           PairCase{"rounded_up_text_differs", "100.0015", " 100.002", false},
                                           PairCase{"sign_differs", "-1.5", "1.50", false},
                                           PairCase{"tiny_is_not_zero", "1e-400", "0.00", false},
                                           PairCase{"malformed_comma_is_no_value", "12,5", "12,5", false},
                                           PairCase{"malformed_exponent_is_no_value", "1e", "1e", false},
                                           PairCase{"lone_minus_is_no_value", "-", "-", false}),
                         test::CaseName());

}  // namespace
}  // namespace quelvar
