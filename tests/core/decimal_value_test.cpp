#include "core/decimal_value.h"

#include <gtest/gtest.h>

namespace quelvar {
namespace {

struct PairCase {
  const char* a;
  const char* b;
  bool same;
};

class DecimalValueCases : public ::testing::TestWithParam<PairCase> {};

TEST_P(DecimalValueCases, ComparesTheWrittenNumbersExactly) {
  const PairCase& c = GetParam();
  EXPECT_EQ(SameDecimalValue(c.a, c.b), c.same) << c.a << " vs " << c.b;
  EXPECT_EQ(SameDecimalValue(c.b, c.a), c.same) << c.b << " vs " << c.a;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalValueCases,
    ::testing::Values(PairCase{"1.5", "    1.50", true}, PairCase{"1.5e2", "  150.00", true},
                      PairCase{".5", "0.50", true}, PairCase{"5.", "5.00", true},
                      PairCase{"+2", "2.000", true}, PairCase{"-0", "    0.00", true},
                      PairCase{"0e7", "-0.000", true}, PairCase{"00120", "120.00", true},
                      PairCase{"1234.5e-3", "1.2345", true}, PairCase{"0.135", "    0.13", false},
                      PairCase{"100.0015", " 100.002", false}, PairCase{"-1.5", "1.50", false},
                      PairCase{"1e-400", "0.00", false}, PairCase{"12,5", "12,5", false},
                      PairCase{"1e", "1e", false}, PairCase{"-", "-", false}));

}  // namespace
}  // namespace quelvar
