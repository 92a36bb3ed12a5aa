#include "plot/plot_axes.h"

#include <gtest/gtest.h>

#include "tests/core/case_name.h"

namespace quelvar {
namespace {

// The lowland river's extent in a plot rectangle of 500 x 250 at (60, 20).
const PlotExtent kLowland{0, 46.66, 12.445, 55.326};
const PlotRect kRect{60, 20, 500, 250};

TEST(PlotAxes, PutTheFirstTicksAtTheLowerLeftAndTheLastAtTheUpperRight) {
  const PlotAxes axes = MakePlotAxes(kLowland, kRect, 80, 36);
  EXPECT_EQ(axes.X(axes.x.first), kRect.left);
  EXPECT_EQ(axes.X(axes.x.last), kRect.Right());
  EXPECT_EQ(axes.Y(axes.h.first), kRect.Bottom());
  EXPECT_EQ(axes.Y(axes.h.last), kRect.top);
  EXPECT_DOUBLE_EQ(axes.X(25), 60 + 500 * 25.0 / 50);
  EXPECT_DOUBLE_EQ(axes.Y(35), 270 - 250 * (35.0 - 10) / 50);  // elevations grow upwards
}

struct TickRoomCase {
  const char* name;
  double xRoom;
  double hRoom;
  double xStep;
  double hStep;
};

class TickRoom : public ::testing::TestWithParam<TickRoomCase> {};

TEST_P(TickRoom, SetsHowManyTicksFit) {
  const TickRoomCase& c = GetParam();
  const PlotAxes axes = MakePlotAxes(kLowland, kRect, c.xRoom, c.hRoom);
  EXPECT_DOUBLE_EQ(axes.x.step, c.xStep);
  EXPECT_DOUBLE_EQ(axes.h.step, c.hStep);
}

INSTANTIATE_TEST_SUITE_P(Rooms, TickRoom,
                         ::testing::Values(
                             // 500 / 80 = 6 distance ticks, 250 / 36 = 6 elevation ticks.
                             TickRoomCase{"window", 80, 36, 10, 10},
                             // More room than the rectangle: still two ticks, one step over all.
                             TickRoomCase{"at_least_two_ticks", 1000, 1000, 50, 50},
                             TickRoomCase{"dense", 10, 5, 1, 1}),
                         test::CaseName());

TEST(VerticalExaggeration, ComparesBothScalesInMetres) {
  // 0 to 50 km over 500: 10 per km, 0.01 per metre; 10 to 60 m over 250: 5 per metre.
  const PlotAxes km = MakePlotAxes(kLowland, kRect, 80, 36);
  EXPECT_DOUBLE_EQ(VerticalExaggeration(km, false), 500);
  // The same picture with its distances in metres: 0 to 50 000 m.
  const PlotAxes m = MakePlotAxes({0, 46660, 12.445, 55.326}, kRect, 80, 36);
  EXPECT_DOUBLE_EQ(VerticalExaggeration(m, true), 500);
}

}  // namespace
}  // namespace quelvar
