// quelvar-calc --import: a table written as a node file beside it (or where --out says), never over
// an existing file without --force and never over the table itself; problems on standard error as
// TABLE:LINE: MESSAGE: "TEXT", with nothing written.
#include <string>
#include <vector>

#include "cli/calculator.h"
#include "tests/cli/calculator_fixture.h"

namespace quelvar {
namespace {

using test::Outcome;
using test::ReadBytes;

// Runs --import over small tables in the fixture's folder and checks the status, both output
// streams and the bytes of the node file. The constructor puts two good tables there before each
// test, and a test may add its own headerless, faulty or too precise one. Where nothing may be
// written, the folder is checked as well as the messages. FirstLine keeps the newline; text
// without one gives an empty string, since npos + 1 wraps to 0.
std::string FirstLine(const std::string& out) { return out.substr(0, out.find('\n') + 1); }

// Whole files are compared with this, so the two blanks, the decimal points and the CRLF endings
// all count. Numbers keep the decimals of the table: 1,5 becomes 1.5, not 1.50.
const std::string kTypedReach = "0  100\r\n1.5  101.75\r\n3.2  103.875\r\n";

class Import : public test::CalculatorTest {
 protected:
  // Both tables hold one profile: 1,5 km in the first is 1500 m in the second. They differ in
  // separator, decimal mark and line ending, so equal results show that each was read by its own
  // rules.
  Import() {
    folder_.Write("reach.csv", "distance (km);elevation (m)\r\n0;100\r\n1,5;101,75\r\n3,2;103,875\r\n");
    folder_.Write("metres.tsv", "chainage [m]\televation\n0\t100\n1500\t101.75\n3200\t103.875\n");
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder_.Path(name)); }
};

TEST_F(Import, WritesTheNodeFileBesideTheTableAndNamesIt) {
  const Outcome run = Calc({"--import", "reach.csv", "metres.tsv"});
  EXPECT_EQ(run.status, kAllSucceeded);
  EXPECT_EQ(
      run.out,
      "reach.txt\t3 nodes\tdistances in km\n"
      "reach.csv: note: columns: distance 1 \"distance (km)\", elevation 2 \"elevation (m)\" (the header on "
      "line 1)\n"
      "reach.csv: note: numbers: decimal mark \",\", no grouping\n"
      "reach.csv: note: unit: km (from the header)\n"
      "reach.csv: note: rows: 3 used (lines 2 to 4), none skipped\n"
      "metres.txt\t3 nodes\tdistances in m (--unit m)\n"
      "metres.tsv: note: columns: distance 1 \"chainage [m]\", elevation 2 \"elevation\" (the header on line "
      "1)\n"
      "metres.tsv: note: numbers: decimal mark \".\", no grouping\n"
      "metres.tsv: note: unit: m (from the header)\n"
      "metres.tsv: note: rows: 3 used (lines 2 to 4), none skipped\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(folder_.Path("reach.txt")), kTypedReach);
  EXPECT_EQ(Calc({"reach.txt"}).out, "reach.txt\t 3.200(km)\t1.1902(\xE2\x80\xB0)\n");
  // The node file stays in metres, as its import line said, so it has to be read back with --unit
  // m to give the same 3.200 km.
  EXPECT_EQ(Calc({"--unit", "m", "metres.txt"}).out, "metres.txt\t 3.200(km)\t1.1902(\xE2\x80\xB0)\n");
}

TEST_F(Import, WritesWhereOutSaysWithTheColumnsAndSeparatorGiven) {
  // The first column is a row number, which --columns 2,3 passes over. By default three.txt would
  // be written to its own name, hence --out.
  folder_.Write("three.txt", "1;0;100\n2;1,5;101,75\n3;3,2;103,875\n");
  const Outcome run =
      Calc({"--import", "three.txt", "--out", "reach.txt", "--columns", "2,3", "--separator", ";"});
  EXPECT_EQ(run.status, kAllSucceeded) << run.err;
  // No header names a unit here, so the line ends after the node count.
  EXPECT_EQ(FirstLine(run.out), "reach.txt\t3 nodes\n");
  EXPECT_EQ(ReadBytes(folder_.Path("reach.txt")), kTypedReach);
}

TEST_F(Import, ReplacesAnExistingNodeFileOnlyWithForce) {
  folder_.Write("reach.txt", "0 1\n");
  const Outcome refused = Calc({"--import", "reach.csv"});
  EXPECT_EQ(refused.status, kSomeFailed);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "reach.csv: reach.txt exists: --force replaces it\n");
  // A refusal must come before the file is opened for writing, or its old content would be lost.
  EXPECT_EQ(ReadBytes(folder_.Path("reach.txt")), "0 1\n");

  EXPECT_EQ(Calc({"--import", "--force", "reach.csv"}).status, kAllSucceeded);
  EXPECT_EQ(ReadBytes(folder_.Path("reach.txt")), kTypedReach);
}

TEST_F(Import, NeverReplacesTheTableItself) {
  const std::string table = "0\t100\r\n1.5\t101.75\r\n";
  folder_.Write("survey.txt", table);
  // Every run has --force, so the refusal can't come from the check for an existing file. The
  // default name for survey.txt is survey.txt again, and ./reach.csv is another spelling of the
  // table's path.
  std::vector<std::vector<std::string>> runs = {{"--import", "--force", "survey.txt"},
                                                {"--import", "--force", "reach.csv", "--out", "./reach.csv"}};
#ifndef _WIN32  // MinGW's std::filesystem makes no symbolic links
  // A relative link target is resolved from the link's own folder, so link.txt leads to the table.
  std::filesystem::create_symlink("survey.txt", folder_.Path("link.txt"));
  runs.push_back({"--import", "--force", "survey.txt", "--out", "link.txt"});
#endif
  for (const std::vector<std::string>& args : runs) {
    const Outcome run = Calc(args);
    EXPECT_EQ(run.status, kSomeFailed) << test::Joined(args);
    EXPECT_NE(run.err.find(" is the table itself: --out names another node file\n"), std::string::npos)
        << run.err;
  }
  EXPECT_EQ(ReadBytes(folder_.Path("survey.txt")), table);
  EXPECT_EQ(ReadBytes(folder_.Path("reach.csv")).substr(0, 8), "distance");
}

TEST_F(Import, NamesEveryProblemsLineAndTextAndWritesNothing) {
  folder_.Write("bad.csv", "distance,elevation\r\n0,100\r\n1.5,\r\n3.2,1O3.875\r\n4,\"\x1B[31m\"\r\n");
  const Outcome run = Calc({"--import", "bad.csv", "reach.csv", "missing.csv"});
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_EQ(FirstLine(run.out), "reach.txt\t3 nodes\tdistances in km\n");
  // Problems follow the order of the arguments, and the good reach.csv between the two failing
  // tables is still written.
  EXPECT_EQ(run.err,
            "bad.csv:3: The row holds one number: a distance and an elevation are needed: \"1.5,\"\n"
            "bad.csv:4: The elevation is not a number: \"1O3.875\"\n"
            "bad.csv:5: The elevation is not a number: \"\\x1B[31m\"\n"
            "missing.csv: File not found\n");
  EXPECT_FALSE(Exists("bad.txt"));
}

TEST_F(Import, RefusesNumbersTheGridWouldRoundUnlessAskedToRound) {
  // 0.135 has three decimals where the grid shows two. 100.0015 in the same row would be rounded
  // too, yet only the distance is reported.
  folder_.Write("fine.csv", "distance,elevation\n0,100\n0.135,100.0015\n");
  const Outcome refused = Calc({"--import", "fine.csv"});
  EXPECT_EQ(refused.status, kSomeFailed);
  EXPECT_EQ(refused.err,
            "fine.csv:3: The distance has more decimals than the grid shows (2): \"0.135\"\n"
            "fine.csv: --round writes such numbers as the grid shows them, rounded\n");
  EXPECT_FALSE(Exists("fine.txt"));

  const Outcome rounded = Calc({"--import", "--round", "fine.csv"});
  EXPECT_EQ(rounded.status, kAllSucceeded) << rounded.err;
  // The two numbers go different ways: 0.135 becomes 0.13 and 100.0015 becomes 100.002. Whole
  // numbers get a decimal here, 0.0 and 100.0, unlike the 0 and 100 of a plain import.
  EXPECT_EQ(ReadBytes(folder_.Path("fine.txt")), "0.0  100.0\r\n0.13  100.002\r\n");
}

}  // namespace
}  // namespace quelvar
