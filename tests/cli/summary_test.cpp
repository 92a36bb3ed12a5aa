// quelvar-calc --summary: one CSV record per profile, with what the method would take amiss.
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/cli/calculator_fixture.h"

namespace quelvar {
namespace {

using test::Outcome;

// UTF-8 bytes of the per mille sign. It must stand before kHeaderTail, and that before kKmHeader:
// these constants are initialised in the order they are defined, and each is built from the one
// above.
const std::string kPerMille = "\xE2\x80\xB0";
// The columns that are the same for both units; only the two distance columns before them name km
// or m. A record has 13 fields in all, warnings next to last and failure last, so a record without
// a failure ends in a comma.
const std::string kHeaderTail = ",H first (m),H min (m),H max (m),length,slope,end-to-end slope (" +
                                kPerMille + "),10-85 slope (" + kPerMille + "),warnings,failure\r\n";
const std::string kKmHeader = "file,nodes,first distance (km),last distance (km)" + kHeaderTail;

// The content goes into p.txt and the unit to --unit, so one content can be tried under either
// unit. Example, first_distance_not_zero: S = (100 + 110) * 2 = 420, 2*H0*L = 200 * 3 = 600 and
// (420 - 600) / 9 = -20.0000, while end to end gives 10 / 3 = 3.3333.
struct SummaryCase {
  const char* name;
  const char* content;
  const char* unit;
  // Where distances do not start at 0 or do not increase, the 10-85 field is expected empty, which
  // shows as two commas before the warning.
  std::string record;  // after "p.txt,"
};

// GoogleTest finds this by its name and argument type and prints the parameter with it; without it
// a failure would show the struct as raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class SummaryCases : public test::CalculatorTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(SummaryCases, SummarisesTheProfile) {
  const SummaryCase& c = GetParam();
  folder_.Write("p.txt", c.content);
  const Outcome run = Calc({"--unit", c.unit, "--summary", "p.txt"});
  // A warning is not a failure: the cases that expect one still need status 0 and an empty
  // standard error.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The unit is made a std::string so that == compares the text; two plain char pointers would
  // compare addresses.
  const std::string header = std::string(c.unit) == "m"
                                 ? "file,nodes,first distance (m),last distance (m)" + kHeaderTail
                                 : kKmHeader;
  EXPECT_EQ(run.out, header + "p.txt," + c.record + "\r\n");
}

// Slopes worked by hand: distances_not_increasing S = 402 + 0 - 205 + 828, J = (1025 - 1000) / 25;
// starts_at_its_highest_point 10-85: H(0.3) = 100, H(2.55) = 92.25, (92.25 - 100) / 2.25 = -3.4444.
const std::string kHighest =
    "starts at its highest point (the method takes the first node as the outlet: listed from the source?)";
// 10-85 by hand: L = 10, H(1) = 105, H(8.5) = 130 + 30 * 4.5 / 6 = 152.5, (152.5 - 105) / 7.5 = 6.3333.
INSTANTIATE_TEST_SUITE_P(
    Profiles, SummaryCases,
    ::testing::Values(
        SummaryCase{
            "hand_checked", "0 100\n2 110\n4 130\n10 160\n", "km",
            "4,0.00,10.00,100.000,100.000,160.000,10.000(km),6.4000(" + kPerMille + "),6.0000,6.3333,,"},
        SummaryCase{
            "hand_checked_in_metres", "0 100\n2000 110\n4000 130\n10000 160\n", "m",
            "4,0.00,10000.00,100.000,100.000,160.000,10.000(km),6.4000(" + kPerMille + "),6.0000,6.3333,,"},
        SummaryCase{
            "exact_texts_in_any_spelling", "0 1e2\n1.5e0 +101.750\n.3E1 102.0000\n", "km",
            "3,0.00,3.00,100.000,100.000,102.000, 3.000(km),0.9167(" + kPerMille + "),0.6667,0.7000,,"},
        SummaryCase{"distances_not_increasing", "0 100\n2 101\n2 102\n1 103\n5 104\n", "km",
                    "5,0.00,5.00,100.000,100.000,104.000, 5.000(km),1.0000(" + kPerMille +
                        "),0.8000,,distances do not increase at rows 3-4,"},
        SummaryCase{"first_distance_not_zero", "1 100\n3 110\n", "km",
                    "2,1.00,3.00,100.000,100.000,110.000, 3.000(km),-20.0000(" + kPerMille +
                        "),3.3333,,first distance is not 0 (the method measures from distance 0),"},
        SummaryCase{"starts_at_its_highest_point", "0 100\n1 100\n3 90\n", "km",
                    "3,0.00,3.00,100.000,90.000,100.000, 3.000(km),-2.2222(" + kPerMille +
                        "),-3.3333,-3.4444," + kHighest + ","},
        SummaryCase{
            "flat_is_not_listed_from_the_source", "0 100\n1.5 100\n3.2 100\n", "km",
            "3,0.00,3.20,100.000,100.000,100.000, 3.200(km),-0.0000(" + kPerMille + "),0.0000,0.0000,,"},
        SummaryCase{
            "more_decimals_than_the_grid", "0 100.0015\n0.135 101\n1 102.5\n2.125 103.1234\n", "km",
            "4,0.00,2.13,100.002,100.002,103.123, 2.125(km),2.1000(" + kPerMille +
                "),1.4691,1.1372,\"distances not shown exactly by the grid (2 decimals) at rows 2, 4; "
                "elevations not shown exactly by the grid (3 decimals) at rows 1, 4\","},
        // The file's lines, not the grid's rows: the elevations stand on lines 3 and 6.
        SummaryCase{
            "one_number_on_a_line", "0 100\n1.5\n101.75\n3.2\n\n103.875\n", "km",
            "3,0.00,3.20,100.000,100.000,103.875, 3.200(km),1.1902(" + kPerMille +
                "),1.2109,1.2090,\"one number alone on lines 2, 4: the elevation was taken from the next "
                "line\","},
        SummaryCase{
            "kilometres_read_as_metres", "0 100\n1.5 101.75\n3.2 103.875\n", "m",
            "3,0.00,3.20,100.000,100.000,103.875, 0.003(km),1190.1855(" + kPerMille +
                "),1210.9375,1209.0278,distances look like km: in m the profile is under 50 m long and "
                "steeper than 500 " +
                kPerMille + " (--unit km?),"},
        SummaryCase{
            "metres_read_as_kilometres", "0 100\n3000 101\n7500 102\n", "km",
            "3,0.00,7500.00,100.000,100.000,102.000,7500.000(km),0.0003(" + kPerMille +
                "),0.0003,0.0003,distances look like m: over 7000 km is longer than any river (--unit m?),"}),
    test::CaseName());

class Summary : public test::CalculatorTest {};

// A line end in a name is escaped, as on every output, so each record is one line. (Windows allows
// neither a quote nor a line end in a name.)
TEST_F(Summary, QuotesFileNamesThatNeedIt) {
  const std::string profile = "0 100\n1 110\n";
  // What follows the name in each record. The slope is ((100 + 110) * 1 - 200) / 1 = 10.0000, and
  // on a single straight segment the end-to-end and 10-85 slopes agree with it.
  const std::string rest =
      ",2,0.00,1.00,100.000,100.000,110.000, 1.000(km),10.0000(" + kPerMille + "),10.0000,10.0000,,\r\n";
  std::vector<std::string> args = {"--summary", "a,b.txt"};
  std::string records = "\"a,b.txt\"" + rest;
#ifndef _WIN32
  args.insert(args.end(), {"say \"hi\".txt", "two\nlines.txt"});
  // A quote in a name is doubled and the field put in quotes. The line end becomes a backslash and
  // an n, so that field holds nothing CSV must quote and stays bare.
  records += "\"say \"\"hi\"\".txt\"" + rest + "two\\nlines.txt" + rest;
#endif
  // Starts at 1 because args[0] is the option; each later argument is a file to create. Another
  // option added to args would be written as a file too.
  for (std::size_t i = 1; i < args.size(); ++i) folder_.Write(args[i], profile);
  const Outcome run = Calc(args);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kKmHeader + records);
}

TEST_F(Summary, TakesTheFilesOfAFolderByNameButNotItsSubFolders) {
  std::filesystem::create_directories(folder_.Path("reach/deeper"));
  // b is written before a, so the expected order is not the order of creation.
  folder_.Write("reach/b.txt", "0 100\n1 110\n");
  folder_.Write("reach/a.txt", "0 100\n1 120\n");
  folder_.Write("reach/deeper/c.txt", "0 100\n1 130\n");
  folder_.Write("single.txt", "0 100\n1 140\n");
  // The folder is given twice, with and without the final slash: both spellings give reach/a.txt,
  // and its files are listed again, not dropped as duplicates.
  const Outcome run = Calc({"--summary", "reach/", "single.txt", "reach"});
  EXPECT_EQ(run.status, 0);
  // With two nodes 1 km apart rising from 100, h is the highest elevation and the three slopes are
  // equal: for 120, (220 - 200) / 1 = 20.0000.
  const auto record = [&](const std::string& file, const std::string& h, const std::string& slope) {
    return file + ",2,0.00,1.00,100.000,100.000," + h + ", 1.000(km)," + slope + "(" + kPerMille + ")," +
           slope + "," + slope + ",,\r\n";
  };
  EXPECT_EQ(run.out,
            kKmHeader + record("reach/a.txt", "120.000", "20.0000") +
                record("reach/b.txt", "110.000", "10.0000") + record("single.txt", "140.000", "40.0000") +
                record("reach/a.txt", "120.000", "20.0000") + record("reach/b.txt", "110.000", "10.0000"));
  // A folder with no files gives the header alone.
  std::filesystem::create_directory(folder_.Path("empty"));
  EXPECT_EQ(Calc({"--summary", "empty"}).out, kKmHeader);
}

TEST_F(Summary, GivesAFailingFileItsMessageAndGoesOn) {
  // Three ways to fail: text that is not a number, a file never written (missing.txt), and a
  // readable file with too few nodes. The good file comes last, so its record shows that the run
  // went on past all three.
  folder_.Write("bad.txt", "0 100\n1,5 101\n");
  folder_.Write("one.txt", "0 100\n");
  folder_.Write("good.txt", "0 100\n1 110\n");
  const Outcome run = Calc({"--summary", "bad.txt", "missing.txt", "one.txt", "good.txt"});
  // The status stays 1 although the last file succeeds.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kKmHeader +
                         "bad.txt,,,,,,,,,,,,\"line 2: Invalid numeric input: \"\"1,5\"\"\"\r\n"
                         "missing.txt,,,,,,,,,,,,File not found\r\n"
                         "one.txt,,,,,,,,,,,,A profile needs at least two nodes\r\n"
                         "good.txt,2,0.00,1.00,100.000,100.000,110.000, 1.000(km),10.0000(" +
                         kPerMille + "),10.0000,10.0000,,\r\n");
  // Standard error carries the same messages in argument order, with the file name in front and
  // the quotes not doubled.
  EXPECT_EQ(run.err,
            "bad.txt:2: Invalid numeric input: \"1,5\"\nmissing.txt: File not found\none.txt: A profile "
            "needs at least "
            "two nodes\n");
}

}  // namespace
}  // namespace quelvar
