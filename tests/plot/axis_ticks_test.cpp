/*
 * Checks the round tick values that NiceTicks picks for a range, and the number of decimals that
 * TickDecimals gives for a tick step. Tables drive the ordinary cases, while separate tests take a
 * range of no width and a tick that falls on zero. The first tick may lie below the range and the
 * last above it, so that both ends of an axis are round.
 */
#include "plot/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/case_name.h"

namespace quelvar {
namespace {

struct TicksCase {
  const char* name;
  double lo;
  double hi;
  int maxTicks;
  double first;
  double last;
  double step;
};

class RoundTicks : public ::testing::TestWithParam<TicksCase> {};

TEST_P(RoundTicks, CoverTheRange) {
  const TicksCase& c = GetParam();
  const AxisTicks ticks = NiceTicks(c.lo, c.hi, c.maxTicks);
  EXPECT_EQ(ticks.first, c.first);
  EXPECT_NEAR(ticks.last, c.last, 1e-9);
  EXPECT_NEAR(ticks.step, c.step, 1e-12);
  // The limit is a target that may be passed by one: -5 to 3 with 5 asked for runs from -6 to 4 by
  // 2, which is 6 ticks.
  EXPECT_LE(static_cast<int>(ticks.values.size()), c.maxTicks + 1);
  ASSERT_FALSE(ticks.values.empty());
  EXPECT_EQ(ticks.values.front(), ticks.first);
  EXPECT_NEAR(ticks.values.back(), ticks.last, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RoundTicks,
                         ::testing::Values(TicksCase{"lowland_km", 0.0, 46.66, 6, 0.0, 50.0, 10.0},
                                           TicksCase{"elevations", 12.4, 55.3, 6, 10.0, 60.0, 10.0},
                                           TicksCase{"metres", 0.0, 3805.0, 9, 0.0, 4000.0, 500.0},
                                           TicksCase{"small", 100.0, 100.3, 4, 100.0, 100.3, 0.1},
                                           TicksCase{"negative", -5.0, 3.0, 5, -6.0, 4.0, 2.0}),
                         test::CaseName());

// Equal ends would leave an axis of zero length, with nothing to scale by, so the ticks must lie
// strictly on both sides of the value.
TEST(NiceTicks, GiveAFlatRangeAnAxis) {
  const AxisTicks ticks = NiceTicks(100, 100, 5);
  EXPECT_LT(ticks.first, 100);
  EXPECT_GT(ticks.last, 100);
}

TEST(NiceTicks, ShowZeroAsZero) {
  // -0.3 + 3 * 0.1 is not quite 0 in binary: the tick reads 0, not -0.000.
  const AxisTicks ticks = NiceTicks(-0.3, 0.3, 7);
  ASSERT_EQ(ticks.values.size(), 7u);
  EXPECT_EQ(ticks.values[3], 0.0);
  // -0.0 compares equal to 0.0, so the check above would let it through; the sign needs its own
  // test.
  EXPECT_FALSE(std::signbit(ticks.values[3]));
}

struct DecimalsCase {
  const char* name;
  double step;
  int decimals;
};

class TickLabelDecimals : public ::testing::TestWithParam<DecimalsCase> {};

TEST_P(TickLabelDecimals, TellTheTicksApart) {
  EXPECT_EQ(TickDecimals(GetParam().step), GetParam().decimals);
}

// The decimals are those the step itself needs: 0.5 needs one, or the labels of neighbouring ticks
// could round to the same text. 1e-9 would need nine and stops at six.
INSTANTIATE_TEST_SUITE_P(Steps, TickLabelDecimals,
                         ::testing::Values(DecimalsCase{"hundreds", 500, 0}, DecimalsCase{"ones", 1, 0},
                                           DecimalsCase{"halves", 0.5, 1}, DecimalsCase{"fifths", 0.2, 1},
                                           DecimalsCase{"hundredths", 0.01, 2},
                                           DecimalsCase{"at_most_six", 1e-9, 6}),
                         test::CaseName());

}  // namespace
}  // namespace quelvar
