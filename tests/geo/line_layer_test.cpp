/*
 * Writes small vector data sets, through the test helpers or as raw GPX and GeoJSON text, reads
 * them back through LineLayer and checks what comes out: the features, the layer chosen by
 * default, or the text of the failure. A LineSelection goes into the layer's constructor, and the
 * features are then drawn one at a time until none is left. Joining the parts of a feature into
 * one line is a separate step, tested last on plain coordinates without a file.
 */
#include <gtest/gtest.h>

#include "core/failure.h"
#include "geo/line_layer.h"
#include "geo/line_parts.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"
#include "tests/core/temp_folder.h"
#include "tests/geo/synthetic_data.h"

namespace quelvar {
namespace {

using geo::LineFeature;
using geo::LineLayer;
using geo::LineSelection;
using geo::Point;
using test::FailureOf;

// Moves the layer on to its end, which is why it is taken by a reference that is not const: Next
// returns an empty optional once no feature is left.
std::vector<LineFeature> ReadAll(LineLayer& layer) {
  std::vector<LineFeature> features;
  while (std::optional<LineFeature> feature = layer.Next()) features.push_back(*feature);
  return features;
}

struct FormatCase {
  const char* name;
  const char* driver;
  const char* file;
  const char* layerName;  // as the format names it
  // Asks for a multi-part geometry, which the GPX driver uses for tracks, while its routes are
  // single lines.
  bool multi;
};

class LineFormats : public ::testing::TestWithParam<FormatCase> {
 protected:
  test::TempFolder folder_;
};

// Every format gives back the vertices written, in longitude and latitude (GPX and KML know no
// other system), with the name.
TEST_P(LineFormats, ReadsTheLinesVerticesAndName) {
  const FormatCase& format = GetParam();
  // Eighths of a degree are exact in binary and short in decimal, so formats that store text can
  // give the same doubles back.
  const std::vector<Point> line{{13.25, 52.5}, {13.5, 52.625}, {13.75, 52.5}};
  const std::string path = folder_.Path(format.file);
  test::MakeLines(path, {{{line}, "Alder", format.multi}}, 4326, format.driver, format.layerName);

  LineSelection selection;
  // A GPX file shows both tracks and routes as layers of lines, so the layer is named rather than
  // left to the default choice.
  selection.layer = format.layerName;
  selection.nameField = "name";
  LineLayer layer(path, selection);
  const std::vector<LineFeature> features = ReadAll(layer);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0].name, "Alder");
  EXPECT_EQ(features[0].notLine, "");
  EXPECT_EQ(geo::JoinParts(features[0].parts), line);
  ASSERT_NE(layer.Crs(), nullptr);
  EXPECT_TRUE(layer.Crs()->IsGeographic());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LineFormats,
    ::testing::Values(FormatCase{"GeoPackage", "GPKG", "rivers.gpkg", "rivers", false},
                      FormatCase{"Shapefile", "ESRI Shapefile", "rivers.shp", "rivers", false},
                      FormatCase{"GeoJSON", "GeoJSON", "rivers.geojson", "rivers", false},
                      FormatCase{"GpxTrack", "GPX", "rivers.gpx", "tracks", true},
                      FormatCase{"GpxRoute", "GPX", "route.gpx", "routes", false},
                      FormatCase{"Kml", "KML", "rivers.kml", "rivers", false}),
    test::CaseName());

class LineSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<test::LineShape> lines;
    // Each line runs north at its own x, 10 m from the next, so a feature's x alone tells which
    // one was read: index 7 is at 500070.
    for (int i = 0; i < 50; ++i) {
      const double x = 500000 + 10.0 * i;
      lines.push_back({{{{x, 3998100}, {x, 3999900}}}, "river-" + std::to_string(i)});
    }
    test::MakeLines(path_, lines, 32633, "GPKG");
  }

  // Opens the data set anew for each selection, so no filter carries over from an earlier one, and
  // a failure from opening or from reading reaches FailureOf alike.
  std::vector<LineFeature> Read(const LineSelection& selection) {
    LineLayer layer(path_, selection);
    return ReadAll(layer);
  }

  // Declared before path_, whose initialiser calls it: members are initialised in the order of
  // their declaration.
  test::TempFolder folder_;
  const std::string path_ = folder_.Path("rivers.gpkg");
};

TEST_F(LineSelectionTest, EveryFeatureInTheLayersOrder) {
  LineSelection selection;
  selection.nameField = "name";
  const std::vector<LineFeature> features = Read(selection);
  ASSERT_EQ(features.size(), 50u);
  for (std::size_t i = 0; i < features.size(); ++i) {
    EXPECT_EQ(features[i].fid, static_cast<long long>(i) + 1);  // GeoPackage counts from 1
    EXPECT_EQ(features[i].name, "river-" + std::to_string(i));
    EXPECT_DOUBLE_EQ(features[i].parts.at(0).at(0).x, 500000 + 10.0 * static_cast<double>(i));
  }
}

TEST_F(LineSelectionTest, ByAttributeFilterOrById) {
  LineSelection where;
  where.where = "name IN ('river-7', 'river-30')";
  // The ids lie one above the number in the name, as SetUp counts from 0: river-7 is feature 8 and
  // river-30 is feature 31.
  const std::vector<LineFeature> filtered = Read(where);
  ASSERT_EQ(filtered.size(), 2u);
  EXPECT_EQ(filtered[0].fid, 8);
  EXPECT_EQ(filtered[1].fid, 31);
  EXPECT_EQ(filtered[0].name, "");  // no name field asked for

  LineSelection one;
  one.feature = 12;
  const std::vector<LineFeature> single = Read(one);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].fid, 12);
}

TEST_F(LineSelectionTest, RefusesWhatItCannotSelect) {
  LineSelection missingFeature;
  // One past the last id, as the fifty features have the ids 1 to 50.
  missingFeature.feature = 51;
  EXPECT_EQ(FailureOf([&] { Read(missingFeature); }), "no feature 51");  // after "layer rivers: "
  LineSelection missingLayer;
  missingLayer.layer = "roads";
  EXPECT_EQ(FailureOf([&] { Read(missingLayer); }), "no layer named 'roads' (its layers: rivers)");
  LineSelection missingField;
  missingField.nameField = "gauge";
  EXPECT_EQ(FailureOf([&] { Read(missingField); }), "layer rivers has no field 'gauge' (its fields: name)");
  LineSelection badFilter;
  badFilter.where = "name ==== 3";
  // Only the start of the message is compared: rfind from position 0 cannot match further on.
  EXPECT_EQ(FailureOf([&] { Read(badFilter); }).rfind("the attribute filter 'name ==== 3' is not valid", 0),
            0u);
  EXPECT_EQ(FailureOf([&] {
              LineLayer(folder_.Path("missing.gpkg"), {});
            }).rfind("not a vector data set GDAL can read", 0),
            0u);
}

TEST(LineLayerChoice, OfSeveralLineLayersTheOnlyOneHoldingFeaturesIsChosenAndSaid) {
  const test::TempFolder folder;
  const std::string path = folder.Path("trip.gpx");
  test::MakeLines(path, {{{{{13, 52}, {13.1, 52.1}}}, "", true}}, 4326, "GPX", "tracks");
  // No feature is drawn before asking, so the choice and its wording must be ready as soon as the
  // layer is built.
  const LineLayer layer(path, {});
  EXPECT_EQ(layer.Name(), "tracks");
  EXPECT_EQ(
      layer.Choice(),
      "layer tracks chosen, the only layer of lines holding any (routes is empty); --layer chooses another");
  LineSelection named;
  named.layer = "tracks";
  EXPECT_EQ(LineLayer(path, named).Choice(), "");  // named: no choice made
}

TEST(LineLayerChoice, SeveralLineLayersHoldingFeaturesNeedOneNamed) {
  const test::TempFolder folder;
  // Written as text because one call of MakeLines names a single layer, and here a route and a
  // track are both needed.
  const std::string path = folder.Write("trip.gpx", R"(<?xml version="1.0"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
<rte><rtept lat="52" lon="13"/><rtept lat="52.1" lon="13.1"/></rte>
<trk><trkseg><trkpt lat="52" lon="13"/><trkpt lat="52.1" lon="13.1"/></trkseg></trk>
</gpx>
)");
  EXPECT_EQ(FailureOf([&] { LineLayer(path, {}); }),
            "several layers of lines (routes, tracks): choose one with --layer");
}

TEST(LineLayerGeometry, FeaturesWithoutALineSayWhatTheyHold) {
  const test::TempFolder folder;
  const std::string path = folder.Write("mixed.geojson", R"({"type": "FeatureCollection", "features": [
    {"type": "Feature", "properties": {}, "geometry": {"type": "Point", "coordinates": [1, 2]}},
    {"type": "Feature", "properties": {}, "geometry": null},
    {"type": "Feature", "properties": {}, "geometry": {"type": "MultiLineString",
      "coordinates": [[[0, 0], [1, 0]], [[1, 0], [1, 1]]]}}]})");
  LineLayer layer(path, {});
  const std::vector<LineFeature> features = ReadAll(layer);
  // Features without a line are neither skipped nor refused: they come out in their place, with
  // notLine telling why.
  ASSERT_EQ(features.size(), 3u);
  EXPECT_EQ(features[0].notLine, "a Point");
  EXPECT_EQ(features[1].notLine, "no geometry");
  // The two parts touch at (1, 0) and still come out apart, since the layer leaves joining to
  // JoinParts.
  EXPECT_EQ(features[2].parts.size(), 2u);
}

struct PartsCase {
  const char* name;
  std::vector<std::vector<Point>> parts;
  std::vector<Point> joined;  // empty: refused
  const char* failure;
};

class JoinPartsCases : public ::testing::TestWithParam<PartsCase> {};

TEST_P(JoinPartsCases, PartsJoinEndToStartOrAreRefused) {
  const PartsCase& c = GetParam();
  if (c.joined.empty()) {
    EXPECT_EQ(FailureOf([&] { geo::JoinParts(c.parts); }), c.failure);
  } else {
    EXPECT_EQ(geo::JoinParts(c.parts), c.joined);
  }
}

// A gap of 0.0000001 counts as touching, and the end of the earlier part is the vertex kept. A gap
// of 0.5 is refused, as is a part that would fit only if turned round. The messages number the
// parts from 1. In the last case dropping the repeated vertex leaves one point, hence no length.
INSTANTIATE_TEST_SUITE_P(
    Parts, JoinPartsCases,
    ::testing::Values(
        PartsCase{"OnePart", {{{0, 0}, {1, 0}, {2, 1}}}, {{0, 0}, {1, 0}, {2, 1}}, ""},
        PartsCase{"Touching",
                  {{{0, 0}, {1, 0}}, {{1, 0}, {2, 1}}, {{2, 1}, {3, 3}}},
                  {{0, 0}, {1, 0}, {2, 1}, {3, 3}},
                  ""},
        PartsCase{"TouchingToRounding",
                  {{{500000, 0}, {500001, 0}}, {{500001.0000001, 0}, {500002, 0}}},
                  {{500000, 0}, {500001, 0}, {500002, 0}},
                  ""},
        PartsCase{"RepeatedVerticesDropped", {{{0, 0}, {0, 0}, {1, 0}, {1, 0}}}, {{0, 0}, {1, 0}}, ""},
        PartsCase{"Separated",
                  {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{2.5, 0}, {3, 0}}},
                  {},
                  "part 3 of the line does not start where part 2 ends"},
        PartsCase{"SecondPartReversed",
                  {{{0, 0}, {1, 0}}, {{2, 0}, {1, 0}}},
                  {},
                  "part 2 of the line does not start where part 1 ends"},
        PartsCase{
            "OnePoint", {{{3, 3}, {3, 3}}}, {}, "the line has no length (fewer than two distinct points)"}),
    test::CaseName());

}  // namespace
}  // namespace quelvar
