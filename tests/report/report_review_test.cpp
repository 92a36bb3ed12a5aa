// The report as its reviewer reads it, page by page (pdftotext), and its editable copy (content.xml):
// complete, laid out without orphaned headings or rows, and each printed value of the working
// reproducible from the printed values above it.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "core/profile_origin.h"
#include "report/report_odt.h"
#include "report/report_texts.h"
#include "tests/report/report_fixture.h"

namespace quelvar {
namespace {

using test::Lines;
using test::PdfText;
using test::Unspaced;

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// A profile of `nodes` nodes from 241 m rising to about 1,296 m, distances in km with two decimals.
std::string RisingProfile(int nodes) {
  std::string text;
  for (int i = 0; i < nodes; ++i) {
    const int x = i * 80 + (i % 7);                    // hundredths of a kilometre
    const int h = 241000 + i * 1055000 / (nodes - 1);  // thousandths of a metre
    text += std::to_string(x / 100) + "." + std::to_string(100 + x % 100).substr(1) + " " +
            std::to_string(h / 1000) + "." + std::to_string(1000 + h % 1000).substr(1) + "\n";
  }
  return text;
}

// The lines of each page as the layout reads them, without the running head and the page number.
std::vector<std::vector<std::string>> PageLines(const std::string& pdf) {
  std::vector<std::vector<std::string>> pages;
  for (int page = 1; page <= test::PdfPages(pdf); ++page) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(PdfText(pdf, "-layout", page))) {
      const std::string text = Trimmed(line);
      if (!text.empty() && text != "\f") lines.push_back(text);
    }
    if (!lines.empty()) lines.erase(lines.begin());  // the running head
    if (!lines.empty() && lines.back().find("页共") != std::string::npos) lines.pop_back();
    pages.push_back(lines);
  }
  return pages;
}

// What is a heading or a caption: never the last line of a page.
bool IsHeading(const std::string& line) {
  static const std::regex heading(
      "^(一|二|三|四|五)、.*|^(目录|计算成果汇总)$|^\\d+\\. \\S+$|^(续)?表\\d+ .*|^图\\d+ .*");
  return std::regex_match(line, heading);
}

// A node table's row: 序号, X, H.
const std::regex kNodeRow("^\\d+\\s+\\d+\\.\\d+\\s+\\d+\\.\\d+(\\s.*)?$");

class ReportReview : public test::ReportTest {};

TEST_F(ReportReview, TheTitleBlockHoldsTheFieldsGivenAndLeavesTheOthersBlank) {
  ReportDocument document = Document({{"reach.txt", test::kGaugeReach}});
  document.fields.project = "某某水库工程";
  document.fields.datum = "1985国家高程基准";
  document.fields.source = "1:10000 地形图（2019 年测）";
  // A long title, broken by the newline, wraps whole onto the page.
  const std::string second =
      "清水河干流某某水库坝址以上河道纵断面平均比降计算书（供设计洪水推理公式法产汇流参数及洪峰流量计算用，按"
      "等面积法计算，"
      "节点取自一比一万地形图）";
  document.title = "某某水库工程\n" + second;
  const std::string pdf = Pdf(document);
  const std::vector<std::string> lines = PageLines(pdf).front();
  EXPECT_EQ(lines.front(), "某某水库工程");  // the title's first line, alone
  EXPECT_NE(Unspaced(PdfText(pdf, "-raw", 1)).find(Unspaced(second)), std::string::npos);
  const std::map<std::string, std::string> expected = {{"工程名称：", "某某水库工程"},
                                                       {"设计阶段：", ""},
                                                       {"计算书编号：", ""},
                                                       {"河流（流域）：", ""},
                                                       {"计算断面：", ""},
                                                       {"高程基准：", "1985国家高程基准"},
                                                       {"基本资料：", "1:10000 地形图（2019 年测）"}};
  for (const auto& [label, value] : expected) {
    const auto line =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(label); });
    ASSERT_NE(line, lines.end()) << label;
    EXPECT_EQ(Trimmed(line->substr(label.size())), value) << label;
  }
  // The running head is one line within the margins: the title, elided.
  const std::string head = Lines(PdfText(pdf, "-layout", 1)).front();
  EXPECT_NE(head.find("…"), std::string::npos) << head;
}

// A profile the program made from a DEM says so in 基本资料: the DEM, its coordinate system and the
// line or outlet and F, after what was given; one changed since says that its source is only a hint.
TEST_F(ReportReview, BasicDataNamesWhereAProfileMadeByTheProgramCameFrom) {
  const std::string nodes = "0  100.0\r\n1500  101.75\r\n";
  ProfileOrigin origin;
  origin.metres = true;
  origin.source = "outlet";
  origin.dem = "terrain/dem.tif";
  origin.crs = "EPSG:32650";
  origin.outlet = "500290,4000230";
  origin.areaKm2 = "0.4100";
  folder_.Write("p.txt.quelvar", ProfileOriginText(origin, nodes));
  struct Case {
    const char* given;
    const char* nodeBytes;
    std::string expected;
  };
  const std::string traced =
      "数字高程模型 terrain/dem.tif（EPSG:32650），自出口断面 500290,4000230 追溯最长流路，流域面积 F = "
      "0.4100 km²";
  for (const Case& c :
       {Case{"", nodes.c_str(), traced}, Case{"1:10000 地形图", nodes.c_str(), "1:10000 地形图；" + traced},
        Case{"", "0  100.0\r\n1600  101.75\r\n", traced + "；节点文件在此之后已改动，来源仅供参考"}}) {
    ReportDocument document = Document({{"p.txt", c.nodeBytes}}, true);
    document.fields.source = c.given;
    const std::string pdf = Pdf(document);
    EXPECT_NE(Unspaced(PdfText(pdf, "-raw", 1)).find(Unspaced("基本资料：" + c.expected)), std::string::npos);
    // F in the conclusion where the side file describes the nodes as they are.
    const bool current = c.expected.ends_with(traced);
    EXPECT_EQ(
        Unspaced(PdfText(pdf, "-raw")).find(Unspaced("结论：本计算断面以上流域面积 F 为 0.4100 km²，")) !=
            std::string::npos,
        current)
        << c.given;
  }
}

TEST_F(ReportReview, NoPageEndsWithAHeadingOrHoldsASingleRowOfATable) {
  // Node counts whose last row would go alone onto a page (14, 54, 103), others, several profiles.
  std::vector<ReportDocument> documents;
  for (const int nodes : {14, 18, 30, 40, 41, 54, 60, 90, 103})
    documents.push_back(Document({{"p" + std::to_string(nodes) + ".txt", RisingProfile(nodes)}}));
  documents.push_back(
      Document({{"a.txt", test::kGaugeReach}, {"b.txt", RisingProfile(41)}, {"c.txt", RisingProfile(7)}}));
  for (const ReportDocument& document : documents) {
    const std::string pdf = Pdf(document);
    const auto pages = PageLines(pdf);
    for (std::size_t page = 0; page < pages.size(); ++page) {
      ASSERT_FALSE(pages[page].empty());
      EXPECT_FALSE(IsHeading(pages[page].back())) << document.profiles.front().fileName << " page "
                                                  << page + 1 << " ends with " << pages[page].back();
      const auto rows = std::count_if(pages[page].begin(), pages[page].end(), [](const std::string& line) {
        return std::regex_match(line, kNodeRow);
      });
      EXPECT_NE(rows, 1) << document.profiles.front().fileName << " page " << page + 1;
    }
  }
}

TEST_F(ReportReview, EveryContinuationPageOfALongTableSaysWhoseTableGoesOn) {
  const std::string pdf = Pdf(Document({{"long-reach.txt", test::LongProfile(1001)}}));
  const auto pages = PageLines(pdf);
  int first = -1, continued = 0;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const bool rows = std::any_of(pages[page].begin(), pages[page].end(),
                                  [](const std::string& line) { return std::regex_match(line, kNodeRow); });
    if (!rows) continue;
    if (first < 0) {
      first = static_cast<int>(page);
      EXPECT_NE(std::find(pages[page].begin(), pages[page].end(), "表1 long-reach.txt 节点数据"),
                pages[page].end());
      continue;
    }
    ++continued;
    EXPECT_EQ(pages[page].front(), "续表1 long-reach.txt") << "page " << page + 1;
  }
  EXPECT_GE(continued, 15);
}

// The printed working's values, in order.
std::vector<std::string> WorkingValues(const std::string& text) {
  std::vector<std::string> values;
  std::smatch match;
  for (const std::string& line : Lines(text)) {
    if (std::regex_search(line, match, std::regex("\\s(-?\\d+\\.\\d+)( \\*)?\\s+(米·公里|公里2?|‰)$")))
      values.push_back(match[1].str() + match[2].str());
  }
  return values;
}

struct WorkingCase {
  const char* name;
  const char* bytes;
  bool metres;
  const char* square = nullptr;  // L² as printed, where the case is about it
};

class ReproducibleWorking : public test::ReportTest, public ::testing::WithParamInterface<WorkingCase> {};

// L, S, 2·H1·L, S − 2·H1·L, L², J: each follows from the printed values above it, to its last digit,
// or is marked as carrying more digits, and the note says so.
TEST_P(ReproducibleWorking, FollowsFromThePrintedValuesOrSaysWhereNot) {
  const WorkingCase& c = GetParam();
  const ReportDocument document = Document({{"p.txt", c.bytes}}, c.metres);
  const std::string text = PdfText(Pdf(document), "-layout");
  std::vector<std::string> v = WorkingValues(text.substr(text.find("二、计算过程与成果")));
  ASSERT_GE(v.size(), 6u) << text;
  v.resize(6);
  const std::string h1 = Trimmed(document.profiles.front().elevations.front());
  const auto read = [](const std::string& s) { return std::stold(s.substr(0, s.find(' '))); };
  const auto decimals = [](const std::string& s) {
    const std::string number = s.substr(0, s.find(' '));
    return static_cast<int>(number.size() - number.find('.') - 1);
  };
  const auto agrees = [&](const std::string& printed, long double recomputed) {
    if (printed.ends_with(" *")) return true;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals(printed), recomputed);
    return printed == buffer;
  };
  EXPECT_TRUE(agrees(v[2], 2 * std::stold(h1) * read(v[0]))) << v[2];
  EXPECT_TRUE(agrees(v[3], read(v[1]) - read(v[2]))) << v[3];
  EXPECT_TRUE(agrees(v[4], read(v[0]) * read(v[0]))) << v[4];
  if (c.square) {
    EXPECT_EQ(v[4], c.square) << "L² is the printed L squared, every digit of it";
  }
  EXPECT_TRUE(agrees(v[5], read(v[3]) / read(v[4]))) << v[5];
  const bool marked = std::any_of(v.begin(), v.end(), [](const std::string& s) { return s.ends_with(" *"); });
  EXPECT_NE(
      Unspaced(text).find(Unspaced(marked ? report_texts::kWorkingNoteMarked : report_texts::kWorkingNote)),
      std::string::npos);
  // J with four decimals, and the boxed result as the program gives it.
  EXPECT_EQ(decimals(v[5]), 4);
  EXPECT_NE(text.find(document.profiles.front().slope), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ReproducibleWorking,
    ::testing::Values(
        WorkingCase{"gauge_reach_km", test::kGaugeReach, false},
        WorkingCase{"gauge_reach_m", test::kGaugeReachM, true},
        // Large sums in metres: the numerator once magnified S's hidden digits.
        WorkingCase{"long_reach_m", "0 1000.5\n25000 1300.25\n61234.56 1688.125\n90000 2100.5\n", true},
        WorkingCase{"a_short_reach_m", "0 100\n1.5 101.75\n3.2 103.875\n", true},
        WorkingCase{"uneven_km", "0 241.317\n1.37 288.911\n2.93 301.004\n7.77 540.555\n", false},
        // L = 3.805 km: J divided by L² rounded to four decimals would miss its last digit.
        WorkingCase{"square_of_many_digits_m", "0 811.72\n1200 1000.5\n3805 1410.2\n", true, "14.478025"}),
    test::CaseName());

// Every row of the node table: its step from the distances, its area term from the elevations and the
// step, its running sum from the row above, each as printed, or marked with the note saying why.
TEST_P(ReproducibleWorking, TheNodeTablesRowsFollowFromThePrintedValues) {
  const WorkingCase& c = GetParam();
  const std::string text = PdfText(Pdf(Document({{"p.txt", c.bytes}}, c.metres)), "-layout");
  const std::regex row(
      "^\\s*(\\d+)\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)( \\*)?\\s+(\\S+)( \\*)?\\s+(\\S+)( \\*)?\\s*$");
  const auto fixed = [](long double v, const std::string& like) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", static_cast<int>(like.size() - like.find('.') - 1), v);
    return std::string(buffer);
  };
  std::string x = "0", h, sum;
  bool first = true, marked = false;
  int rows = 0;
  std::smatch m;
  for (const std::string& line : Lines(text.substr(text.find("五、节点数据")))) {
    if (first) {
      std::smatch start;
      if (std::regex_match(line, start, std::regex("^\\s*1\\s+(\\S+)\\s+(\\S+)\\s*$"))) {
        x = start[1], h = start[2], first = false;
      }
      continue;
    }
    if (!std::regex_match(line, m, row)) continue;
    ++rows;
    const std::string step = m[4], term = m[6], running = m[8];
    if (!m[5].matched) {
      EXPECT_EQ(step, fixed(std::stold(m[2]) - std::stold(x), step)) << line;
    }
    const long double scale = c.metres ? 0.001L : 1;
    if (!m[7].matched) {
      EXPECT_EQ(term, fixed((std::stold(h) + std::stold(m[3])) * std::stold(step) * scale, term)) << line;
    }
    if (!m[9].matched && !sum.empty()) {
      EXPECT_EQ(running, fixed(std::stold(sum) + std::stold(term), running)) << line;
    }
    marked = marked || m[5].matched || m[7].matched || m[9].matched;
    x = m[2], h = m[3], sum = running;
  }
  EXPECT_GE(rows, 2);
  EXPECT_EQ(Unspaced(text).find(Unspaced(report_texts::kTableMarked)) != std::string::npos, marked);
}

TEST_F(ReportReview, ANodeWithMoreDecimalsThanTheGridShowsIsPrintedAsUsed) {
  const std::string pdf = Pdf(Document({{"p.txt", "0 100\n1.234 100.12345\n2.5 101\n"}}));
  const std::string text = PdfText(pdf, "-layout");
  std::smatch row;
  ASSERT_TRUE(std::regex_search(text, row,
                                std::regex("\\n\\s*2\\s+1\\.234\\s+100\\.12345\\s+1\\.234\\s+(\\d+\\.\\d+)")))
      << text;
  EXPECT_EQ(row[1].str(), "246.9523");  // (100 + 100.12345) · 1.234
  EXPECT_NE(Unspaced(text).find(Unspaced(report_texts::kFileValuesNote)), std::string::npos);
}

TEST_F(ReportReview, ElevationAxisRunsFromJustBelowTheLowestToJustAboveTheHighestNode) {
  for (const double exaggeration : {0.0, 20.0}) {
    ReportDocument document = Document({{"p.txt", RisingProfile(25)}});
    document.exaggeration = exaggeration;
    const std::string text = PdfText(Pdf(document), "-layout");
    const std::string picture =
        text.substr(text.find("四、河道纵断面图"), text.find("图1 ") - text.find("四、河道纵断面图"));
    std::vector<double> ticks;
    std::smatch match;
    for (const std::string& line : Lines(picture)) {
      if (std::regex_match(line, match, std::regex("^\\s*(-?\\d+)\\s*$")))
        ticks.push_back(std::stod(match[1]));
    }
    ASSERT_GE(ticks.size(), 2u) << picture;
    const double low = 241, high = 1296, margin = (high - low) * 0.05;
    for (const double tick : ticks) {
      EXPECT_GE(tick, low - margin) << exaggeration;
      EXPECT_LE(tick, high + margin) << exaggeration;
    }
    if (exaggeration > 0) {
      EXPECT_NE(text.find("垂直比例放大 20 倍"), std::string::npos);
    }
  }
}

TEST_F(ReportReview, SeveralProfilesHaveContentsAWholeNameTableAndTheirFolderOnce) {
  const ReportDocument document = Document({{"gauge-reach-upper-tributary-km.txt", test::kGaugeReach},
                                            {"b.txt", RisingProfile(41)},
                                            {"back.txt", "0 100\n2 101\n1 102\n"}});
  const std::string pdf = Pdf(document);
  const std::string first = PdfText(pdf, "-raw", 1);
  EXPECT_NE(Unspaced(first).find("gauge-reach-upper-tributary-km.txt"), std::string::npos) << first;
  const std::string folder = document.profiles.front().folder;
  std::size_t count = 0;
  for (std::size_t at = 0; (at = first.find(folder, at)) != std::string::npos; at += folder.size()) ++count;
  EXPECT_EQ(count, 1u) << first;
  // The contents give the page each section starts on.
  std::smatch entry;
  std::string rest = first;
  int entries = 0;
  while (std::regex_search(rest, entry, std::regex("(\\d+\\. \\S+\\.txt) 第 (\\d+) 页"))) {
    ++entries;
    EXPECT_NE(PdfText(pdf, "-raw", std::stoi(entry[2])).find("\n" + entry[1].str() + "\n"), std::string::npos)
        << entry[1];
    rest = entry.suffix();
  }
  EXPECT_EQ(entries, 3);
  // A 10-85 slope that does not apply says so in full, wrapped within the page.
  EXPECT_NE(Unspaced(PdfText(pdf, "-raw")).find(Unspaced(report_texts::kNotApplicable)), std::string::npos);
  // Figures and node tables numbered through the report, the summary being table 1.
  const std::string all = PdfText(pdf, "-raw");
  for (const char* caption :
       {"图1 gauge-reach-upper-tributary-km.txt", "表2 gauge-reach-upper-tributary-km.txt", "图3 back.txt",
        "表4 back.txt", "表1 计算成果汇总"})
    EXPECT_NE(all.find(caption), std::string::npos) << caption;
}

TEST_F(ReportReview, TheOpenDocumentTextHoldsTheSameTextsAndNumbers) {
  ReportDocument document = Document({{"reach.txt", test::LongProfile(40)}});
  document.fields.project = "某某水库工程";
  document.title = "某某水库工程\n河道纵断面平均比降计算书";
  const QByteArray bytes = ReportOdt(document);
  ASSERT_FALSE(bytes.isEmpty());
  const std::string odt = folder_.Write("report.odt", bytes.toStdString());
  const std::string content = test::OdtText(odt);
  const std::string pdf = PdfText(Pdf(document), "-raw");
  const ReportProfile& profile = document.profiles.front();
  for (const std::string& text :
       {std::string("某某水库工程"), std::string("河道纵断面平均比降计算书"), std::string("工程名称："),
        std::string("一、计算依据与方法"), std::string(report_texts::kBasis), Trimmed(profile.length),
        profile.slope, report_texts::Conclusion(profile.length, profile.slope, ""),
        report_texts::NodeTable(1, "reach.txt"), report_texts::Figure(1, "reach.txt"),
        std::string("计算：")}) {
    EXPECT_NE(content.find(text), std::string::npos) << text;
  }
  // The working's values and every node's row, as the PDF prints them.
  for (const std::string& value : WorkingValues(PdfText(Pdf(document, "layout.pdf"), "-layout")))
    EXPECT_NE(content.find(value.substr(0, value.find(' '))), std::string::npos) << value;
  for (int i = 0; i < profile.NodeCount(); ++i) {
    const auto node = static_cast<std::size_t>(i);
    const std::string row =
        std::to_string(i + 1) + "\n" + profile.distances[node] + "\n" + profile.elevations[node] + "\n";
    EXPECT_NE(content.find(row), std::string::npos) << row;
  }
  // The picture as an image in the package.
  EXPECT_NE(test::CommandOutput("unzip -l " + test::ShellQuoted(odt)).find("Pictures/"), std::string::npos);
  EXPECT_NE(test::OdtContent(odt).find("<draw:image"), std::string::npos);
}

}  // namespace
}  // namespace quelvar
