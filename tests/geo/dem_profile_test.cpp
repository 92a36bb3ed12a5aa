#include <gtest/gtest.h>

#include <cmath>

#include "core/failure.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"
#include "tests/geo/profile_fixture.h"

namespace quelvar {
namespace {

using geo::Point;
using test::DemLayout;
using test::EqualAreaSlope;
using test::FailureOf;

// 200 x 200 cells of 10 m from (500000, 3998000) to (502000, 4000000), UTM 33N.
constexpr double kWest = 500000, kSouth = 3998000;

// A plane rising 4 m/km eastwards and 3 m/km northwards: 5 m/km along (0.8, 0.6).
double Plane(Point p) { return 100 + 0.004 * (p.x - kWest) + 0.003 * (p.y - kSouth); }

class PlaneProfile : public test::ProfileFixture {
 protected:
  void SetUp() override { Make(DemLayout{}, Plane); }
};

TEST_F(PlaneProfile, StraightLineGivesThePlanesGradientAlongIt) {
  // 2000 m along (0.8, 0.6): the plane rises 5 m/km along it.
  const geo::DemProfile profile = Sample({{500100, 3998100}, {501700, 3999300}});
  ASSERT_EQ(profile.nodes.size(), 201u);  // the cell size, 10 m, is the step
  EXPECT_FALSE(profile.reversed);
  EXPECT_DOUBLE_EQ(profile.length, 2000);
  for (std::size_t i = 0; i < profile.nodes.size(); ++i) {
    EXPECT_DOUBLE_EQ(profile.nodes[i].distance, 10.0 * static_cast<double>(i));
    EXPECT_EQ(profile.nodes[i].hundredths, 1000 * static_cast<long long>(i));
  }
  EXPECT_EQ(profile.nodes.back().at, (Point{501700, 3999300}));
  EXPECT_NEAR(static_cast<double>(EqualAreaSlope(profile)), 5.0, 5e-9);
  EXPECT_TRUE(profile.notices.empty());
}

TEST_F(PlaneProfile, BentLineGivesThePlanesGradientAlongBothLegs) {
  // Both legs make the same angle with the gradient (0.8, 0.6): 0.96 * 5 m/km along each.
  const Point bend{500700, 3998900}, end{501636, 3999252};
  const geo::DemProfile profile = Sample({{500100, 3998100}, bend, end});
  EXPECT_DOUBLE_EQ(profile.length, 2000);
  EXPECT_EQ(profile.nodes[100].at, bend);
  EXPECT_NEAR(static_cast<double>(EqualAreaSlope(profile)), 4.8, 4.8e-9);
}

TEST_F(PlaneProfile, ReversedLineStartsAtItsLowerEnd) {
  const geo::DemProfile forward = Sample({{500100, 3998100}, {501700, 3999300}});
  const geo::DemProfile reversed = Sample({{501700, 3999300}, {500100, 3998100}});
  EXPECT_TRUE(reversed.reversed);
  ASSERT_EQ(reversed.nodes.size(), forward.nodes.size());
  for (std::size_t i = 0; i < forward.nodes.size(); ++i) {
    EXPECT_EQ(reversed.nodes[i].hundredths, forward.nodes[i].hundredths);
    EXPECT_NEAR(reversed.nodes[i].elevation, forward.nodes[i].elevation, 1e-9);
    EXPECT_NEAR(reversed.nodes[i].at.x, forward.nodes[i].at.x, 1e-6);
  }
  EXPECT_NEAR(static_cast<double>(EqualAreaSlope(reversed)), 5.0, 5e-9);

  geo::ProfileOptions asDigitised;
  asDigitised.keepDirection = true;
  const geo::DemProfile kept = Sample({{501700, 3999300}, {500100, 3998100}}, asDigitised);
  EXPECT_FALSE(kept.reversed);
  EXPECT_DOUBLE_EQ(kept.nodes.front().elevation, forward.nodes.back().elevation);
  EXPECT_NEAR(static_cast<double>(EqualAreaSlope(kept)), -5.0, 5e-9);
}

TEST_F(PlaneProfile, LastSampleIsTheLinesEndExactly) {
  // 1234.5 m: samples every 10 m up to 1230, then the end; the file holds 1234.50.
  const Point end{500100 + 0.8 * 1234.5, 3998100 + 0.6 * 1234.5};
  const geo::DemProfile profile = Sample({{500100, 3998100}, end});
  ASSERT_EQ(profile.nodes.size(), 125u);
  EXPECT_DOUBLE_EQ(profile.nodes[123].distance, 1230);
  EXPECT_EQ(profile.nodes.back().at, end);
  EXPECT_NEAR(profile.nodes.back().distance, 1234.5, 1e-9);
  EXPECT_EQ(profile.nodes.back().hundredths, 123450);
  EXPECT_NEAR(profile.nodes.back().elevation, Plane(end), 1e-9);
}

struct StepCase {
  const char* name;
  std::optional<double> asked;
  bool metres;
  double taken;
  std::size_t nodes;
  const char* notice;  // "" for none
};

class StepCases : public PlaneProfile, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepCases, StepIsAWholeNumberOfTheFilesUnitAndAtMostAThousandth) {
  geo::ProfileOptions options;
  options.step = GetParam().asked;
  options.metres = GetParam().metres;
  const geo::DemProfile profile = Sample({{500100, 3998100}, {501700, 3999300}}, options);  // 2000 m
  EXPECT_DOUBLE_EQ(profile.step, GetParam().taken);
  EXPECT_EQ(profile.nodes.size(), GetParam().nodes);
  for (std::size_t i = 1; i + 1 < profile.nodes.size(); ++i)
    EXPECT_NEAR(profile.nodes[i].distance - profile.nodes[i - 1].distance, GetParam().taken, 1e-9);
  EXPECT_LE(profile.nodes.back().distance - profile.nodes[profile.nodes.size() - 2].distance,
            GetParam().taken);
  if (*GetParam().notice == '\0') {
    EXPECT_TRUE(profile.notices.empty());
  } else {
    ASSERT_EQ(profile.notices.size(), 1u);
    EXPECT_EQ(profile.notices.front(), GetParam().notice);
  }
  EXPECT_NEAR(static_cast<double>(EqualAreaSlope(profile)), 5.0, 5e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepCases,
    ::testing::Values(
        StepCase{"CellSize", std::nullopt, true, 10, 201, ""}, StepCase{"Asked", 2.5, true, 2.5, 801, ""},
        StepCase{"KilometresHoldTensOfMetres", 10, false, 10, 201, ""},
        StepCase{"RoundedToTheFilesUnit", 25, false, 30, 68,
                 "step 30 m in place of 25 m: the node file holds distances to 0.01 km"},
        StepCase{"GrownToAThousandthOfTheLength", 1, true, 2, 1001,
                 "step 2 m in place of 1 m: the line is 2000 m long and a profile holds at most 1001 nodes"},
        StepCase{"LongerThanTheLine", 5000, true, 2000, 2, ""},
        StepCase{"FarLongerThanTheLine", 1e300, true, 2000, 2, ""}),
    test::CaseName());

TEST_F(PlaneProfile, GrownStepNeverGivesMoreThan1001Nodes) {
  // Lengths around a thousand 0.01 m steps: the step grows by whole 0.01 m.
  for (const double length : {1999.99, 2000.0, 2000.01, 1000.005, 1234.567}) {
    geo::ProfileOptions options;
    options.step = 0.01;
    const geo::DemProfile profile =
        Sample({{500100, 3998100}, {500100 + 0.8 * length, 3998100 + 0.6 * length}}, options);
    EXPECT_LE(profile.nodes.size(), 1001u) << length;
    EXPECT_GE(profile.nodes.size(), 900u) << length;
    EXPECT_LT(profile.nodes[profile.nodes.size() - 2].hundredths, profile.nodes.back().hundredths) << length;
  }
}

TEST_F(PlaneProfile, LineShorterThanTheFilesUnitIsRefused) {
  geo::ProfileOptions kilometres;
  kilometres.metres = false;
  EXPECT_EQ(FailureOf([&] {
              Sample({{500100, 3998100}, {500104, 3998100}}, kilometres);
            }),
            "the line is only 4 m long, shorter than the node file's 0.01 km");
}

// A valley: its floor along x = 501005 (a column of cell centres) rising northwards along a
// parabola through the cell centres, its sides rising 5 m/km. Linear between cell centres in each
// direction, so the bilinear samples are the exact profile.
constexpr double kFloorX = 501005;
double Floor(double y) { return 100 + 2e-6 * (y - kSouth) * (y - kSouth); }
double CentreRowY(int row) { return 4000000 - (row + 0.5) * 10; }
double FloorBetweenCentres(double y) {
  const int row = static_cast<int>(std::floor((4000000 - y) / 10 - 0.5));
  const double above = CentreRowY(row), below = CentreRowY(row + 1);
  return Floor(below) + (Floor(above) - Floor(below)) * (y - below) / (above - below);
}
double Valley(Point p) { return Floor(p.y) + 0.005 * std::abs(p.x - kFloorX); }
double ValleyProfile(Point p) { return FloorBetweenCentres(p.y) + 0.005 * std::abs(p.x - kFloorX); }

class ValleyProfileTest : public test::ProfileFixture {
 protected:
  void SetUp() override { Make(DemLayout{}, Valley); }
};

TEST_F(ValleyProfileTest, SamplesFollowTheExactProfileFromTheLowerEnd) {
  // Digitised downstream, from the north, 3 m off the floor, then across to the east side.
  const std::vector<Point> line{{kFloorX + 3, 3999895}, {kFloorX + 3, 3998205}, {kFloorX + 603, 3998105}};
  const geo::DemProfile profile = Sample(line);
  EXPECT_TRUE(profile.reversed);  // the east side's end lies lower than the valley's head
  EXPECT_NEAR(profile.length, 1690 + std::hypot(600, 100), 1e-9);
  for (const geo::ProfileNode& node : profile.nodes)
    EXPECT_NEAR(node.elevation, ValleyProfile(node.at), 1e-9 * node.elevation) << node.distance;
  EXPECT_EQ(profile.nodes.front().at, line.back());
}

TEST_F(ValleyProfileTest, AcrossTheValleyTheLowestPointIsTheFloor) {
  const geo::DemProfile profile = Sample({{kFloorX - 400, 3999000}, {kFloorX + 600, 3999000}});
  const auto lowest =
      std::min_element(profile.nodes.begin(), profile.nodes.end(),
                       [](const auto& a, const auto& b) { return a.elevation < b.elevation; });
  EXPECT_DOUBLE_EQ(lowest->at.x, kFloorX);
  EXPECT_NEAR(lowest->elevation, Floor(3999000 + 5) + (Floor(3999000 - 5) - Floor(3999000 + 5)) / 2, 1e-9);
  EXPECT_FALSE(profile.reversed);  // the west end lies 1 m lower
}

// Nodata: a hole of one cell beside the line, and a band of nodata across it.
constexpr int kHoleCol = 60, kHoleRow = 100, kBandFrom = 120, kBandTo = 124;
double WithHoles(Point p) {
  const int col = static_cast<int>((p.x - kWest) / 10), row = static_cast<int>((4000000 - p.y) / 10);
  if ((col == kHoleCol && row == kHoleRow) || (col >= kBandFrom && col <= kBandTo)) return std::nan("");
  return Plane(p);
}

class NoDataProfile : public test::ProfileFixture {
 protected:
  void SetUp() override {
    DemLayout layout;
    layout.noData = -9999;
    Make(layout, WithHoles);
  }
};

TEST_F(NoDataProfile, NextToAHoleTheNearestCellIsTaken) {
  // Along y = 3998988 in row 101, 3 m from its centres toward row 100, the hole's row.
  const geo::DemProfile profile = Sample({{500405, 3998988}, {501105, 3998988}});
  int besideHoles = 0;
  for (const geo::ProfileNode& node : profile.nodes) {
    const int col = static_cast<int>((node.at.x - kWest) / 10);
    const double u = (node.at.x - kWest) / 10 - 0.5;
    const bool besideHole = std::floor(u) == kHoleCol || std::floor(u) + 1 == kHoleCol;
    besideHoles += besideHole ? 1 : 0;
    const double expected = besideHole ? Plane(test::CellCentre(layout_, col, kHoleRow + 1)) : Plane(node.at);
    EXPECT_NEAR(node.elevation, expected, 1e-9) << node.distance;
  }
  EXPECT_EQ(besideHoles, 2);  // at x = 500595 and 500605
}

TEST_F(NoDataProfile, RunOfNoDataIsRefusedWhereItStarts) {
  // The band starts at x = 501200, 1095 m from the first point.
  EXPECT_EQ(FailureOf([&] {
              Sample({{500105, 3998505}, {501905, 3998505}});
            }),
            "the line crosses cells without data at 1095.00 m from its first point (x 501200, y 3998505)");
  // Digitised the other way, the place is measured from that end.
  EXPECT_EQ(FailureOf([&] {
              Sample({{501905, 3998505}, {500105, 3998505}});
            }),
            "the line crosses cells without data at 655.00 m from its first point (x 501250, y 3998505)");
}

TEST_F(PlaneProfile, LinePartlyOutsideIsRefusedWhereItLeaves) {
  EXPECT_EQ(FailureOf([&] {
              Sample({{501500, 3999000}, {502300, 3999600}});
            }),
            "the line runs outside the DEM at 625.00 m from its first point (x 502000, y 3999375)");
  EXPECT_EQ(FailureOf([&] {
              Sample({{502300, 3999600}, {501500, 3999000}});
            }),
            "the line runs outside the DEM at 0.00 m from its first point (x 502300, y 3999600)");
}

TEST_F(PlaneProfile, BendOutsideBetweenSamplesIsFound) {
  geo::ProfileOptions options;
  options.step = 1000;  // samples at the two ends only, both inside
  EXPECT_EQ(FailureOf([&] {
              Sample({{501900, 3999000}, {502100, 3999100}, {501900, 3999200}}, options);
            }),
            "the line runs outside the DEM at 111.80 m from its first point (x 502000, y 3999050)");
}

}  // namespace
}  // namespace quelvar
