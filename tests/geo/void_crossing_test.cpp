#include <gtest/gtest.h>

#include <geodesic.h>

#include <cmath>

#include "core/failure.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"
#include "tests/geo/profile_fixture.h"

namespace quelvar {
namespace {

using geo::Point;
using test::DemLayout;
using test::FailureOf;

// A void of one cell, narrower than the sample step, met by lines on a projected and a geographic
// DEM: each sample beside it takes a neighbour's value, so only a walk through the cells finds it.
struct VoidCase {
  const char* name;
  bool geographic;
  bool nodataValue;  // the void holds the band's nodata value, else NaN (a band without one)
  std::vector<Point> line;
  double step;
  const char* failure;  // "" when the line must give a profile
};

// 10 m cells of UTM 33N from (500000, 4000000) southwards; 0.001 degree cells from (13 E, 52.2 N).
constexpr int kVoidCol = 60, kVoidRow = 100;
DemLayout Layout(bool geographic, bool nodataValue) {
  DemLayout layout;
  if (geographic) {
    layout.geoTransform = {13.0, 0.001, 0, 52.2, 0, -0.001};
    layout.epsg = 4326;
  }
  layout.type = GDT_Float32;
  if (nodataValue) layout.noData = -32768;  // SRTM's void
  return layout;
}

const VoidCase kVoidCases[] = {
    // Along row 100 at 30 m steps: samples at x 500585 and 500615, the void from 500600 to 500610.
    {"VoidCellBetweenSamples",
     false,
     true,
     {{500405, 3998995}, {501105, 3998995}},
     30,
     "the line crosses cells without data at 195.00 m from its first point (x 500600, y 3998995)"},
    {"NaNCellBetweenSamples",
     false,
     false,
     {{500405, 3998995}, {501105, 3998995}},
     30,
     "the line crosses cells without data at 195.00 m from its first point (x 500600, y 3998995)"},
    // Through the void's north-west corner toward the south-east: into the void there.
    {"ThroughTheCornerIntoTheVoid",
     false,
     true,
     {{500580, 3999020}, {500620, 3998980}},
     30,
     "the line crosses cells without data at 28.28 m from its first point (x 500600, y 3999000)"},
    // Through its south-west corner toward the north-west: it touches the void at that point only.
    {"GrazingTheCorner", false, true, {{500620, 3998970}, {500580, 3999010}}, 30, ""},
    // Northwards along 13.0605 E, the void from 52.099 to 52.1 N, samples 500 m apart.
    {"GeographicVoidBetweenSamples", true, true, {{13.0605, 52.05}, {13.0605, 52.15}}, 500, "geodesic"},
    {"GeographicLineBesideTheVoid", true, true, {{13.0615, 52.05}, {13.0615, 52.15}}, 500, ""},
};

class VoidCrossing : public test::ProfileFixture, public ::testing::WithParamInterface<VoidCase> {};

TEST_P(VoidCrossing, LineEnteringAVoidCellFailsWhereItEntersIt) {
  const VoidCase& c = GetParam();
  const DemLayout layout = Layout(c.geographic, c.nodataValue);
  Make(layout, [&](Point p) {
    const auto& gt = layout.geoTransform;
    const int col = static_cast<int>(std::floor((p.x - gt[0]) / gt[1]));
    const int row = static_cast<int>(std::floor((p.y - gt[3]) / gt[5]));
    return col == kVoidCol && row == kVoidRow ? std::nan("") : 100 + (p.x - gt[0]) / gt[1] * 0.01;
  });
  geo::ProfileOptions options;
  options.step = c.step;
  std::string expected = c.failure;
  if (expected == "geodesic") {
    // Enters the void at its southern edge, 52.099 N.
    geod_geodesic wgs84{};
    geod_init(&wgs84, 6378137, 1 / 298.257223563);
    double metres = 0;
    geod_inverse(&wgs84, 52.05, 13.0605, 52.099, 13.0605, &metres, nullptr, nullptr);
    char place[64];
    std::snprintf(place, sizeof place, "%.2f", metres);
    expected = std::string("the line crosses cells without data at ") + place +
               " m from its first point (x 13.0605, y 52.099)";
  }
  if (expected.empty()) {
    EXPECT_NO_THROW(Sample(c.line, options));
  } else {
    EXPECT_EQ(FailureOf([&] { Sample(c.line, options); }), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, VoidCrossing, ::testing::ValuesIn(kVoidCases), test::CaseName());

}  // namespace
}  // namespace quelvar
