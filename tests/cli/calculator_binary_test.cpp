// The real quelvar-calc binary, run by bash as a script would: what only a process shows (exit codes,
// the order of its two streams, files it reads through a pipe). Everything else is tested in-process.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/core/case_name.h"
#include "tests/core/shell_run.h"
#include "tests/core/temp_folder.h"
#ifndef QUELVAR_WITHOUT_GEO
#include "tests/geo/synthetic_data.h"
#endif

namespace quelvar {
namespace {

using test::Outcome;

class CalculatorBinary : public ::testing::Test {
 protected:
  CalculatorBinary() {
    folder_.Write("km.txt", "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n");
    folder_.Write("bad.txt", "0 100\r\n1,5 101\r\n");
  }

  // `line` is a bash command line in the test's folder, with $calc naming the binary.
  Outcome Bash(const std::string& line) const { return test::RunInBash(folder_, QUELVAR_CALC_PATH, line); }

  test::TempFolder folder_;
};

const std::string kResultKm = "\t 3.200(km)\t1.1902(\xE2\x80\xB0)\n";

TEST_F(CalculatorBinary, ExitsTwoWithTheUsageOnStandardErrorForBadArguments) {
  for (const char* line : {"$calc", "$calc --unit ft km.txt", "$calc --sheet km.txt km.txt"}) {
    const Outcome run = Bash(line);
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_EQ(run.out, "") << line;
    EXPECT_EQ(run.err.rfind("quelvar-calc: ", 0), 0u) << line;
    EXPECT_NE(run.err.find("\n\nUsage: quelvar-calc "), std::string::npos) << line;
  }
}

TEST_F(CalculatorBinary, ExitsZeroWithTheUsageOnStandardOutputForHelp) {
  const Outcome run = Bash("$calc --help");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Usage: quelvar-calc ", 0), 0u);
  EXPECT_EQ(run.err, "");
}

TEST_F(CalculatorBinary, ExitsOneWhenAFileFailsAndKeepsItsStreamsInOrder) {
  const Outcome run = Bash("$calc km.txt bad.txt km.txt 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "km.txt" + kResultKm + "bad.txt:2: Invalid numeric input: \"1,5\"\nkm.txt" + kResultKm);
  const Outcome summary = Bash("$calc --summary bad.txt km.txt 2>&1");
  EXPECT_EQ(summary.status, 1);
  EXPECT_NE(summary.out.find("\r\nbad.txt,,,,,,,,,,,,\"line 2: Invalid numeric input: \"\"1,5\"\"\"\r\n"
                             "bad.txt:2: Invalid numeric input: \"1,5\"\nkm.txt,"),
            std::string::npos);
}

TEST_F(CalculatorBinary, ReadsNodeFilesThroughPipes) {
  const Outcome substituted = Bash("$calc <(cat km.txt)");
  EXPECT_EQ(substituted.status, 0);
  EXPECT_EQ(substituted.out.rfind("/dev/fd/", 0), 0u) << substituted.out;
  EXPECT_TRUE(substituted.out.ends_with(kResultKm)) << substituted.out;
  const Outcome piped = Bash("cat km.txt | $calc --nodes /dev/stdin");
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out, "1\t    0.00\t 100.000\n2\t    1.50\t 101.750\n3\t    3.20\t 103.875\n");
  const std::string summary = Bash("$calc --summary <(cat km.txt)").out;  // a pipe is not a folder
  EXPECT_NE(summary.find("\r\n/dev/fd/"), std::string::npos) << summary;
  EXPECT_NE(summary.find(",3,0.00,3.20,100.000,100.000,103.875, 3.200(km),"), std::string::npos) << summary;
}

// Devices and folders are refused before they are opened (/dev/zero would be read for ever), and a
// pipe that runs on without a node is given up.
TEST_F(CalculatorBinary, RefusesDevicesAndFoldersAndGivesUpEndlessInput) {
  const Outcome run = Bash("mkdir folder && $calc /dev/zero folder /dev/null km.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "km.txt" + kResultKm);
  EXPECT_EQ(run.err,
            "/dev/zero: Not a node file: a device\nfolder: Not a node file: a folder\n"
            "/dev/null: Not a node file: a device\n");
  const Outcome endless = Bash("$calc <(cat /dev/zero)");
  EXPECT_EQ(endless.status, 1);
  EXPECT_TRUE(endless.err.ends_with(": Not a node file: 64 MiB without a node\n")) << endless.err;
}

// A module is looked for only in lib/quelvar beside the program's own folder: a copy of the program in
// alone/bin finds none, or what alone/lib/quelvar holds.
struct ModuleCase {
  const char* name;
  const char* module;  // what alone/lib/quelvar/libquelvar-geo.so holds, or none
  std::string args;
  std::string out;
  std::string err;
};

class MissingModule : public CalculatorBinary, public ::testing::WithParamInterface<ModuleCase> {};

TEST_P(MissingModule, FailsTheCommandWithItsMessage) {
  const ModuleCase& c = GetParam();
  std::string setup = "mkdir -p alone/bin alone/lib/quelvar && cp \"$calc\" alone/bin/";
  if (c.module)
    setup += " && printf %s " + test::ShellQuoted(c.module) + " >alone/lib/quelvar/libquelvar-geo.so";
  const Outcome run = Bash(setup + " && alone/bin/quelvar-calc " + c.args);
  const auto relative = [&](std::string text) {  // the module's path, from the test's folder
    if (const std::size_t at = text.find(folder_.Path("")); at != std::string::npos)
      text.erase(at, folder_.Path("").size());
    return text;
  };
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(relative(run.out), c.out);
  EXPECT_EQ(relative(run.err), c.err);
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("r.pdf")));
}

const std::string kNoGeoModule =
    "cannot load the geo module libquelvar-geo.so (installed with quelvar-calc): "
    "alone/lib/quelvar/libquelvar-geo.so: cannot open shared object file: No such file or directory";

const ModuleCase kModuleCases[] = {
    {"report", nullptr, "--report r.pdf km.txt", "",
     "r.pdf: cannot load the report module libquelvar-report.so (installed with quelvar-calc): "
     "alone/lib/quelvar/libquelvar-report.so: cannot open shared object file: No such file or directory\n"},
#ifndef QUELVAR_WITHOUT_GEO
    {"geo", nullptr, "--from-dem dem.tif --line rivers.gpkg", "", "dem.tif: " + kNoGeoModule + "\n"},
    {"geo_summary", nullptr, "--summary --from-dem dem.tif --line rivers.gpkg",
     "file,nodes,first distance (m),last distance (m),H first (m),H min (m),H max (m),length,slope,"
     "end-to-end slope (\xE2\x80\xB0),10-85 slope (\xE2\x80\xB0),warnings,failure\r\n"
     "dem.tif,,,,,,,,,,,," +
         kNoGeoModule + "\r\n",
     "dem.tif: " + kNoGeoModule + "\n"},
    {"geo_not_a_library", "not a library", "--from-dem dem.tif --line rivers.gpkg", "",
     "dem.tif: cannot load the geo module libquelvar-geo.so (installed with quelvar-calc): "
     "alone/lib/quelvar/libquelvar-geo.so: file too short\n"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Runs, MissingModule, ::testing::ValuesIn(kModuleCases), test::CaseName());

#ifndef QUELVAR_WITHOUT_GEO
// The modules' folder is found from the program's own file, links followed: a link to the program
// elsewhere runs it with its modules, where a copy has none.
TEST_F(CalculatorBinary, FindsItsModulesThroughALinkToItself) {
  const std::string run = " --from-dem none.tif --line none.gpkg";
  const Outcome linked =
      Bash("mkdir -p other/bin && ln -s \"$calc\" other/bin/quelvar-calc && other/bin/quelvar-calc" + run);
  EXPECT_EQ(linked.status, 1);
  EXPECT_TRUE(linked.err.starts_with("none.tif: ")) << linked.err;
  EXPECT_EQ(linked.err.find("cannot load"), std::string::npos) << linked.err;
  const Outcome copied = Bash("mkdir -p copy/bin && cp \"$calc\" copy/bin/ && copy/bin/quelvar-calc" + run);
  EXPECT_NE(copied.err.find("cannot load the geo module"), std::string::npos) << copied.err;
}
#else
// A build without the geo part says so of each of its commands, in one line, as a usage error.
TEST_F(CalculatorBinary, SaysTheGeoCommandsAreNotInThisBuild) {
  folder_.Write("book.xlsx", "");
  for (const auto& [args, command] : {std::pair{"--from-dem dem.tif --line rivers.gpkg", "--from-dem"},
                                      {"--summary --from-outlet dem.tif --outlet 1,2", "--from-outlet"},
                                      {"--import book.xlsx", "--import of a workbook or GIS table"}}) {
    const Outcome run = Bash(std::string("$calc ") + args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out, "") << args;
    EXPECT_EQ(run.err, std::string("quelvar-calc: ") + command +
                           " is not available in this build (built without GDAL and PROJ)\n");
  }
}
#endif

// A save into the file the run's own output or messages go to would put a new file in its place, and
// every later line would go to the old one, which no name reaches: the run refuses it, writing nothing.
TEST_F(CalculatorBinary, NeverSavesOverItsOwnOutputOrMessages) {
  folder_.Write("t.csv", "0;100\r\n1,5;101,75\r\n");
  folder_.Write("log.txt", "earlier\n");
#ifndef QUELVAR_WITHOUT_GEO
  test::MakeDem(folder_.Path("dem.tif"), test::DemLayout{},
                [](geo::Point p) { return 100 + 0.003 * (p.y - 3998000); });
  test::MakeLines(folder_.Path("rivers.gpkg"), {{{{{500105, 3998105}, {500105, 3999905}}}, "log"}}, 32633,
                  "GPKG");
#endif
  const std::string kOut =
      " is the file of this run's standard output, so nothing was written: name another file\n";
  const std::string kErr =
      " is the file of this run's standard error, so nothing was written: name another file\n";
  struct Case {
    const char* line;
    const char* file;  // the file both saved and written to
    std::string holds;
    std::string err;
  };
  const Case cases[] = {
      {"$calc --import t.csv --out log.txt --force >>log.txt", "log.txt", "earlier\n",
       "t.csv: log.txt" + kOut},
      {"$calc --import t.csv --out log.txt --force 2>>log.txt", "log.txt", "earlier\nt.csv: log.txt" + kErr,
       ""},
      {"$calc --report log.txt km.txt --force >>log.txt", "log.txt", "earlier\n", "log.txt: log.txt" + kOut},
      {"$calc --report r.pdf km.txt 2>r.pdf", "r.pdf", "r.pdf: r.pdf" + kErr, ""},
#ifndef QUELVAR_WITHOUT_GEO
      {"$calc --from-dem dem.tif --line rivers.gpkg --name name --overwrite >>log.txt", "log.txt",
       "earlier\n", "rivers.gpkg: layer rivers, feature 1: log.txt" + kOut},
#endif
  };
  for (const Case& c : cases) {
    const Outcome run = Bash(c.line);
    EXPECT_EQ(run.status, 1) << c.line;
    EXPECT_EQ(test::ReadBytes(folder_.Path(c.file)), c.holds) << c.line;
    EXPECT_EQ(run.err, c.err) << c.line;
    folder_.Write("log.txt", "earlier\n");
  }
}

// GDAL and PROJ cost every run of the calculator its start-up time and memory: only --from-dem loads
// them, through the geo module, and no run but --report loads Qt.
TEST_F(CalculatorBinary, OnlyFromDemLoadsGdalAndProj) {
  // A text table's import needs none of them either; a workbook's is read through the geo module.
  folder_.Write("reach.csv", "distance,elevation\n0,100\n1.5,101.75\n");
  for (const char* light : {"$calc km.txt", "$calc --import reach.csv"}) {
    const Outcome run = Bash(std::string("LD_DEBUG=files ") + light);
    EXPECT_EQ(run.status, 0) << light;
    for (const char* library : {"libgdal", "libproj", "libQt6", "libquelvar-"})
      EXPECT_EQ(run.err.find(library), std::string::npos) << light << ": " << library;
  }
#ifndef QUELVAR_WITHOUT_GEO
  for (const char* geo :
       {"$calc --from-dem missing.tif --line missing.gpkg", "$calc --import missing.xlsx"}) {
    const Outcome run = Bash(std::string("LD_DEBUG=files ") + geo);
    EXPECT_EQ(run.status, 1) << geo;
    for (const char* library : {"libquelvar-geo.so", "libgdal.so", "libproj.so"})
      EXPECT_NE(run.err.find(library), std::string::npos) << geo << ": " << library;
    EXPECT_EQ(run.err.find("libQt6"), std::string::npos) << geo;
  }
#endif
}

}  // namespace
}  // namespace quelvar
