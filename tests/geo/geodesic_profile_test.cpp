#include <gtest/gtest.h>

#include <geodesic.h>

#include <cmath>

#include "geo/crs_transform.h"
#include "geo/line_layer.h"
#include "geo/line_parts.h"
#include "tests/geo/profile_fixture.h"

namespace quelvar {
namespace {

using geo::Point;
using test::DemLayout;

// WGS 84, as EPSG:4326 names it.
struct Wgs84 {
  Wgs84() { geod_init(&g, 6378137, 1 / 298.257223563); }
  double Distance(Point a, Point b) const {
    double metres = 0;
    geod_inverse(&g, a.y, a.x, b.y, b.x, &metres, nullptr, nullptr);
    return metres;
  }
  geod_geodesic g{};
};

// 0.001 degree cells from 13 E to 13.2 E and 52 N to 52.2 N; the plane rises 40 m per degree of
// longitude and 30 m per degree of latitude, linear in the cells' own coordinates.
double Plane(Point p) { return 100 + 40 * (p.x - 13) + 30 * (p.y - 52); }

class GeographicProfile : public test::ProfileFixture {
 protected:
  void SetUp() override {
    DemLayout layout;
    layout.geoTransform = {13.0, 0.001, 0, 52.2, 0, -0.001};
    layout.epsg = 4326;
    Make(layout, Plane);
  }
  const std::vector<Point> line_{{13.01, 52.01}, {13.15, 52.05}, {13.18, 52.19}};
  Wgs84 wgs84_;
};

TEST_F(GeographicProfile, LengthIsTheSumOfTheGeodesicsBetweenTheVertices) {
  ASSERT_TRUE(measure_->IsGeodesic());
  const geo::DemProfile profile = Sample(line_);
  const double expected = wgs84_.Distance(line_[0], line_[1]) + wgs84_.Distance(line_[1], line_[2]);
  EXPECT_NEAR(profile.length, expected, 1e-12 * expected);
  EXPECT_GT(profile.length, 25000);  // degrees taken as metres would give 0.2
}

TEST_F(GeographicProfile, SamplesLieOnTheGeodesicsAtTheirDistances) {
  const geo::DemProfile profile = Sample(line_);
  EXPECT_FALSE(profile.reversed);
  const double first = wgs84_.Distance(line_[0], line_[1]);
  for (const geo::ProfileNode& node : profile.nodes) {
    const bool onFirst = node.distance <= first;
    const Point from = onFirst ? line_[0] : line_[1], to = onFirst ? line_[1] : line_[2];
    const double into = onFirst ? node.distance : node.distance - first;
    const double segment = wgs84_.Distance(from, to);
    EXPECT_NEAR(wgs84_.Distance(from, node.at), into, 1e-6) << node.distance;
    EXPECT_NEAR(wgs84_.Distance(node.at, to), segment - into, 1e-6) << node.distance;
    EXPECT_NEAR(node.elevation, Plane(node.at), 1e-9 * node.elevation) << node.distance;
  }
}

TEST_F(GeographicProfile, DefaultStepIsTheShorterCellSideInMetres) {
  const geo::DemProfile profile = Sample(line_);
  // At 52 N a cell is about 68.6 m wide and 111.3 m high.
  const double across = wgs84_.Distance(line_[0], {line_[0].x + 0.001, line_[0].y});
  EXPECT_NEAR(profile.step, across, 0.005);
  EXPECT_NEAR(profile.nodes[1].distance, profile.step, 1e-9);
}

// A line in longitude and latitude over a UTM DEM: brought into the DEM's system, its length is
// the planar one there. Along the central meridian UTM keeps lengths at the scale 0.9996 exactly.
TEST(ProfileAcrossCoordinateSystems, LineInLongitudeLatitudeOverAUtmDem) {
  const std::string demPath = "/vsimem/utm-equator.tif", linePath = "/vsimem/meridian.geojson";
  DemLayout layout;
  layout.geoTransform = {499000, 10, 0, 2000, 0, -10};  // on 15 E (UTM 33N's meridian), from the equator
  test::MakeDem(demPath, layout, [](Point p) { return 10 + 0.002 * p.y; });
  const Point south{15, 0.001}, north{15, 0.015};
  test::MakeLines(linePath, {{{{south, north}}, "meridian"}}, 4326);

  geo::DemRaster dem(demPath);
  const geo::LineMeasure measure = geo::LineMeasure::ForCrs(dem.Crs());
  geo::LineLayer layer(linePath, {});
  const std::optional<geo::LineFeature> feature = layer.Next();
  ASSERT_TRUE(feature);
  std::vector<Point> line = geo::JoinParts(feature->parts);
  const geo::CrsTransform transform(layer.Crs(), dem.Crs());
  EXPECT_FALSE(transform.IsIdentity());
  transform.Apply(line);
  EXPECT_NEAR(line.front().x, 500000, 1e-6);

  const geo::DemProfile profile = geo::SampleProfile(dem, measure, line, {});
  const double geodesic = Wgs84().Distance(south, north);
  EXPECT_NEAR(profile.length, 0.9996 * geodesic, 1e-9 * geodesic);
  EXPECT_NEAR(profile.nodes.back().elevation, 10 + 0.002 * line.back().y, 1e-9);
  VSIUnlink(demPath.c_str());
  VSIUnlink(linePath.c_str());
}

}  // namespace
}  // namespace quelvar
