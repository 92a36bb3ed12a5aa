#include "plot/profile_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/node_file.h"
#include "tests/core/case_name.h"
#include "tests/core/memory_grid.h"

namespace quelvar {
namespace {

struct EqualAreasCase {
  const char* name;
  bool metres;
  double scale;  // distance units per kilometre
};

class EqualAreas : public ::testing::TestWithParam<EqualAreasCase> {};

// J = [S - 2 H0 L] / L^2 is the slope whose line through (0, H0) leaves equal areas on both sides.
TEST_P(EqualAreas, ForTheSlopeOfTheMethod) {
  const EqualAreasCase& c = GetParam();
  const std::vector<PlotPoint> nodes{
      {0, 100}, {1.5 * c.scale, 101.75}, {2.0 * c.scale, 101.2}, {3.2 * c.scale, 103.875}};
  double s = 0;
  for (std::size_t i = 1; i < nodes.size(); ++i)
    s += (nodes[i - 1].h + nodes[i].h) * (nodes[i].x - nodes[i - 1].x);
  const double length = nodes.back().x;
  const double slope = (s - 2 * nodes.front().h * length) / (length * length) * (c.metres ? 1000.0 : 1.0);
  const ProfilePlot plot = MakeProfilePlot(nodes, slope, c.metres);
  ASSERT_TRUE(plot.line.has_value());
  EXPECT_EQ(plot.line->h0, 100.0);
  EXPECT_EQ(plot.line->length, length);
  EXPECT_GT(plot.AreaAbove(), 0);
  EXPECT_NEAR(plot.AreaAbove(), plot.AreaBelow(), 1e-9 * plot.AreaAbove());
}

INSTANTIATE_TEST_SUITE_P(DistanceUnits, EqualAreas,
                         ::testing::Values(EqualAreasCase{"km", false, 1.0},
                                           EqualAreasCase{"metres", true, 1000.0}),
                         test::CaseName());

TEST(ProfilePlot, SplitsTheAreasWhereTheProfileCrossesTheLine) {
  // A flat line at 100: the profile crosses it in the middle of each segment.
  const ProfilePlot plot = MakeProfilePlot({{0, 100}, {2, 102}, {4, 98}, {6, 102}}, 0.0, false);
  ASSERT_EQ(plot.areas.size(), 5u);
  EXPECT_TRUE(plot.areas[1].profileAbove);
  EXPECT_FALSE(plot.areas[2].profileAbove);
  EXPECT_EQ(plot.areas[1].outline[1].x, 3.0);  // the crossing, on the line
  EXPECT_EQ(plot.areas[1].outline[1].h, 100.0);
  EXPECT_NEAR(plot.AreaAbove(), 2.0 + 1.0 + 1.0, 1e-12);
  EXPECT_NEAR(plot.AreaBelow(), 1.0 + 1.0, 1e-12);
}

TEST(ProfilePlot, ShowsNoLineBeforeACalculation) {
  const ProfilePlot plot = MakeProfilePlot({{0, 100}, {1, 101}}, std::nullopt, false);
  EXPECT_FALSE(plot.line.has_value());
  EXPECT_TRUE(plot.areas.empty());
  EXPECT_EQ(plot.nodes.size(), 2u);
}

TEST(ProfilePlot, ShadesOnlyWhereTheLineRuns) {
  // The profile starts at distance 2: nothing is shaded before it, and the line still starts at 0.
  const ProfilePlot plot = MakeProfilePlot({{2, 100}, {3, 110}}, -43.3333, false);
  ASSERT_TRUE(plot.line.has_value());
  EXPECT_FALSE(plot.areas.empty());
  for (const ShadedArea& area : plot.areas) {
    for (const PlotPoint& p : area.outline) {
      EXPECT_GE(p.x, 2);
      EXPECT_LE(p.x, 3);
    }
  }
}

// The nodes in use are the ones a load left below NodeCount, not what an earlier, longer load left above.
TEST(PlotNodes, AreTheStoredNodesInUse) {
  ProfileStore store;
  test::MemoryGrid rows(3, kProfileCapacity + 1);
  LoadNodeText("0 90\n1 91\n2 92\n3 93\n4 94\n", store, rows);
  LoadNodeText("0 100\n1.5 101.75\n3.2 103.875\n", store, rows);
  const std::vector<PlotPoint> nodes = PlotNodes(store);
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[1].x, 1.5);
  EXPECT_EQ(nodes[2].h, 103.875);
  // 3.2 as a 6-byte real is a little above the double nearest 3.2.
  EXPECT_EQ(nodes[2].x, ApproximateDouble(store.X[2].ToExtended().Bits()));
  EXPECT_GT(nodes[2].x, 3.2);
  EXPECT_NEAR(nodes[2].x, 3.2, 1e-11);
}

TEST(PlotNodes, AreNoneForAnEmptyStore) { EXPECT_TRUE(PlotNodes(ProfileStore()).empty()); }

}  // namespace
}  // namespace quelvar
