// A file's name may hold any byte but "/" and NUL: printed as it stands it could forge a result line
// or move the terminal's cursor. Every output shows it as a file's text is shown in a message.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/calculator_fixture.h"
#ifndef QUELVAR_WITHOUT_GEO
#include "tests/geo/synthetic_data.h"
#endif

namespace quelvar {
namespace {

using test::Outcome;

const std::string kPerMille = "\xE2\x80\xB0";
const std::string kResult = "\t 3.200(km)\t1.1902(" + kPerMille + ")\n";
// A name that would print as two result lines, and one that would turn the terminal red.
const std::string kForging = "a\nfake.txt\t 9.999(km)\t9.9999(" + kPerMille + ")";
const std::string kForgingShown = "a\\nfake.txt\\t 9.999(km)\\t9.9999(" + kPerMille + ")";
const std::string kRed = "\x1B[31mred\xFF.txt";
const std::string kRedShown = "\\x1B[31mred\\xFF.txt";
const std::string kReach = "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n";

class FileNames : public test::CalculatorTest {
 protected:
  FileNames() {
    folder_.Write(kForging, kReach);
    folder_.Write(kRed, "0 100\r\n1,5 101\r\n");
  }
};

TEST_F(FileNames, ResultsAndMessagesShowControlCharactersEscaped) {
  const Outcome run = Calc({kForging, kRed, "missing\r.txt"});
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_EQ(run.out, kForgingShown + kResult);
  EXPECT_EQ(run.err, kRedShown + ":2: Invalid numeric input: \"1,5\"\nmissing\\r.txt: File not found\n");
  const Outcome sheet = Calc({"--sheet", kForging});
  EXPECT_EQ(sheet.out.substr(0, sheet.out.find(": distances")), "# quelvar-calc sheet of " + kForgingShown);
  const Outcome option = Calc({"--unit", "\x1B]0;x\x07"});
  EXPECT_EQ(option.err.substr(0, option.err.find("\n\n")),
            "quelvar-calc: unknown unit '\\x1B]0;x\\x07' (km or m)");
}

// The summary's records stay one line each, and the name is still one quoted CSV field.
TEST_F(FileNames, SummaryRecordsStayOneLineEach) {
  folder_.Write("a,\"b\".txt", kReach);
  const Outcome run = Calc({"--summary", kForging, kRed, "a,\"b\".txt"});
  EXPECT_EQ(run.status, kSomeFailed);
  std::vector<std::string> records;
  for (std::size_t at = 0; at < run.out.size();) {
    const std::size_t end = run.out.find("\r\n", at);
    records.push_back(run.out.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(records.size(), 4u) << run.out;
  EXPECT_EQ(records[1].substr(0, kForgingShown.size() + 6), kForgingShown + ",3,0.0");
  EXPECT_EQ(records[2], kRedShown + ",,,,,,,,,,,,\"line 2: Invalid numeric input: \"\"1,5\"\"\"");
  EXPECT_EQ(records[3].substr(0, 19), "\"a,\"\"b\"\".txt\",3,0.0");
  for (const std::string& record : records) EXPECT_EQ(record.find_first_of("\n\r\x1B"), std::string::npos);
}

TEST_F(FileNames, ImportedNodeFilesAreNamedEscaped) {
  folder_.Write("x\n1.csv", "0;100\r\n1,5;101,75\r\n3,2;103,875\r\n");
  const Outcome run = Calc({"--import", "x\n1.csv"});
  EXPECT_EQ(run.status, kAllSucceeded) << run.err;
  // The result line, then the notes on what the import chose, each under the table's escaped name.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "x\\n1.txt\t3 nodes\n");
  EXPECT_NE(run.out.find("\nx\\n1.csv: note: columns: distance 1, elevation 2\n"), std::string::npos);
  EXPECT_EQ(test::ReadBytes("x\n1.txt"), "0  100\r\n1.5  101.75\r\n3.2  103.875\r\n");
}

#ifndef QUELVAR_WITHOUT_GEO  // the geo module's commands
// The geo module's results and messages: a folder named with a line end, a layer named with an
// escape sequence.
TEST_F(FileNames, FromDemShowsFoldersAndLayersEscaped) {
  test::MakeDem("dem.tif", test::DemLayout{}, [](geo::Point p) { return 100 + 0.003 * (p.y - 3998000); });
  test::MakeLines(
      "rivers.gpkg",
      {{{{{500105, 3998105}, {500105, 3999905}}}, ""}, {{{{501900, 3999000}, {502300, 3999000}}}, ""}}, 32633,
      "GPKG", "r\x1B[2Jx");
  const Outcome run = Calc({"--from-dem", "dem.tif", "--line", "rivers.gpkg", "--out", "p\nq"});
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_EQ(run.out, "p\\nq/r_[2Jx-1.txt\t 1.800(km)\t3.0000(" + kPerMille + ")\n");
  EXPECT_EQ(run.err.substr(0, run.err.find(": the line")), "rivers.gpkg: layer r\\x1B[2Jx, feature 2");
  EXPECT_TRUE(std::filesystem::exists("p\nq/r_[2Jx-1.txt"));
}
#endif

}  // namespace
}  // namespace quelvar
