// quelvar-calc --from-dem: node files made along the lines of a layer, computed as given files are.
#include <filesystem>
#include <string>
#include <vector>

#include "core/node_file.h"
#include "core/row_table.h"
#include "tests/cli/calculator_fixture.h"
#include "tests/geo/synthetic_data.h"

namespace quelvar {
namespace {

using geo::Point;
using test::Outcome;

// Runs the calculator over lines laid on a synthetic DEM and checks the node files, results,
// summary records and messages it gives. The fixture makes the DEM for each test; a helper then
// writes the test's lines to rivers.gpkg, puts the common arguments first and runs the command.
// The DEM is a plane, so the slope along a straight line is known beforehand and the expected
// figures can be written out exactly. Tests that run the command more than once on the same lines
// call it directly once the layer is made.
const std::string kPerMille = "\xE2\x80\xB0";

// 10 m cells from (500000, 3998000) to (502000, 4000000), UTM 33N; the plane rises 3 m/km northwards.
double Plane(Point p) { return 100 + 0.004 * (p.x - 500000) + 0.003 * (p.y - 3998000); }

// A line of 1800 m northwards at x: 3 m/km along it.
test::LineShape Northwards(double x, const std::string& name) {
  // Runs from the south, the low end. With x fixed, the plane's eastward rise adds nothing to the
  // slope but sets the elevation the line starts at.
  return {{{{x, 3998105}, {x, 3999905}}}, name};
}

class FromDem : public test::CalculatorTest {
 protected:
  FromDem() { test::MakeDem("dem.tif", test::DemLayout{}, Plane); }

  static Outcome FromLines(const std::vector<test::LineShape>& lines, std::vector<std::string> args) {
    test::MakeLines("rivers.gpkg", lines, 32633, "GPKG");
    args.insert(args.begin(), {"--from-dem", "dem.tif", "--line", "rivers.gpkg"});
    return Calc(args);
  }
};

TEST_F(FromDem, EveryLineOfALayerBecomesANodeFileAndItsResult) {
  std::vector<test::LineShape> lines;
  std::string expected;
  for (int i = 0; i < 50; ++i) {
    // The last line lies at x = 500105 + 30 * 49 = 501575, still inside the DEM, whose east edge
    // is at 502000. The space in each name comes back as an underscore in the file's name.
    lines.push_back(Northwards(500105 + 30.0 * i, "river " + std::to_string(i)));
    expected += "profiles/river_" + std::to_string(i) + ".txt\t 1.800(km)\t3.0000(" + kPerMille + ")\n";
  }
  const Outcome run = FromLines(lines, {"--name", "name", "--out", "profiles"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, expected);

  // An ordinary node file, in metres: 181 nodes 10 m apart, as the grid shows them.
  ProfileStore store;
  RowTable rows;
  LoadNodeFile("profiles/river_49.txt", store, rows);
  EXPECT_EQ(store.NodeCount, 181);
  // Cells are read as column, then node, both counted from 1, and come padded to eight characters.
  EXPECT_EQ(rows.Cell(1, 2), "   10.00");
  EXPECT_EQ(rows.Cell(2, 1), " 106.615");  // 100 + 0.004 * 1575 + 0.003 * 105
  EXPECT_EQ(rows.Cell(1, 181), " 1800.00");
}

TEST_F(FromDem, SummaryHasOneRecordPerLineNamedAfterItsFile) {
  const Outcome run =
      FromLines({Northwards(500105, "a"), Northwards(500165, "b")}, {"--summary", "--feature", "2"});
  EXPECT_EQ(run.status, 0);
  // Feature 2 lies at x = 500165, so it starts at 100 + 0.004 * 165 + 0.003 * 105 = 100.975 and
  // ends 1800 m on, 5.4 m higher, at 106.375.
  EXPECT_EQ(run.out,
            "file,nodes,first distance (m),last distance (m),H first (m),H min (m),H max (m),length,slope,"
            "end-to-end slope (" +
                kPerMille + "),10-85 slope (" + kPerMille +
                "),warnings,failure\r\n"
                "rivers-2.txt,181,0.00,1800.00,100.975,100.975,106.375, 1.800(km),3.0000(" +
                kPerMille + "),3.0000,3.0000,,\r\n");
}

struct DirectionCase {
  const char* name;
  std::vector<std::string> args;
  bool downstream;  // digitised from the top
  std::string result;
};

class Directions : public FromDem, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(Directions, TheProfileStartsAtTheLowerEndUnlessKept) {
  const DirectionCase& c = GetParam();
  test::LineShape line = Northwards(500105, "");
  // The reversed line starts at its top. By default the profile is turned to start at the low end
  // and the slope stays 3; with --keep-direction the same line gives -3.
  if (c.downstream) std::reverse(line.parts[0].begin(), line.parts[0].end());
  const Outcome run = FromLines({line}, c.args);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "rivers-1.txt\t" + c.result + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Directions,
    ::testing::Values(
        DirectionCase{"upstream", {}, false, " 1.800(km)\t3.0000(" + kPerMille + ")"},
        DirectionCase{"downstream", {}, true, " 1.800(km)\t3.0000(" + kPerMille + ")"},
        DirectionCase{
            "downstream_kept", {"--keep-direction"}, true, " 1.800(km)\t-3.0000(" + kPerMille + ")"},
        DirectionCase{"in_kilometres", {"--unit", "km"}, false, " 1.800(km)\t3.0000(" + kPerMille + ")"},
        DirectionCase{"coarse_step", {"--step", "450"}, false, " 1.800(km)\t3.0000(" + kPerMille + ")"}),
    test::CaseName());

TEST_F(FromDem, ALineThatFailsIsReportedAndTheOthersAreStillMade) {
  // Feature 1 has parts that meet at y 3999005 and are joined; feature 2 leaves the DEM 100 m on,
  // at x 502000; feature 3 has a gap of 100 m between its parts; feature 4 is sound but has the
  // name feature 1 already took.
  std::vector<test::LineShape> lines{
      {{{{500105, 3998105}, {500105, 3999005}}, {{500105, 3999005}, {500105, 3999905}}},
       "good"},  // two parts
      {{{{501900, 3999000}, {502300, 3999000}}}, "out"},
      {{{{500200, 3998200}, {500200, 3998400}}, {{500200, 3998500}, {500200, 3998900}}}, "apart"},
      Northwards(500205, "good")};
  for (test::LineShape& line : lines) line.multi = true;
  const Outcome run = FromLines(lines, {"--name", "name"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "good.txt\t 1.800(km)\t3.0000(" + kPerMille + ")\n");
  EXPECT_EQ(
      run.err,
      "rivers.gpkg: layer rivers, feature 2: the line runs outside the DEM at 100.00 m from its first point "
      "(x 502000, y 3999000)\n"
      "rivers.gpkg: layer rivers, feature 3: part 2 of the line does not start where part 1 ends\n"
      "rivers.gpkg: layer rivers, feature 4: the node file good.txt is already written for feature 1: name "
      "the files by a field whose values differ\n");
  EXPECT_FALSE(std::filesystem::exists("out.txt"));
}

TEST_F(FromDem, AnExistingNodeFileIsKeptUnlessOverwriteIsGiven) {
  folder_.Write("rivers-1.txt", "0 1\r\n5 2\r\n");
  const Outcome kept = FromLines({Northwards(500105, "")}, {});
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(kept.err,
            "rivers.gpkg: layer rivers, feature 1: the node file rivers-1.txt exists already "
            "(--overwrite replaces it)\n");
  EXPECT_EQ(test::ReadBytes("rivers-1.txt"), "0 1\r\n5 2\r\n");
  const Outcome replaced = Calc({"--from-dem", "dem.tif", "--line", "rivers.gpkg", "--overwrite"});
  EXPECT_EQ(replaced.status, 0);
  EXPECT_EQ(replaced.out, "rivers-1.txt\t 1.800(km)\t3.0000(" + kPerMille + ")\n");
}

TEST_F(FromDem, AGrownStepIsANotice) {
  // At 1 m the 1800 m line would need 1801 nodes. 1001 nodes leave 1000 steps, so the step grows
  // to 1800 / 1000 = 1.8 m.
  const Outcome run = FromLines({Northwards(500105, "")}, {"--step", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "rivers.gpkg: layer rivers, feature 1: notice: step 1.8 m in place of 1 m: the line is 1800 m "
            "long and a profile holds at most 1001 nodes\n");
  EXPECT_EQ(run.out, "rivers-1.txt\t 1.800(km)\t3.0000(" + kPerMille + ")\n");
}

TEST_F(FromDem, WhatCannotBeReadFailsBeforeAnyLine) {
  test::MakeLines("rivers.gpkg", {Northwards(500105, "")}, 32633, "GPKG");
  const Outcome noDem = Calc({"--from-dem", "missing.tif", "--line", "rivers.gpkg", "--summary"});
  EXPECT_EQ(noDem.status, 1);
  // Just the start is compared, as GDAL's own words follow it.
  EXPECT_EQ(noDem.err.rfind("missing.tif: not a raster GDAL can read: ", 0), 0u);
  // The summary still gives the DEM a record: its name, then empty fields up to the failure.
  EXPECT_NE(noDem.out.find("\r\nmissing.tif,,,,,,,,,,,,"), std::string::npos);

  const Outcome noneSelected =
      Calc({"--from-dem", "dem.tif", "--line", "rivers.gpkg", "--where", "name = 'x'"});
  EXPECT_EQ(noneSelected.status, 1);
  EXPECT_EQ(noneSelected.err, "rivers.gpkg: layer rivers: no feature of the layer is selected\n");

  const Outcome noFeature = Calc({"--from-dem", "dem.tif", "--line", "rivers.gpkg", "--feature", "9"});
  EXPECT_EQ(noFeature.status, 1);
  EXPECT_EQ(noFeature.err, "rivers.gpkg: layer rivers: no feature 9\n");
}

}  // namespace
}  // namespace quelvar
