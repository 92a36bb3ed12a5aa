// The unit of a node file travels in its side file: written by --from-dem and --import, followed by
// the calculator's default --unit.
#include <filesystem>
#include <string>
#include <vector>

#include "core/profile_origin.h"
#include "core/report_document.h"
#include "tests/cli/calculator_fixture.h"
#include "tests/geo/synthetic_data.h"

namespace quelvar {
namespace {

using test::Outcome;
using test::ReadBytes;

const std::string kPerMille = "\xE2\x80\xB0";

class ProfileUnit : public test::CalculatorTest {
 protected:
  // A creek of 506 m northwards on a plane rising 3 m/km that way: in m, a profile of 0.506 km.
  void MakeCreek() const {
    test::MakeDem("dem.tif", test::DemLayout{}, [](geo::Point p) { return 100 + 0.003 * (p.y - 3998000); });
    test::MakeLines("creek.gpkg", {{{{{500105, 3998105}, {500105, 3998611}}}, "creek"}}, 32633, "GPKG");
    const Outcome made = Calc({"--from-dem", "dem.tif", "--line", "creek.gpkg", "--name", "name"});
    ASSERT_EQ(made.status, kAllSucceeded) << made.err;
  }
};

TEST_F(ProfileUnit, DemProfileInMetresIsComputedInMetresWithoutUnit) {
  MakeCreek();
  const std::string side = ReadBytes(folder_.Path("creek.txt.quelvar"));
  EXPECT_TRUE(side.starts_with("quelvar-origin 1\nunit=m\nsource=dem\ndem=" + folder_.Path("dem.tif") +
                               "\ncrs=EPSG:32633\nline=" + folder_.Path("creek.gpkg") +
                               " rivers 1\ncreated="))
      << side;

  // Without the side file the default, km, would read 506.000 km and 0.0030 per mille.
  const std::string result = "creek.txt\t 0.506(km)\t3.0000(" + kPerMille + ")\n";
  EXPECT_EQ(Calc({"creek.txt"}).out, result);
  EXPECT_EQ(Calc({"--jobs", "3", "creek.txt", "creek.txt"}).out, result + result);
  const Outcome summary = Calc({"--summary", "creek.txt"});
  EXPECT_TRUE(summary.out.starts_with("file,nodes,first distance (m),last distance (m)")) << summary.out;
  EXPECT_NE(summary.out.find("creek.txt,52,0.00,506.00,"), std::string::npos) << summary.out;

  // The report's profile carries the provenance.
  const ReportProfile reported = LoadReportProfile("creek.txt", true);
  EXPECT_EQ(reported.origin.state, OriginState::kFound);
  EXPECT_EQ(reported.origin.origin.dem, folder_.Path("dem.tif"));

  // An explicit --unit that disagrees is used, and said.
  const Outcome km = Calc({"--unit", "km", "creek.txt"});
  EXPECT_EQ(km.status, kAllSucceeded);
  EXPECT_EQ(km.out, "creek.txt\t506.000(km)\t0.0030(" + kPerMille + ")\n");
  EXPECT_EQ(km.err,
            "creek.txt: notice: creek.txt.quelvar says the distances are in m; --unit km is used as given\n");
}

TEST_F(ProfileUnit, SideFileInDoubtIsNeverTakenSilently) {
  MakeCreek();
  // Changed since by another program: either unit may be meant.
  const std::string nodes = ReadBytes(folder_.Path("creek.txt"));
  folder_.Write("creek.txt", nodes + "510  101.6\r\n");
  const Outcome stale = Calc({"creek.txt"});
  EXPECT_EQ(stale.status, kSomeFailed);
  EXPECT_EQ(stale.err,
            "creek.txt: creek.txt.quelvar says the distances are in m, but the node file has changed since "
            "it was written: give --unit m or --unit km\n");
  EXPECT_EQ(Calc({"--unit", "m", "creek.txt"}).status, kAllSucceeded);

  // Not a side file this version reads: said, and the file is read as without one.
  folder_.Write("creek.txt.quelvar", "quelvar-origin 1\nunit=metres\nnodes=fnv1a64:0\n");
  const Outcome malformed = Calc({"creek.txt"});
  EXPECT_EQ(malformed.status, kAllSucceeded);
  EXPECT_EQ(malformed.out, "creek.txt\t510.000(km)\t0.0030(" + kPerMille + ")\n");
  EXPECT_EQ(malformed.err,
            "creek.txt: notice: creek.txt.quelvar is not read (line 2: unit 'metres' is neither m nor km): "
            "the distances are taken in km\n");
}

TEST_F(ProfileUnit, SummaryColumnsOfMixedUnitsAreRefusedForTheOtherUnit) {
  MakeCreek();
  WriteExampleProfiles();  // km.txt, without a side file: km
  const Outcome run = Calc({"--summary", "km.txt", "creek.txt"});
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_TRUE(run.out.starts_with("file,nodes,first distance (km)")) << run.out;
  EXPECT_EQ(run.err,
            "creek.txt: creek.txt.quelvar says the distances are in m, but the summary's columns are in km: "
            "give --unit m, or summarise such files apart\n");
  EXPECT_EQ(Calc({"--summary", "--unit", "m", "creek.txt"}).status, kAllSucceeded);
}

TEST_F(ProfileUnit, ImportWritesTheUnitTheHeaderNames) {
  folder_.Write("metres.tsv", "chainage [m]\televation\n0\t100\n1500\t101.75\n3200\t103.875\n");
  folder_.Write("plain.csv", "0,100\n1.5,101.75\n3.2,103.875\n");
  ASSERT_EQ(Calc({"--import", "metres.tsv", "plain.csv"}).status, kAllSucceeded);
  EXPECT_TRUE(
      ReadBytes(folder_.Path("metres.txt.quelvar"))
          .starts_with("quelvar-origin 1\nunit=m\nsource=table\ntable=" + folder_.Path("metres.tsv") + "\n"));
  EXPECT_EQ(Calc({"metres.txt"}).out, "metres.txt\t 3.200(km)\t1.1902(" + kPerMille + ")\n");
  // A header naming no unit leaves it unknown: km, as without a side file.
  EXPECT_EQ(ReadProfileOrigin(folder_.Path("plain.txt")).origin.metres, std::nullopt);
  EXPECT_EQ(Calc({"plain.txt"}).out, "plain.txt\t 3.200(km)\t1.1902(" + kPerMille + ")\n");
}

TEST_F(ProfileUnit, ASideFileIsNeverWrittenOverAnInput) {
  folder_.Write("survey.txt.quelvar", "distance (m),elevation\n0,100\n1500,101.75\n");
  const Outcome run = Calc({"--import", "--separator", "comma", "survey.txt.quelvar", "--out", "survey.txt"});
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_EQ(
      run.err,
      "survey.txt.quelvar: the side file survey.txt.quelvar would be written over an input of this run: "
      "name the node file otherwise\n");
  EXPECT_EQ(ReadBytes(folder_.Path("survey.txt.quelvar")), "distance (m),elevation\n0,100\n1500,101.75\n");
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("survey.txt")));
}

}  // namespace
}  // namespace quelvar
