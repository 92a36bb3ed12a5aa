// Profiles over cells without data narrower than the step between samples.
#include <gtest/gtest.h>

#include <cmath>

#include "core/failure.h"
#include "tests/geo/profile_fixture.h"

namespace quelvar {
namespace {

using geo::Point;

// One cell without data (column 60, row 100: x 500600-500610, y 3998990-3999000) in a plane.
double WithVoid(Point p) {
  const int col = static_cast<int>((p.x - 500000) / 10), row = static_cast<int>((4000000 - p.y) / 10);
  return col == 60 && row == 100 ? std::nan("") : 100 + 0.003 * (p.y - 3998000);
}

class VoidProfile : public test::ProfileFixture {
 protected:
  void SetUp() override {
    test::DemLayout layout;
    layout.noData = -9999;
    Make(layout, WithVoid);
  }
  std::string FailureOf(const std::vector<Point>& line, geo::ProfileOptions options) {
    try {
      Sample(line, options);
    } catch (const Failure& failure) {
      return failure.what();
    }
    return "";
  }
};

TEST_F(VoidProfile, ALineThroughAVoidBetweenSamplesFails) {
  // Samples every 30 m from x 500405: 500585 and 500615 take cells 58 and 61, beside the void.
  EXPECT_EQ(FailureOf({{500405, 3998995}, {501105, 3998995}}, {30.0, true, true}),
            "the line crosses cells without data at 195.00 m from its first point (x 500600, y 3998995)");
  // Across it diagonally, the same.
  EXPECT_NE(FailureOf({{500505, 3999095}, {500705, 3998895}}, {50.0, true, true}), "");
}

TEST_F(VoidProfile, ALineBesideAVoidIsMade) {
  EXPECT_EQ(FailureOf({{500405, 3998985}, {501105, 3998985}}, {30.0, true, true}), "");
  EXPECT_EQ(FailureOf({{500405, 3998995}, {500595, 3998995}}, {30.0, true, true}), "");  // ends before it
}

}  // namespace
}  // namespace quelvar
