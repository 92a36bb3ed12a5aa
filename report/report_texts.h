#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/profile_checks.h"

// Every text of the calculation report, in UTF-8. Formulas mark sub- and superscripts as "H_{0}" and
// "L^{2}" (rich_text.h draws them). The failures at the end are the program's messages, in English as
// the core's are: the calculator and the window print them unchanged.
namespace quelvar::report_texts {

inline constexpr const char* kDefaultTitle = "河道纵断面平均比降计算书";
inline constexpr const char* kProgramName = "Quelvar";

// The title block.
inline constexpr const char* kFile = "纵断面文件";
inline constexpr const char* kFolder = "所在文件夹";
inline constexpr const char* kModified = "文件修改时间";
inline constexpr const char* kReportDate = "计算书日期";
inline constexpr const char* kUnit = "起点距单位";
inline constexpr const char* kElevationUnit = "高程单位";
inline constexpr const char* kProgram = "计算程序";
inline constexpr const char* kProfileCount = "纵断面数";
inline constexpr const char* kUnitKm = "公里 (km)";
inline constexpr const char* kUnitM = "米 (m)";
inline constexpr const char* kElevationsInMetres = "米 (m)";
inline constexpr const char* kLabelEnd = "：";

// The signature block.
inline const std::vector<const char*> kSignatures = {"计算", "校核", "审查"};
inline constexpr const char* kSignatureDate = "日期";

// The page's running head and foot: "第 N 页 共 M 页".
inline std::string PageNumber(int page, int pages) {
  return "第 " + std::to_string(page) + " 页 共 " + std::to_string(pages) + " 页";
}

// The sections of a profile.
inline constexpr const char* kMethodHeading = "一、计算方法";
inline constexpr const char* kWorkingHeading = "二、计算过程与成果";
inline constexpr const char* kChecksHeading = "三、数据检查";
inline constexpr const char* kPictureHeading = "四、河道纵断面图";
inline constexpr const char* kNodesHeading = "五、节点数据";
inline constexpr const char* kSummaryHeading = "计算成果汇总";
inline std::string SectionTitle(int number, const std::string& fileName) {
  return std::to_string(number) + ". " + fileName;
}

// The method: the equal-area line and the slope's formula.
inline constexpr const char* kMethodLine =
    "平均比降线：过第一个节点（出口断面）的高程 H_{0} 作一条直线，使河道纵断面线在其上、下两侧与之所围的面积"
    "相等，该直线的坡度即为河道纵断面的平均比降 J，按下式计算：";
inline constexpr const char* kFormulaLeft = "J = ";
inline constexpr const char* kFormulaNumeratorKm = "Σ (H_{i−1} + H_{i}) · l_{i} − 2 · H_{0} · L";
inline constexpr const char* kFormulaNumeratorM =
    "[ Σ (H_{i−1} + H_{i}) · l_{i} × 0.001 − 2 · H_{0} · L × 0.001 ] × 10^{6}";
inline constexpr const char* kFormulaDenominator = "L^{2}";
inline constexpr const char* kFormulaRight = "  (‰)";
inline constexpr const char* kWhereKm =
    "式中：H_{i} 为第 i 个节点的高程（米）；l_{i} = X_{i} − X_{i−1} 为第 i 段的长度（公里）；L = X_{n−1} "
    "为最后一个节点的起点距，即河长（公里）；Σ 对 i = 1, 2, …, n−1 求和，n 为节点数。起点距以公里、高程以米"
    "计，J 的单位为 米/公里，即 ‰。";
inline constexpr const char* kWhereM =
    "式中：H_{i} 为第 i 个节点的高程（米）；l_{i} = X_{i} − X_{i−1} 为第 i 段的长度（米）；L = X_{n−1} "
    "为最后一个节点的起点距（米）；Σ 对 i = 1, 2, …, n−1 求和，n 为节点数。起点距以米计，乘以 0.001 "
    "换算为公里，J 的单位为 ‰。";

// The working and the result.
inline constexpr const char* kWorkingNote =
    "各过程值均取自计算所用的扩展精度数值，按四位小数显示（完整位数见 quelvar-calc --sheet）。";
inline constexpr const char* kNodeCount = "节点数 n";
inline constexpr const char* kLengthKm = "河长 L = X_{n−1}";
inline constexpr const char* kLengthM = "L = X_{n−1}";
inline constexpr const char* kSumKm = "Σ (H_{i−1} + H_{i}) · l_{i}";
inline constexpr const char* kSumM = "S = Σ (H_{i−1} + H_{i}) · l_{i} × 0.001";
inline constexpr const char* kTwiceKm = "2 · H_{0} · L";
inline constexpr const char* kTwiceM = "2 · H_{0} · L × 0.001";
inline constexpr const char* kNumeratorKm = "分子  Σ (H_{i−1} + H_{i}) · l_{i} − 2 · H_{0} · L";
inline constexpr const char* kNumeratorM = "分子  (S − 2 · H_{0} · L × 0.001) × 10^{6}";
inline constexpr const char* kLengthSquared = "L^{2}";
inline constexpr const char* kSlope = "J = 分子 / L^{2}";
inline constexpr const char* kLengthInKm = "河长 L × 0.001";
inline constexpr const char* kKm = "公里";
inline constexpr const char* kM = "米";
inline constexpr const char* kPerMille = "‰";
inline constexpr const char* kResult = "计算成果";
inline constexpr const char* kResultLength = "河长";
inline constexpr const char* kResultSlope = "比降";
inline constexpr const char* kComparisons = "比较（其他方法的比降，仅供参考，不是本计算书的成果）：";
inline constexpr const char* kEndToEnd = "首末两点比降 (H_{n−1} − H_{0}) / L";
inline constexpr const char* kTenEightyFive = "10-85 比降 (H_{0.85L} − H_{0.10L}) / 0.75L";
inline constexpr const char* kNotApplicable = "不适用（起点距未递增，或节点未覆盖 0.10 L 至 0.85 L）";

// The checks.
inline constexpr const char* kNoWarnings = "未发现问题。";

// The picture.
inline constexpr const char* kPictureCaption =
    "图中：节点连线为河道纵断面，虚线为平均比降线，两侧阴影面积相等。";

// The node table.
inline constexpr const char* kRowColumn = "序号";
inline constexpr const char* kDistanceColumnKm = "起点距 X (公里)";
inline constexpr const char* kDistanceColumnM = "起点距 X (米)";
inline constexpr const char* kElevationColumn = "高程 H (米)";
inline constexpr const char* kStepColumnKm = "段长 l_{i} (公里)";
inline constexpr const char* kStepColumnM = "段长 l_{i} (米)";
inline constexpr const char* kTermColumnKm = "(H_{i−1} + H_{i}) · l_{i}";
inline constexpr const char* kTermColumnM = "(H_{i−1} + H_{i}) · l_{i} × 0.001";
inline constexpr const char* kSumColumn = "累计 Σ";

// The summary of several profiles.
inline constexpr const char* kSummaryFile = "纵断面文件";
inline constexpr const char* kSummaryNodes = "节点数";
inline constexpr const char* kSummaryLength = "河长";
inline constexpr const char* kSummarySlope = "比降";
inline constexpr const char* kSummaryEndToEnd = "首末比降 (‰)";
inline constexpr const char* kSummaryTenEightyFive = "10-85 比降 (‰)";
inline constexpr const char* kSummaryWarnings = "警告";
inline constexpr const char* kSummaryFailed = "未能计算：";
inline constexpr const char* kNone = "—";
inline std::string WarningCount(std::size_t count) { return std::to_string(count) + " 条"; }

// The picture's vertical exaggeration, as a hydrologist states it on a long profile.
inline std::string ExaggerationNote(double exaggeration) {
  char number[32];
  std::snprintf(number, sizeof number, "%.6g", exaggeration);
  if (exaggeration == 1) return "垂直比例与水平比例相同";
  if (exaggeration > 1) return std::string("垂直比例放大 ") + number + " 倍";
  return std::string("垂直比例为水平比例的 ") + number + " 倍";
}

// Grid rows as "第 3 行" or "第 2～4、7 行".
inline std::string RowList(const std::vector<int>& rows) {
  std::string text = "第 ";
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    if (i > 0) text += "、";
    text += std::to_string(rows[i]);
    if (j > i) text += "～" + std::to_string(rows[j]);
    i = j + 1;
  }
  return text + " 行";
}

// The Chinese wording of a profile's warning, as the report prints it; the window can show the same.
inline std::string ProfileWarningText(const ProfileWarning& warning) {
  switch (warning.check) {
    case ProfileCheck::kDistancesNotIncreasing:
      return RowList(warning.rows) + "的起点距不大于上一节点的起点距（起点距应逐点增大）";
    case ProfileCheck::kFirstDistanceNotZero:
      return "第一个节点的起点距不为 0（本方法从起点距 0 量起）";
    case ProfileCheck::kStartsAtHighestPoint:
      return "纵断面从最高点开始（本方法以第一个节点为出口断面，节点可能是从源头开始排列的）";
    case ProfileCheck::kDistancesShownOtherwise:
      return RowList(warning.rows) + "的起点距小数位多于表中显示的两位（保存时将被舍入）";
    case ProfileCheck::kElevationsShownOtherwise:
      return RowList(warning.rows) + "的高程小数位多于表中显示的三位（保存时将被舍入）";
    case ProfileCheck::kOneNumberLines:  // the file's lines
      return RowList(warning.rows) + "只有一个数，其高程取自下一行";
    case ProfileCheck::kLooksLikeKilometres:
      return "起点距像是以公里计的：按米计，河长不到 50 米，比降却超过 500‰（起点距的单位应为公里？）";
    case ProfileCheck::kLooksLikeMetres:
      return "起点距像是以米计的：按公里计，河长超过 7000 公里，比任何河流都长（起点距的单位应为米？）";
  }
  return {};
}

// The failures.
inline constexpr const char* kFontMissing =
    "The report's font WenQuanYi Micro Hei is not installed (Debian package fonts-wqy-microhei)";
inline constexpr const char* kNotPainted = "The report's pages could not be painted";

}  // namespace quelvar::report_texts
