#include "plot/plot_extent.h"

#include <gtest/gtest.h>

namespace quelvar {
namespace {

void ExpectExtent(const std::optional<PlotExtent>& extent, PlotExtent expected) {
  ASSERT_TRUE(extent.has_value());
  EXPECT_DOUBLE_EQ(extent->xMin, expected.xMin);
  EXPECT_DOUBLE_EQ(extent->xMax, expected.xMax);
  EXPECT_DOUBLE_EQ(extent->hMin, expected.hMin);
  EXPECT_DOUBLE_EQ(extent->hMax, expected.hMax);
}

TEST(PlotExtent, IsNothingWithoutNodes) { EXPECT_FALSE(ExtentOf(MakeProfilePlot({}, std::nullopt, false))); }

TEST(PlotExtent, CoversTheNodesInAnyOrder) {
  // Distances that do not increase: the last node is neither the farthest nor the highest.
  const ProfilePlot plot = MakeProfilePlot({{1, 100}, {4, 120}, {3, 90}}, std::nullopt, false);
  ExpectExtent(ExtentOf(plot), {1, 4, 90, 120});
}

TEST(PlotExtent, TakesTheLineFromDistanceZero) {
  // The profile starts at 2 and rises; the line falls from 100 at 0 to 100 - 5 * 14.16 at 5.
  const ProfilePlot plot = MakeProfilePlot({{2, 100}, {3, 110}, {5, 108}}, -14.16, false);
  ASSERT_TRUE(plot.line.has_value());
  ExpectExtent(ExtentOf(plot), {0, 5, 100 - 5 * 14.16, 110});
}

TEST(PlotExtent, TakesTheLineAboveTheNodes) {
  // A profile that dips below its first node's elevation: the line ends above every node.
  const ProfilePlot plot = MakeProfilePlot({{0, 100}, {1, 90}, {2, 130}}, 10.0, false);
  ExpectExtent(ExtentOf(plot), {0, 2, 90, 130});
  const ProfilePlot high = MakeProfilePlot({{0, 100}, {1, 90}, {2, 101}}, 10.0, false);
  ExpectExtent(ExtentOf(high), {0, 2, 90, 120});
}

}  // namespace
}  // namespace quelvar
