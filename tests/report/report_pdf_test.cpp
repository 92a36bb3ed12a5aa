// The report's PDF as a reviewer's reader sees it: read back with poppler-utils.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/row_table.h"
#include "plot/exaggerated_axes.h"
#include "report/report_texts.h"
#include "tests/core/number_fixtures.h"
#include "tests/report/report_fixture.h"

namespace quelvar {
namespace {

using test::FailureOf;
using test::Lines;
using test::PdfText;
using test::Unspaced;

// The result texts as the calculator prints them, from the computation itself.
LengthAndSlope CalculatorTexts(const std::string& bytes, bool metres) {
  ProfileStore store;
  NoRowTexts rows;
  LoadNodeText(bytes, store, rows);
  const LengthAndSlope result = ComputeLengthAndSlope(store, metres);
  return {ResultToUtf8(result.length), ResultToUtf8(result.slope)};
}

std::string Trimmed(const std::string& text) { return text.substr(text.find_first_not_of(' ')); }

class ReportPdf : public test::ReportTest {};

TEST_F(ReportPdf, HoldsEveryNodeOfALongProfileAcrossNumberedA4Pages) {
  const std::string profile = test::LongProfile(300);
  const std::string pdf = Pdf(Document({{"long-km.txt", profile}}));
  const std::string info = test::PdfInfo(pdf);
  EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
  const int pages = test::PdfPages(pdf);
  ASSERT_GE(pages, 6);  // 300 rows do not fit fewer

  // Every page says which it is of how many.
  for (int page = 1; page <= pages; ++page) {
    EXPECT_NE(PdfText(pdf, "-raw", page).find(report_texts::PageNumber(page, pages)), std::string::npos)
        << page;
  }
  // Every node, in order, with its row, distance and elevation as the grid shows them; the table's
  // header on every page that holds rows of it.
  ProfileStore store;
  RowTable rows;
  LoadNodeText(profile, store, rows);
  const std::vector<std::string> lines = Lines(PdfText(pdf));
  std::size_t at = 0;
  for (int row = 1; row <= 300; ++row) {
    const std::regex node("^\\s*" + std::to_string(row) + "\\s+" + Trimmed(rows.Cell(1, row)) + "\\s+" +
                          Trimmed(rows.Cell(2, row)) + "(\\s|$)");
    while (at < lines.size() && !std::regex_search(lines[at], node)) ++at;
    ASSERT_LT(at, lines.size()) << "row " << row << " is missing or out of order";
  }
  int pagesWithRows = 0;
  for (int page = 1; page <= pages; ++page) {
    const std::string text = PdfText(pdf, "-layout", page);
    if (!std::regex_search(text, std::regex("\\n\\s*\\d+\\s+\\d+\\.\\d\\d\\s+\\d+\\.\\d\\d\\d"))) continue;
    ++pagesWithRows;
    EXPECT_NE(text.find("高程 H (米)"), std::string::npos) << "no table header on page " << page;
  }
  EXPECT_GE(pagesWithRows, 5);
}

TEST_F(ReportPdf, EmbedsEveryFont) {
  const std::string fonts = test::PdfFonts(Pdf(Document({{"km.txt", test::kGaugeReach}})));
  int count = 0;
  for (const std::string& line : Lines(fonts)) {
    std::smatch columns;  // type and encoding, then emb sub uni, then the object's number
    if (!std::regex_search(line, columns,
                           std::regex("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$")))
      continue;
    ++count;
    EXPECT_EQ(columns[1], "yes") << "not embedded: " << line;
    EXPECT_EQ(columns[3], "yes") << "no Unicode map, so no text to find: " << line;
  }
  EXPECT_GE(count, 1) << fonts;
  EXPECT_NE(fonts.find("WenQuanYiMicroHei"), std::string::npos) << fonts;
}

struct WorkingCase {
  const char* name;
  const char* bytes;
  bool metres;
  std::vector<std::string> values;  // the working's values, in order
};

class ReportWorking : public test::ReportTest, public ::testing::WithParamInterface<WorkingCase> {};

TEST_P(ReportWorking, ShowsTheWorkingAndTheResultTextsAsTheCalculatorPrintsThem) {
  const WorkingCase& c = GetParam();
  const std::string text = PdfText(Pdf(Document({{"profile.txt", c.bytes}}, c.metres)), "-raw");
  const LengthAndSlope result = CalculatorTexts(c.bytes, c.metres);
  // Byte for byte, but for the length's leading blank, which no reader of a page can tell apart
  // from the space before it.
  EXPECT_NE(text.find(Trimmed(result.length)), std::string::npos) << text;
  EXPECT_NE(text.find(result.slope), std::string::npos) << text;
  EXPECT_NE(text.find(report_texts::kDefaultTitle), std::string::npos);
  std::size_t at = text.find("二、计算过程与成果");
  ASSERT_NE(at, std::string::npos);
  for (const std::string& value : c.values) {
    at = text.find(value, at);
    ASSERT_NE(at, std::string::npos) << value << " missing or out of order in\n" << text;
  }
  EXPECT_NE(text.find("首末两点比降"), std::string::npos);
  EXPECT_NE(text.find("10-85 比降"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Units, ReportWorking,
    ::testing::Values(
        // n, L, the sum, 2·H1·L, the numerator, L², J; then the end-to-end and 10-85 slopes.
        WorkingCase{
            "kilometres",
            test::kGaugeReach,
            false,
            {"3", "3.2000", "652.1875", "640.0000", "12.1875", "10.2400", "1.1902", "1.2109", "1.2090"}},
        // In kilometres as well: L = X_n × 0.001.
        WorkingCase{"metres",
                    test::kGaugeReachM,
                    true,
                    {"3", "3200.0000", "3.2000", "652.1875", "640.0000", "12.1875", "10.2400", "1.1902",
                     "1.2109", "1.2090"}}),
    test::CaseName());

TEST_F(ReportPdf, ListsEveryWarningOfTheProfile) {
  // Starts beyond 0, goes back at row 2, and row 3's distance has more decimals than the grid shows.
  const ReportDocument document = Document({{"odd.txt", "0.5 100\r\n0.4 100.5\r\n1.234 101\r\n"}});
  const std::vector<ProfileWarning>& warnings = document.profiles.front().warnings;
  ASSERT_EQ(warnings.size(), 3u);
  const std::string text = Unspaced(PdfText(Pdf(document), "-raw"));
  for (const ProfileWarning& warning : warnings)
    EXPECT_NE(text.find(Unspaced(report_texts::ProfileWarningText(warning))), std::string::npos);
  EXPECT_NE(text.find(Unspaced("序号 2 节点的起点距不大于上一节点的起点距")), std::string::npos);
  EXPECT_EQ(text.find(Unspaced(report_texts::kNoWarnings)), std::string::npos);
}

// The checks that need the file's lines and the unit reach the report as well.
TEST_F(ReportPdf, ListsTheOneNumberLinesAndAnUnlikelyUnit) {
  const ReportDocument document = Document({{"km.txt", "0 100\r\n1.5\r\n101.75\r\n3.2 103.875\r\n"}}, true);
  const std::string text = Unspaced(PdfText(Pdf(document), "-raw"));
  EXPECT_NE(text.find(Unspaced("文件第 2 行只有一个数，其高程取自下一行")), std::string::npos);
  EXPECT_NE(text.find(Unspaced("起点距像是以公里计的")), std::string::npos);
}

TEST_F(ReportPdf, StatesTheExaggerationOfItsVectorPicture) {
  ReportDocument document = Document({{"km.txt", test::kGaugeReach}});
  std::smatch number;
  const std::string automatic = PdfText(Pdf(document), "-raw");
  ASSERT_TRUE(std::regex_search(automatic, number, std::regex("垂直比例放大 (\\d+) 倍"))) << automatic;
  const double chosen = std::stod(number[1]);
  EXPECT_EQ(NiceExaggerationAtMost(chosen), chosen);
  document.exaggeration = 7;
  const std::string given = Pdf(document, "given.pdf");
  EXPECT_NE(PdfText(given, "-raw").find("垂直比例放大 7 倍"), std::string::npos);
  // Drawn, not pasted in as an image.
  const std::string images = test::CommandOutput("pdfimages -list " + test::ShellQuoted(given));
  EXPECT_EQ(Lines(images).size(), 2u) << images;  // the list's two header lines and no image
}

TEST_F(ReportPdf, OfSeveralProfilesSummarisesThemAllAndGivesEachComputedOneItsSection) {
  ReportDocument document = Document({{"a.txt", test::kGaugeReach}, {"b.txt", test::LongProfile(40)}});
  document.profiles.insert(document.profiles.begin() + 1,
                           FailedReportProfile("bad.txt", "line 2: Invalid numeric input: \"1,5\"",
                                               {{2, "1,5", "Invalid numeric input"}}));
  document.title = "某河流域纵断面比降计算书";
  const std::string pdf = Pdf(document);
  const std::string first = PdfText(pdf, "-raw", 1);
  EXPECT_NE(first.find("某河流域纵断面比降计算书"), std::string::npos);
  EXPECT_NE(first.find("计算成果汇总"), std::string::npos);
  for (const ReportProfile& profile : document.profiles)
    EXPECT_NE(first.find(profile.path.substr(profile.path.rfind('/') + 1)), std::string::npos)
        << profile.path;
  EXPECT_NE(Unspaced(first).find("未能计算：文件第2行：不是有效的数字：“1,5”"), std::string::npos) << first;
  // Each section from a page of its own: the pages where the working begins.
  std::vector<int> workingPages;
  for (int page = 1; page <= test::PdfPages(pdf); ++page) {
    const std::string text = PdfText(pdf, "-raw", page);
    if (text.find("二、计算过程与成果") != std::string::npos) workingPages.push_back(page);
    if (text.find("\n1. a.txt\n") != std::string::npos) {
      EXPECT_EQ(page, 2);
    }
  }
  EXPECT_EQ(workingPages.size(), 2u);
  EXPECT_EQ(PdfText(pdf, "-raw").find("2. bad.txt"), std::string::npos);  // no section for it
}

TEST_F(ReportPdf, ThatCannotBeWrittenLeavesNoFile) {
  const std::string path = folder_.Path("no-such-folder/report.pdf");
  const ReportDocument document = Document({{"km.txt", test::kGaugeReach}});
  EXPECT_EQ(FailureOf([&] { WriteReportPdf(document, QString::fromStdString(path)); }), "Invalid filename");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(folder_.EntryCount(), 1u);  // the profile alone: no temporary file stays behind
}

}  // namespace
}  // namespace quelvar
