// A run never writes over what it reads, nor twice over one file: --import plans every node file
// before it writes one, --from-dem refuses a line whose node file is the DEM's or the lines' file
// or one it has written under another name.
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
using test::ReadBytes;

const std::string kCsv = "0;100\r\n1,5;101,75\r\n";
const std::string kTsv = "0\t100\n2\t102\n";
const std::string kTable = "0 1\n1 2\n";  // a table saved as .txt
const std::string kOneOfThem =
    ": nothing was written (import one of them alone, with --out naming another node file)\n";

struct ClashCase {
  const char* name;
  std::vector<std::string> args;
  std::string err;
};

class ImportClashes : public test::CalculatorTest, public ::testing::WithParamInterface<ClashCase> {
 protected:
  ImportClashes() {
    folder_.Write("a.csv", kCsv);
    folder_.Write("a.tsv", kTsv);
    folder_.Write("b.csv", kCsv);
    folder_.Write("b.txt", kTable);
    folder_.Write("good.csv", kCsv);
    folder_.Write("e.csv", kCsv);
    folder_.Write("c.csv", kCsv);
    std::filesystem::create_symlink("a.tsv", "c.txt");
    folder_.Write("e.txt", kTable);
    std::filesystem::create_directory("d");
    folder_.Write("d/x.csv", kCsv);
    std::filesystem::create_directory_symlink("d", "l");
  }
};

// Each run is refused before anything is written, whatever the order of its tables.
TEST_P(ImportClashes, WriteNothing) {
  const ClashCase& c = GetParam();
  const std::size_t entries = folder_.EntryCount();
  const Outcome run = Calc(c.args);
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(folder_.EntryCount(), entries);
  EXPECT_EQ(ReadBytes("b.txt"), kTable);
  EXPECT_EQ(ReadBytes("e.txt"), kTable);
  EXPECT_EQ(ReadBytes("a.tsv"), kTsv);
  EXPECT_FALSE(std::filesystem::exists("d/x.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ImportClashes,
    ::testing::Values(
        ClashCase{
            "node_file_is_another_table",
            {"--import", "b.csv", "b.txt", "--force"},
            "b.csv: b.txt is the table b.txt of this run: nothing was written (import this table alone, "
            "with --out naming another node file)\n"
            "b.txt: b.txt is the table itself: --out names another node file\n"},
        ClashCase{
            "node_file_links_to_another_table",
            {"--import", "c.csv", "a.tsv", "--force"},
            "c.csv: c.txt is the table a.tsv of this run: nothing was written (import this table alone, "
            "with --out naming another node file)\n"},
        ClashCase{"two_tables_one_node_file",
                  {"--import", "good.csv", "a.csv", "a.tsv", "--force"},
                  "a.tsv: a.txt is also the node file of a.csv" + kOneOfThem},
        ClashCase{"one_table_twice",
                  {"--import", "a.csv", "./a.csv"},
                  "./a.csv: ./a.txt is also the node file of a.csv" + kOneOfThem},
        ClashCase{"through_a_linked_folder",
                  {"--import", "d/x.csv", "l/../l/x.csv", "--force"},
                  "l/../l/x.csv: l/../l/x.txt is also the node file of d/x.csv" + kOneOfThem},
        ClashCase{"up_from_a_linked_folder",
                  {"--import", "a.csv", "l/../a.csv", "--force"},
                  "l/../a.csv: l/../a.txt is also the node file of a.csv" + kOneOfThem},
        ClashCase{"an_existing_node_file_named_twice",
                  {"--import", "e.csv", "d/../e.csv", "--force"},
                  "d/../e.csv: d/../e.txt is also the node file of e.csv" + kOneOfThem}),
    test::CaseName());

#ifndef QUELVAR_WITHOUT_GEO  // the geo module's commands
class FromDemOwnFiles : public test::CalculatorTest {
 protected:
  static void MakeLines(const std::vector<std::string>& names) {
    std::vector<test::LineShape> lines;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const double x = 500105.0 + 30 * static_cast<double>(i);
      lines.push_back({{{{x, 3998105}, {x, 3999905}}}, names[i]});
    }
    test::MakeLines("rivers.gpkg", lines, 32633, "GPKG");
  }
};

double Rising(geo::Point p) { return 100 + 0.003 * (p.y - 3998000); }

// A DEM saved with any name (ENVI's raw file beside its header) is not written over by a line named
// after it, even with --overwrite; the other lines are still made.
TEST_F(FromDemOwnFiles, NeverWritesOverTheDem) {
  test::DemLayout layout;
  layout.driver = "ENVI";
  test::MakeDem("creek.txt", layout, Rising);
  const std::string dem = ReadBytes("creek.txt");
  MakeLines({"creek", "brook"});
  const Outcome run =
      Calc({"--from-dem", "creek.txt", "--line", "rivers.gpkg", "--name", "name", "--overwrite"});
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_EQ(
      run.err,
      "rivers.gpkg: layer rivers, feature 1: the node file creek.txt is creek.txt, which this run reads: "
      "nothing was written for this line (--out names another folder)\n");
  EXPECT_EQ(run.out.substr(0, 10), "brook.txt\t");
  EXPECT_EQ(ReadBytes("creek.txt"), dem);
}

// Nor over the lines, nor twice over one file named two ways (a link in the folder).
TEST_F(FromDemOwnFiles, NeverWritesOverTheLinesNorTwiceOverOneFile) {
  test::MakeDem("dem.tif", test::DemLayout{}, Rising);
  MakeLines({"a", "b", "c"});
  std::filesystem::create_symlink("a.txt", "b.txt");
  std::filesystem::create_symlink("rivers.gpkg", "c.txt");
  const std::string lines = ReadBytes("rivers.gpkg");
  const Outcome run =
      Calc({"--from-dem", "dem.tif", "--line", "rivers.gpkg", "--name", "name", "--overwrite"});
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_EQ(run.out.substr(0, 6), "a.txt\t");
  EXPECT_EQ(
      run.err,
      "rivers.gpkg: layer rivers, feature 2: the node file b.txt is already written for feature 1: name "
      "the files by a field whose values differ\n"
      "rivers.gpkg: layer rivers, feature 3: the node file c.txt is rivers.gpkg, which this run reads: "
      "nothing was written for this line (--out names another folder)\n");
  EXPECT_EQ(ReadBytes("rivers.gpkg"), lines);
}
#endif

}  // namespace
}  // namespace quelvar
