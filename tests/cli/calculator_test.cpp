// The calculator run in-process: each file processed in turn, failures reported and the rest still
// processed, the exit status, the usage.
#include <ostream>
#include <string>
#include <vector>

#include "cli/calculator_texts.h"
#include "tests/cli/calculator_fixture.h"

namespace quelvar {
namespace {

using test::Outcome;

// Taken from the program's own texts, so the cases below check on which stream the usage appears
// and what stands before it, not its wording.
const std::string kUsage = calculator_texts::kUsage;
// What follows the file name on a result line; the three escaped bytes are the per mille sign in
// UTF-8. The slope agrees with twice the area between the profile and the level of its first node,
// over the length squared: 2 * 6.09375 / 3.2^2 = 1.1902 metres per kilometre.
const std::string kResultKm = "\t 3.200(km)\t1.1902(\xE2\x80\xB0)\n";

struct RunCase {
  const char* name;
  std::vector<std::string> args;
  // 0 when every file succeeds, 1 when at least one fails, 2 when the arguments are refused.
  int status;
  std::string out;
  std::string err;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RunCase;
// a failing case then shows as a command line.
void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name << ": quelvar-calc " << test::Joined(c.args);
}

class Runs : public test::CalculatorTest, public ::testing::WithParamInterface<RunCase> {
 protected:
  // GoogleTest builds the fixture anew for each case, so no case sees files another has left. The
  // base class has already made the folder current, which is why the cases can use bare names.
  Runs() {
    WriteExampleProfiles();
    folder_.Write("one.txt", "0 100\r\n");
    folder_.Write("empty.txt", "");
    folder_.Write("bad.txt", "0 100\r\n1,5 101\r\n");
    // The last distance returns to 0, so first to last is a length of zero although the middle
    // node lies at 1.
    folder_.Write("zero-length.txt", "0 100\n1 110\n0 120\n");
  }
};

TEST_P(Runs, GiveTheirOutputErrorsAndStatus) {
  const RunCase& c = GetParam();
  const Outcome run = Calc(c.args);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

using V = std::vector<std::string>;
// With --nodes, one.txt and empty.txt are no failures, while bad.txt prints nothing, not even its
// good first line. Reading metres as kilometres makes the length 1000 times larger and the slope
// 1000 times smaller: 1.1902 becomes 0.0012.
INSTANTIATE_TEST_SUITE_P(
    Calculator, Runs,
    ::testing::Values(RunCase{"result_texts_of_each_file_in_utf8", V{"km.txt", "km.txt"}, 0,
                              "km.txt" + kResultKm + "km.txt" + kResultKm, ""},
                      RunCase{"one_unit_for_all_files", V{"m.txt", "--unit", "m"}, 0, "m.txt" + kResultKm,
                              ""},
                      RunCase{"metres_read_as_kilometres", V{"--unit", "km", "m.txt"}, 0,
                              "m.txt\t3200.000(km)\t0.0012(\xE2\x80\xB0)\n", ""},
                      RunCase{"failing_files_reported_and_the_others_processed",
                              V{"bad.txt", "km.txt", "missing.txt", "one.txt", "empty.txt", "nowhere/km.txt",
                                "zero-length.txt", "."},
                              1, "km.txt" + kResultKm,
                              "bad.txt:2: Invalid numeric input: \"1,5\"\n"
                              "missing.txt: File not found\n"
                              "one.txt: A profile needs at least two nodes\n"
                              "empty.txt: A profile needs at least two nodes\n"
                              "nowhere/km.txt: Invalid filename\n"
                              "zero-length.txt: Floating point division by zero\n"
                              ".: Not a node file: a folder\n"},
                      RunCase{"nodes_as_the_grid_shows_them_any_number",
                              V{"--nodes", "km.txt", "one.txt", "empty.txt", "bad.txt"}, 1,
                              "1\t    0.00\t 100.000\n2\t    1.50\t 101.750\n3\t    3.20\t 103.875\n"
                              "1\t    0.00\t 100.000\n",
                              "bad.txt:2: Invalid numeric input: \"1,5\"\n"},
                      RunCase{"nodes_need_no_computation", V{"--nodes", "zero-length.txt"}, 0,
                              "1\t    0.00\t 100.000\n2\t    1.00\t 110.000\n3\t    0.00\t 120.000\n", ""},
                      RunCase{"help_on_standard_output", V{"km.txt", "--help"}, 0, kUsage, ""},
                      RunCase{"bad_arguments_process_no_file", V{"km.txt", "--unit", "ft"}, 2, "",
                              "quelvar-calc: unknown unit 'ft' (km or m)\n\n" + kUsage},
                      RunCase{"no_arguments", V{}, 2, "", "quelvar-calc: no node file given\n\n" + kUsage},
                      RunCase{"after_double_dash_an_option_is_a_file", V{"--", "--unit"}, 1, "",
                              "--unit: File not found\n"}),
    test::CaseName());

// A build without a module (the Windows build has neither the window's Qt nor GDAL) refuses each command
// needing it in one line, as a usage error, and writes nothing.
class ModulesNotBuilt : public test::CalculatorTest {};

TEST_F(ModulesNotBuilt, RefuseTheirCommandsInOneLine) {
  struct Case {
    bool built;
    std::vector<std::string> args;
    std::string line;
  };
#ifdef QUELVAR_WITHOUT_REPORT
  constexpr bool kReport = false;
#else
  constexpr bool kReport = true;
#endif
#ifdef QUELVAR_WITHOUT_GEO
  constexpr bool kGeo = false;
#else
  constexpr bool kGeo = true;
#endif
  // With both modules built every case would be passed over, so the test reports a skip rather
  // than an empty success.
  if (kReport && kGeo) GTEST_SKIP() << "this build has every module";
  WriteExampleProfiles();
  folder_.Write("book.xlsx", "PK\x03\x04");
  // Counted after the test's own files are written, so that only what the commands add can change
  // it.
  const std::size_t entries = folder_.EntryCount();
  const std::string qt = " is not available in this build (built without Qt)\n";
  const std::string gdal = " is not available in this build (built without GDAL and PROJ)\n";
  // The import also names km.txt, a text file: one workbook among the inputs is enough to refuse
  // the whole command.
  for (const Case& c : std::vector<Case>{
           {kReport, {"--report", "r.pdf", "km.txt"}, "--report" + qt},
           {kReport, {"km.txt", "--report=r.odt", "--title", "某河"}, "--report" + qt},
           {kGeo, {"--from-dem", "dem.tif", "--line", "rivers.gpkg"}, "--from-dem" + gdal},
           {kGeo, {"--from-outlet", "dem.tif", "--outlet", "500,300"}, "--from-outlet" + gdal},
           {kGeo,
            {"--import", "km.txt", "book.xlsx", "--all-sheets"},
            "--import of a workbook or GIS table" + gdal},
       }) {
    if (c.built) continue;
    const Outcome run = Calc(c.args);
    EXPECT_EQ(run.status, kBadArguments) << test::Joined(c.args);
    // The whole of standard error is compared, so the usage must not follow here, as it does after
    // other bad arguments.
    EXPECT_EQ(run.err, "quelvar-calc: " + c.line) << test::Joined(c.args);
    EXPECT_EQ(run.out, "") << test::Joined(c.args);
  }
  EXPECT_EQ(folder_.EntryCount(), entries);
}

}  // namespace
}  // namespace quelvar
