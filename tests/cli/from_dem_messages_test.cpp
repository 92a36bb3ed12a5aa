// quelvar-calc --from-dem: what a run says when the places it writes to are not what they should be,
// and what it leaves behind then.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/calculator_fixture.h"
#include "tests/geo/synthetic_data.h"

namespace quelvar {
namespace {

namespace fs = std::filesystem;
using test::Outcome;

struct PlaceCase {
  const char* name;
  std::vector<const char*> files;  // made before the run: "NAME" a file, "NAME/" a folder
  std::vector<std::string> args;   // after --from-dem dem.tif --line rivers.gpkg
  std::string err;
  std::vector<const char*> absent;   // nothing by these names afterwards
  std::vector<const char*> present;  // these still there afterwards
};

const PlaceCase kPlaceCases[] = {
    {"FolderAtTheNodeFilesPath",
     {"out/rivers-1.txt/"},
     {"--out", "out", "--overwrite", "--feature", "1"},
     "rivers.gpkg: layer rivers, feature 1: the node file out/rivers-1.txt cannot be written: a folder has "
     "its name (--overwrite replaces only files)\n",
     {},
     {"out/rivers-1.txt"}},
    // Every line failing leaves none of the folders the run made, and the ones it found alone.
    {"NoLineWrittenLeavesNoFolder",
     {"kept/"},
     {"--out", "kept/new/deeper", "--feature", "9"},
     "rivers.gpkg: layer rivers: no feature 9\n",
     {"kept/new"},
     {"kept"}},
    {"OutsideTheDemLeavesNoFolder",
     {},
     {"--out", "made", "--where", "name = 'outside'"},
     "rivers.gpkg: layer rivers, feature 2: the line runs outside the DEM at 100.00 m from its first point "
     "(x 502000, y 3999000)\n",
     {"made"},
     {}},
    // A folder that received a node file stays, with it and its side file.
    {"FolderWithANodeFileStays",
     {},
     {"--out", "made/here"},
     "rivers.gpkg: layer rivers, feature 2: the line runs outside the DEM at 100.00 m from its first point "
     "(x 502000, y 3999000)\n",
     {},
     {"made/here/rivers-1.txt", "made/here/rivers-1.txt.quelvar"}},
};

class FromDemPlaces : public test::CalculatorTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FromDemPlaces, SayWhatIsWrongWithThePath) {
  const PlaceCase& c = GetParam();
  test::MakeDem("dem.tif", test::DemLayout{}, [](geo::Point p) { return 100 + 0.003 * (p.y - 3998000); });
  test::MakeLines("rivers.gpkg",
                  {{{{{500105, 3998105}, {500105, 3999905}}}, "inside"},
                   {{{{501900, 3999000}, {502300, 3999000}}}, "outside"}},
                  32633, "GPKG");
  for (const std::string file : c.files) {
    if (file.ends_with('/')) {
      fs::create_directories(file);
    } else {
      folder_.Write(file, "0 1\n");
    }
  }
  std::vector<std::string> args{"--from-dem", "dem.tif", "--line", "rivers.gpkg"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const Outcome run = Calc(args);
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_EQ(run.err, c.err);
  for (const char* name : c.absent) EXPECT_FALSE(fs::exists(name)) << name;
  for (const char* name : c.present) EXPECT_TRUE(fs::exists(name)) << name;
}

class FromDemPlacesGpx : public test::CalculatorTest {};

// An --out that cannot be the folder of the files, for both commands writing into one: the message
// names it and says why, and nothing is written.
struct OutCase {
  const char* name;
  const char* file;  // made before the run, or ""
  const char* out;
  const char* why;  // after "OUT: "
};

const OutCase kOutCases[] = {
    {"AFile", "profiles", "profiles", "not a folder: --out names the folder the node files go into"},
    {"BehindAFile", "profiles", "profiles/new",
     "the folder cannot be made: a part of its path is not a folder"},
    {"ADevice", "", "/dev/null", "not a folder: --out names the folder the node files go into"},
    {"BehindADevice", "", "/dev/full/x", "the folder cannot be made: a part of its path is not a folder"},
};

class OutFolders : public test::CalculatorTest, public ::testing::WithParamInterface<OutCase> {};

TEST_P(OutFolders, AreRefusedNamingThePathByEitherCommand) {
  const OutCase& c = GetParam();
  test::MakeDem("dem.tif", test::DemLayout{}, [](geo::Point p) { return 100 + 0.003 * (p.y - 3998000); });
  test::MakeLines("rivers.gpkg", {{{{{500105, 3998105}, {500105, 3999905}}}, "inside"}}, 32633, "GPKG");
  if (*c.file != '\0') folder_.Write(c.file, "0 1\n");
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"--from-dem", "dem.tif", "--line", "rivers.gpkg"},
        std::vector<std::string>{"--from-outlet", "dem.tif", "--outlet", "500105,3998105"}}) {
    SCOPED_TRACE(command.front());
    std::vector<std::string> args = command;
    args.insert(args.end(), {"--out", c.out});
    const Outcome run = Calc(args);
    EXPECT_EQ(run.status, kSomeFailed);
    EXPECT_EQ(run.err, std::string(c.out) + ": " + c.why + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(fs::exists(c.file), *c.file != '\0');
    EXPECT_FALSE(fs::exists("profiles/new"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutFolders, ::testing::ValuesIn(kOutCases), test::CaseName());

INSTANTIATE_TEST_SUITE_P(Cases, FromDemPlaces, ::testing::ValuesIn(kPlaceCases), test::CaseName());

// A GPX file's tracks beside its empty routes: the tracks are taken, and that is said.
TEST_F(FromDemPlacesGpx, TheOnlyLineLayerHoldingFeaturesIsTakenAndSaid) {
  test::MakeDem("dem.tif", test::DemLayout{}, [](geo::Point p) { return 100 + 0.003 * (p.y - 3998000); });
  test::MakeLines("trip.gpx", {{{{{15.0011669, 36.1276333}, {15.0011671, 36.1438616}}}, "", true}}, 4326,
                  "GPX", "tracks");
  const Outcome run = Calc({"--from-dem", "dem.tif", "--line", "trip.gpx"});
  EXPECT_EQ(run.status, kAllSucceeded);
  EXPECT_EQ(run.err,
            "trip.gpx: notice: layer tracks chosen, the only layer of lines holding any (routes is empty); "
            "--layer chooses another\n");
  EXPECT_EQ(run.out.rfind("tracks-0.txt\t 1.800(km)\t3.0000(", 0), 0u) << run.out;
}

}  // namespace
}  // namespace quelvar
