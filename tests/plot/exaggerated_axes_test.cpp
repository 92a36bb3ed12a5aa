/*
 * Tests axes drawn at a chosen vertical exaggeration, the ratio of the elevation scale to the
 * distance scale with both in metres. NiceExaggerationAtMost rounds a ratio down to a nice one,
 * FittingExaggeration picks the nice one for a profile, and MakeExaggeratedAxes builds axes that
 * hold it. The results are measured with VerticalExaggeration and compared with the axes of
 * MakePlotAxes, which choose their scales freely.
 */
#include "plot/exaggerated_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/core/case_name.h"

namespace quelvar {
namespace {

struct NiceCase {
  const char* name;
  double exaggeration;
  double nice;
};

class NiceExaggeration : public ::testing::TestWithParam<NiceCase> {};

TEST_P(NiceExaggeration, RoundsDownToOneTwoOrFiveTimesAPowerOfTen) {
  EXPECT_DOUBLE_EQ(NiceExaggerationAtMost(GetParam().exaggeration), GetParam().nice);
}

// A value a hair below a nice number counts as that number, so 99.99999999999 gives 100 and not
// 50, while 1.999 is far enough off to give 1. Zero, negative, infinite and NaN input have no such
// number below them to use and fall back to 1.
INSTANTIATE_TEST_SUITE_P(Exaggerations, NiceExaggeration,
                         ::testing::Values(NiceCase{"one", 1, 1}, NiceCase{"just_below_two", 1.999, 1},
                                           NiceCase{"two", 2, 2}, NiceCase{"below_five", 4.9, 2},
                                           NiceCase{"below_ten", 9.99, 5}, NiceCase{"ten", 10, 10},
                                           NiceCase{"rounding_below_a_nice_number", 99.99999999999, 100},
                                           NiceCase{"hundreds", 737, 500}, NiceCase{"thousands", 2345, 2000},
                                           NiceCase{"steep_profiles", 0.7, 0.5},
                                           NiceCase{"very_steep", 0.15, 0.1}, NiceCase{"zero", 0, 1},
                                           NiceCase{"negative", -3, 1},
                                           NiceCase{"infinite", std::numeric_limits<double>::infinity(), 1},
                                           NiceCase{"not_a_number", std::nan(""), 1}),
                         test::CaseName());

struct AxesCase {
  const char* name;
  PlotExtent extent;
  bool metres;
  double exaggeration;
};

class ExaggeratedAxes : public ::testing::TestWithParam<AxesCase> {};

const PlotRect kRect{60, 20, 500, 250};

// Whatever the exaggeration asked for, the picture shows exactly it and the whole profile.
TEST_P(ExaggeratedAxes, KeepTheRatioExactlyAndCoverTheProfile) {
  const AxesCase& c = GetParam();
  const PlotAxes axes = MakeExaggeratedAxes(c.extent, kRect, 80, 36, c.exaggeration, c.metres);
  // Dividing by the ratio asked for makes the tolerance relative, so it is equally strict at 0.5
  // and at 5000.
  EXPECT_NEAR(VerticalExaggeration(axes, c.metres) / c.exaggeration, 1, 1e-12);
  EXPECT_EQ(axes.rect.left, kRect.left);
  EXPECT_EQ(axes.rect.width, kRect.width);
  EXPECT_LE(axes.x.first, c.extent.xMin);
  EXPECT_GE(axes.x.last, c.extent.xMax);
  EXPECT_LE(axes.h.first, c.extent.hMin);
  EXPECT_GE(axes.h.last, c.extent.hMax);
  ASSERT_GE(axes.h.values.size(), 2u);
  // Ticks are only required to lie within the elevation axis, not to mark its ends, since a fixed
  // ratio can leave those at values that are not round.
  for (const double v : axes.h.values) {
    EXPECT_GE(v, axes.h.first);
    EXPECT_LE(v, axes.h.last);
  }
  for (const double v : axes.x.values) EXPECT_LE(v, axes.x.last);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ExaggeratedAxes,
    ::testing::Values(
        // Elevations lengthened: a flat lowland river at a modest exaggeration.
        AxesCase{"lowland_river_km_at_200", {0, 46.66, 12.445, 55.326}, false, 200},
        // Distances lengthened: the profile would not fit the height at this exaggeration.
        AxesCase{"lowland_river_km_at_5000", {0, 46.66, 12.445, 55.326}, false, 5000},
        AxesCase{"mountain_stream_m_at_2", {0, 3805, 1200, 1713}, true, 2},
        AxesCase{"mountain_stream_m_at_half", {0, 3805, 1200, 1713}, true, 0.5},
        AxesCase{"flat_profile", {0, 3.2, 100, 100}, false, 100}),
    test::CaseName());

TEST(FittingExaggeration, IsTheLargestNiceOneThatStillShowsTheWholeProfile) {
  const PlotExtent lowland{0, 46.66, 12.445, 55.326};
  const double fitting = FittingExaggeration(lowland, kRect, 80, 36, false);
  // Rounding leaves a nice number unchanged, so this equality holds only if the result is nice
  // already.
  EXPECT_EQ(fitting, NiceExaggerationAtMost(fitting));
  const PlotAxes natural = MakePlotAxes(lowland, kRect, 80, 36);
  EXPECT_LE(fitting, VerticalExaggeration(natural, false));
  // 2.5 is the widest gap between neighbours, from 2 to 5; the others double. With a natural ratio
  // of 500, the result must be above 200 and at most 500, which leaves 500 alone.
  EXPECT_GT(fitting * 2.5, VerticalExaggeration(natural, false));  // the next nice one would not fit
  // At it, the distances keep their round axis and the elevations take the rest.
  const PlotAxes axes = MakeExaggeratedAxes(lowland, kRect, 80, 36, fitting, false);
  EXPECT_EQ(axes.x.first, natural.x.first);
  EXPECT_EQ(axes.x.last, natural.x.last);
  // The same profile in metres has the same picture.
  const PlotExtent lowlandM{0, 46660, 12.445, 55.326};
  EXPECT_EQ(FittingExaggeration(lowlandM, kRect, 80, 36, true), fitting);
}

}  // namespace
}  // namespace quelvar
