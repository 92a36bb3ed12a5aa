// quelvar-calc --import of workbooks and GIS tables, from files LibreOffice Calc and ogr2ogr wrote
// (tests/cli/workbooks/make-workbooks): the node files hold exactly the numbers put in.
#include <filesystem>
#include <string>
#include <vector>

#include "cli/calculator.h"
#include "tests/cli/calculator_fixture.h"
#include "tests/geo/synthetic_data.h"

namespace quelvar {
namespace {

using test::Outcome;
using test::ReadBytes;

// The sheet 上游 of profiles.fods and the table of profile.csv, as typed in: the distances shown in
// the workbook with digit grouping ("1,181"), the elevations decimals no double holds exactly.
const std::string kUpstream = "0  100\r\n125.5  100.36\r\n1181  106.88\r\n2404.04  112.04\r\n";
// The sheet 下游: a title row above the header, a row number column before the distances.
const std::string kDownstream = "0  50.1\r\n0.35  50.87\r\n1.2  52.3\r\n";

// The lines naming the node files written, without the notes on what the import chose.
std::string ResultLines(const std::string& out) {
  std::string lines;
  for (std::size_t start = 0, end; start < out.size(); start = end + 1) {
    end = out.find('\n', start);
    const std::string line = out.substr(start, end - start + 1);
    if (line.find(": note: ") == std::string::npos) lines += line;
  }
  return lines;
}

class WorkbookImport : public test::CalculatorTest {
 protected:
  WorkbookImport() {
    for (const auto& entry : std::filesystem::directory_iterator(QUELVAR_WORKBOOK_FIXTURES))
      std::filesystem::copy_file(entry.path(), folder_.Path(entry.path().filename().string()));
  }
};

struct WorkbookCase {
  std::string name;
  std::vector<std::string> args;
  std::string out;
};

class WorkbookFixtures : public WorkbookImport, public ::testing::WithParamInterface<WorkbookCase> {};

TEST_P(WorkbookFixtures, ImportTheNumbersPutIn) {
  std::vector<std::string> args = {"--import", "--out", "nodes.txt"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const Outcome run = Calc(args);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, kAllSucceeded);
  EXPECT_EQ(ResultLines(run.out), GetParam().out);
  EXPECT_EQ(ReadBytes(folder_.Path("nodes.txt")),
            GetParam().name.ends_with("downstream") ? kDownstream : kUpstream);
}

const std::string kMetres = "\tdistances in m (--unit m)";

INSTANTIATE_TEST_SUITE_P(
    Files, WorkbookFixtures,
    ::testing::Values(
        // The first sheet, 说明, holds notes and no numbers: the first sheet holding a profile is taken.
        WorkbookCase{"xlsx", {"profiles.xlsx"}, "nodes.txt\t4 nodes" + kMetres + "\tsheet 上游\n"},
        WorkbookCase{"ods", {"profiles.ods"}, "nodes.txt\t4 nodes" + kMetres + "\tsheet 上游\n"},
        WorkbookCase{"xls", {"profiles.xls"}, "nodes.txt\t4 nodes" + kMetres + "\tsheet 上游\n"},
        WorkbookCase{"xlsx_downstream",
                     {"--sheet", "下游", "profiles.xlsx"},
                     "nodes.txt\t3 nodes\tdistances in km\tsheet 下游\n"},
        WorkbookCase{"ods_downstream",
                     {"--sheet=下游", "profiles.ods"},
                     "nodes.txt\t3 nodes\tdistances in km\tsheet 下游\n"},
        WorkbookCase{"gpkg", {"profile.gpkg"}, "nodes.txt\t4 nodes" + kMetres + "\tlayer 纵断面\n"},
        WorkbookCase{"gpkg_layer_named",
                     {"--layer", "纵断面", "profile.gpkg"},
                     "nodes.txt\t4 nodes" + kMetres + "\tlayer 纵断面\n"},
        WorkbookCase{
            "csv_typed_by_csvt", {"profile.csv"}, "nodes.txt\t4 nodes" + kMetres + "\tlayer profile\n"},
        // A shapefile's field names are cut to 10 bytes: bed_elevation_m became bed_elevat.
        WorkbookCase{"dbf",
                     {"--columns", "distance_m,bed_elevat", "profile.dbf"},
                     "nodes.txt\t4 nodes" + kMetres + "\tlayer profile\n"}),
    test::CaseName());

TEST_F(WorkbookImport, AllSheetsWritesEachProfileSheetBesideTheBook) {
  const Outcome run = Calc({"--import", "--all-sheets", "profiles.ods"});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, kAllSucceeded);
  EXPECT_EQ(ResultLines(run.out), "profiles-上游.txt\t4 nodes" + kMetres + "\tsheet 上游\n" +
                                      "profiles-下游.txt\t3 nodes\tdistances in km\tsheet 下游\n");
  EXPECT_EQ(ReadBytes(folder_.Path("profiles-上游.txt")), kUpstream);
  EXPECT_EQ(ReadBytes(folder_.Path("profiles-下游.txt")), kDownstream);
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("profiles-说明.txt")));
  // The sheet's own row numbers locate what the import skipped.
  EXPECT_NE(
      run.out.find("profiles.ods:1: note: skipped a title row above the header: \"某河下游纵断面测量成果表"),
      std::string::npos);
}

// Every sheet taken or none: a layer that does not read stops the run before anything is written.
TEST_F(WorkbookImport, AllSheetsWritesNothingWhenASheetDoesNotRead) {
  const Outcome run = Calc({"--import", "--all-sheets", "profile.gpkg"});
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("profile.gpkg:1: layer 测站: ", 0), 0u) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("profile-纵断面.txt")));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("profile-测站.txt")));
}

// A workbook of one sheet of distance and elevation columns, as GDAL's XLSX driver writes it.
void MakeBook(const std::string& path, const std::string& sheet, double elevation) {
  geo::UseGdal();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("XLSX");
  test::Check(driver != nullptr, "driver");
  GDALDataset* book = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  test::Check(book != nullptr, "Create");
  OGRLayer* layer = book->CreateLayer(sheet.c_str(), nullptr, wkbNone, nullptr);
  test::Check(layer != nullptr, "CreateLayer");
  for (const char* name : {"distance", "elevation"}) {
    OGRFieldDefn field(name, OFTReal);
    test::Check(layer->CreateField(&field) == OGRERR_NONE, "CreateField");
  }
  for (int i = 0; i < 2; ++i) {
    OGRFeature row(layer->GetLayerDefn());
    row.SetField("distance", i * 1.5);
    row.SetField("elevation", elevation + i);
    test::Check(layer->CreateFeature(&row) == OGRERR_NONE, "CreateFeature");
  }
  GDALClose(book);
}

// Sheets are named only as their books are read: two books whose BOOK-SHEET.txt is one file
// ("reach" with "a-b", "reach-a" with "b") never write it twice, the second refused.
TEST_F(WorkbookImport, AllSheetsNeverWritesOneNodeFileTwice) {
  MakeBook(folder_.Path("reach.xlsx"), "a-b", 100);
  MakeBook(folder_.Path("reach-a.xlsx"), "b", 200);
  const Outcome run = Calc({"--import", "--all-sheets", "--force", "reach.xlsx", "reach-a.xlsx"});
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_EQ(ResultLines(run.out), "reach-a-b.txt\t2 nodes\tsheet a-b\n");
  EXPECT_EQ(
      run.err,
      "reach-a.xlsx: reach-a-b.txt is written already by this run, for another table or sheet: nothing was "
      "written for this one (import it alone, with --out naming another node file)\n");
  EXPECT_EQ(ReadBytes(folder_.Path("reach-a-b.txt")), "0  100\r\n1.5  101\r\n");
}

struct RefusedCase {
  std::string name;
  std::vector<std::string> args;
  int status;
  std::string err;
};

class WorkbookRefusals : public WorkbookImport, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(WorkbookRefusals, SayWhyAndWriteNothing) {
  folder_.Write("fake.xlsx", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n");
  folder_.Write("text.ods", "distance,elevation\n0,100\n");
  std::vector<std::string> args = {"--import"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const Outcome run = Calc(args);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, GetParam().err.size()), GetParam().err);
  for (const char* written : {"profiles.txt", "profile.txt", "fake.txt", "text.txt", "missing.txt"})
    EXPECT_FALSE(std::filesystem::exists(folder_.Path(written))) << written;
}

INSTANTIATE_TEST_SUITE_P(
    Files, WorkbookRefusals,
    ::testing::Values(
        RefusedCase{"no_such_sheet",
                    {"--sheet", "中游", "profiles.xlsx"},
                    kSomeFailed,
                    "profiles.xlsx: no sheet named '中游' (its sheets: 说明, 上游, 下游)\n"},
        RefusedCase{"no_such_layer",
                    {"--layer", "river", "profile.gpkg"},
                    kSomeFailed,
                    "profile.gpkg: no layer named 'river' (its layers: 纵断面, 测站)\n"},
        RefusedCase{"the_sheet_of_notes",
                    {"--sheet", "说明", "profiles.xlsx"},
                    kSomeFailed,
                    "profiles.xlsx: no sheet holds a number\n"},
        RefusedCase{"a_pdf_named_xlsx",
                    {"fake.xlsx"},
                    kSomeFailed,
                    "fake.xlsx: not a table: a PDF document, which GDAL's XLSX driver does not read\n"},
        RefusedCase{"text_named_ods",
                    {"text.ods"},
                    kSomeFailed,
                    "text.ods: not a table: not a file GDAL's ODS driver reads"},
        RefusedCase{"missing_book", {"missing.xls"}, kSomeFailed, "missing.xls: File not found\n"},
        RefusedCase{"a_sheet_of_a_text_table",
                    {"--sheet", "x", "profile.csvt"},
                    kSomeFailed,
                    "profile.csvt: --sheet, --layer and --all-sheets go with a workbook"},
        // The shapefile's cut names are not recognised: the line of its field names is located.
        RefusedCase{"dbf_cut_names", {"profile.dbf"}, kSomeFailed, "profile.dbf:1: layer profile: "},
        RefusedCase{"all_sheets_and_out",
                    {"--all-sheets", "--out", "a.txt", "profiles.xlsx"},
                    kBadArguments,
                    "quelvar-calc: --all-sheets writes BOOK-SHEET.txt beside the book: no --out\n"},
        RefusedCase{"sheet_and_all_sheets",
                    {"--sheet", "上游", "--all-sheets", "profiles.xlsx"},
                    kBadArguments,
                    "quelvar-calc: give one of --sheet NAME, --layer NAME and --all-sheets\n"}),
    test::CaseName());

}  // namespace
}  // namespace quelvar
