// The report's parts: the text that wraps with sub- and superscripts, the flow onto pages, and the
// Chinese wording of the profile's warnings.
#include <gtest/gtest.h>

#include "report/page_flow.h"
#include "report/report_fonts.h"
#include "report/report_texts.h"
#include "report/rich_text.h"
#include "tests/core/case_name.h"

namespace quelvar {
namespace {

TEST(RichText, DrawsMarkedSubAndSuperscriptsSmaller) {
  const QFont font = ReportFont(10);
  const RichText marked(QString::fromUtf8("H_{i−1} + L^{2}"), font);
  EXPECT_EQ(marked.Plain(), QString::fromUtf8("Hi−1 + L2"));
  EXPECT_LT(marked.Width(), RichText(QString::fromUtf8("Hi−1 + L2"), font).Width());
  EXPECT_GT(marked.Ascent(), RichText("H", font).Ascent());    // the superscript rises above the line
  EXPECT_GT(marked.Descent(), RichText("H", font).Descent());  // the subscript drops below it
}

TEST(RichText, WrapsWithinTheWidthKeepingEveryCharacter) {
  const QString text = QString::fromUtf8(report_texts::kWhereKm);
  const RichText whole(text, ReportFont(10));
  for (const double width : {120.0, 200.0, 330.0}) {
    const std::vector<RichText> lines = whole.Wrapped(width);
    EXPECT_GT(lines.size(), 1u) << width;
    QString joined;
    for (const RichText& line : lines) {
      EXPECT_LE(line.Width(), width + 1e-9) << line.Plain().toStdString();
      EXPECT_FALSE(line.Plain().startsWith(QString::fromUtf8("，"))) << line.Plain().toStdString();
      EXPECT_FALSE(line.Plain().startsWith(QString::fromUtf8("。"))) << line.Plain().toStdString();
      EXPECT_FALSE(line.Plain().startsWith(' '));
      joined += line.Plain();
    }
    // Only blanks at the breaks go.
    EXPECT_EQ(joined.remove(' '), whole.Plain().remove(' ')) << width;
  }
}

TEST(RichText, BreaksAPathWiderThanTheLineAnywhere) {
  const RichText path("/home/hydrology/surveys/2023/upper-reach/profiles", ReportFont(10));
  const std::vector<RichText> lines = path.Wrapped(60);
  EXPECT_GT(lines.size(), 2u);
  for (const RichText& line : lines) EXPECT_LE(line.Width(), 60);
}

TEST(PageFlow, StartsANewPageForABandThatDoesNotFit) {
  PageFlow flow(400, 100);
  flow.Gap(10);  // nothing at a page's top
  EXPECT_EQ(flow.Room(), 100);
  flow.Add(60, {});
  flow.Gap(10);
  EXPECT_EQ(flow.Room(), 30);
  flow.Add(30, {});
  EXPECT_EQ(flow.PageCount(), 1);
  flow.Add(1, {});
  EXPECT_EQ(flow.PageCount(), 2);
  flow.KeepRoom(99);  // fits
  EXPECT_EQ(flow.PageCount(), 2);
  flow.KeepRoom(100);
  EXPECT_EQ(flow.PageCount(), 3);
  flow.NewPage();  // the page is still empty
  EXPECT_EQ(flow.PageCount(), 3);
  flow.Add(250, {});  // taller than a page: it gets one of its own
  EXPECT_EQ(flow.PageCount(), 3);
  flow.Add(1, {});
  EXPECT_EQ(flow.PageCount(), 4);
}

struct WordingCase {
  const char* name;
  ProfileWarning warning;
  const char* text;
};

class WarningWording : public ::testing::TestWithParam<WordingCase> {};

TEST_P(WarningWording, NamesTheNodesBySerialNumberAndTheFilesLinesAsSuch) {
  EXPECT_EQ(report_texts::ProfileWarningText(GetParam().warning), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Warnings, WarningWording,
    ::testing::Values(
        WordingCase{"one_row",
                    {ProfileCheck::kDistancesNotIncreasing, {3}},
                    "序号 3 节点的起点距不大于上一节点的起点距（起点距应逐点增大）"},
        WordingCase{"runs_and_single_rows",
                    {ProfileCheck::kDistancesShownOtherwise, {2, 3, 4, 7, 9, 10}},
                    "序号 2～4、7、9～10 节点的起点距小数位多于表中显示的两位（保存时将被舍入）"},
        WordingCase{"elevations",
                    {ProfileCheck::kElevationsShownOtherwise, {5}},
                    "序号 5 节点的高程小数位多于表中显示的三位（保存时将被舍入）"},
        WordingCase{"first_distance",
                    {ProfileCheck::kFirstDistanceNotZero, {}},
                    "第一个节点的起点距不为 0（本方法从起点距 0 量起）"},
        WordingCase{"highest_start",
                    {ProfileCheck::kStartsAtHighestPoint, {}},
                    "纵断面从最高点开始（本方法以第一个节点为出口断面，节点可能是从源头开始排列的）"},
        WordingCase{"one_number_lines_of_the_file",
                    {ProfileCheck::kOneNumberLines, {2, 5}},
                    "文件第 2、5 行只有一个数，其高程取自下一行"},
        WordingCase{
            "kilometres_in_metres",
            {ProfileCheck::kLooksLikeKilometres, {}},
            "起点距像是以公里计的：按米计，河长不到 50 米，比降却超过 500‰（起点距的单位应为公里？）"},
        WordingCase{
            "metres_in_kilometres",
            {ProfileCheck::kLooksLikeMetres, {}},
            "起点距像是以米计的：按公里计，河长超过 7000 公里，比任何河流都长（起点距的单位应为米？）"}),
    test::CaseName());

// A file's failure in the summary: each place with its line of the file and the file's own text, the
// program's messages in Chinese as the window words them, the file system's as they stand.
TEST(FailureText, WordsEachPlaceInChineseKeepingTheFilesText) {
  EXPECT_EQ(
      report_texts::FailureText("line 2: Invalid numeric input: \"1,5\"", {{2, "1,5", kInvalidNumericInput}}),
      "文件第 2 行：不是有效的数字：“1,5”");
  EXPECT_EQ(report_texts::FailureText("x", {{3, "12,5", kInvalidNumericInput}, {1002, "", kTooManyNodes}}),
            "文件第 3 行：不是有效的数字：“12,5”；文件第 1002 行：节点太多：一个纵断面最多有 1001 个节点");
  EXPECT_EQ(report_texts::FailureText(kTooFewNodes, {}), "计算至少需要两个节点");
  EXPECT_EQ(report_texts::FailureText(kFileNotFound, {}), "File not found");
  EXPECT_EQ(report_texts::FailureText(kDivisionByZero, {}), "除数为零（河长为 0？）");
  // A control character of the file shows as the calculator shows it.
  EXPECT_EQ(report_texts::FailureText("", {{4, "1\t2", kInvalidNumericInput}}),
            "文件第 4 行：不是有效的数字：“1\\t2”");
}

TEST(ExaggerationNote, SaysHowTheVerticalScaleComparesWithTheHorizontal) {
  EXPECT_EQ(report_texts::ExaggerationNote(200), "垂直比例放大 200 倍");
  EXPECT_EQ(report_texts::ExaggerationNote(2.5), "垂直比例放大 2.5 倍");
  EXPECT_EQ(report_texts::ExaggerationNote(1), "垂直比例与水平比例相同");
  EXPECT_EQ(report_texts::ExaggerationNote(0.5), "垂直比例为水平比例的 0.5 倍");
}

}  // namespace
}  // namespace quelvar
