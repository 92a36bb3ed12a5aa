#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "core/profile_checks.h"
#include "core/table_text.h"

// Every text of the calculation report, in UTF-8. Formulas mark sub- and superscripts as "H_{1}" and
// "L^{2}" (rich_text.h draws them). The failures at the end are the program's messages, in English as
// the core's are: the calculator and the window print them unchanged.
namespace quelvar::report_texts {

inline constexpr const char* kDefaultTitle = "河道纵断面平均比降计算书";
inline constexpr const char* kProgramName = "Quelvar";

// The title block: the design report's fields, then the file's.
inline constexpr const char* kProject = "工程名称";
inline constexpr const char* kStage = "设计阶段";
inline constexpr const char* kNumber = "计算书编号";
inline constexpr const char* kRiver = "河流（流域）";
inline constexpr const char* kSection = "计算断面";
inline constexpr const char* kDatum = "高程基准";
inline constexpr const char* kSource = "基本资料";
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
// Where a profile came from, as its side file says: the 基本资料 of a profile made by the program.
inline constexpr const char* kOriginDem = "数字高程模型 %1（%2）";     // %1 the DEM, %2 its CRS
inline constexpr const char* kOriginAlongLine = "，沿河道线 %1 取样";  // %1 data set, layer, feature
inline constexpr const char* kOriginFromOutlet = "，自出口断面 %1 追溯最长流路";  // %1 X,Y
inline constexpr const char* kOriginArea = "，流域面积 F = %1 km²";               // %1 the area
inline constexpr const char* kOriginTable = "表格 %1 导入";                       // %1 the table
inline constexpr const char* kOriginEdited = "；其后在窗口中编辑过（%1）";        // %1 the date
inline constexpr const char* kOriginStale = "；节点文件在此之后已改动，来源仅供参考";
inline constexpr const char* kFieldsJoined = "；";

// The signature block.
inline const std::vector<const char*> kSignatures = {"计算", "校核", "审查"};
inline constexpr const char* kSignatureDate = "日期";

// The page's running head and foot: "第 N 页 共 M 页".
inline std::string PageNumber(int page, int pages) {
  return "第 " + std::to_string(page) + " 页 共 " + std::to_string(pages) + " 页";
}

// The sections of a profile.
inline constexpr const char* kMethodHeading = "一、计算依据与方法";
inline constexpr const char* kWorkingHeading = "二、计算过程与成果";
inline constexpr const char* kChecksHeading = "三、数据检查";
inline constexpr const char* kPictureHeading = "四、河道纵断面图";
inline constexpr const char* kNodesHeading = "五、节点数据";
inline constexpr const char* kSummaryHeading = "计算成果汇总";
inline constexpr const char* kContentsHeading = "目录";
inline std::string SectionTitle(int number, const std::string& fileName) {
  return std::to_string(number) + ". " + fileName;
}
// The contents' entry of a section: its title and the page it starts on.
inline std::string ContentsPage(int page) { return "第 " + std::to_string(page) + " 页"; }

// The method's basis, the equal-area line and the slope's formula; nodes numbered as the table's 序号.
inline constexpr const char* kBasis =
    "依据：《水利水电工程设计洪水计算规范》（SL 44）及设计洪水计算中河道平均比降的面积包围法（等面积法）。";
inline constexpr const char* kMethodLine =
    "平均比降线：过第一个节点（出口断面，序号 1）的高程 H_{1} "
    "作一条直线，使河道纵断面线在其上、下两侧与之所围"
    "的面积相等，该直线的坡度即为河道纵断面的平均比降 J，按下式计算：";
inline constexpr const char* kFormulaLeft = "J = ";
inline constexpr const char* kFormulaNumerator = "Σ (H_{i−1} + H_{i}) · l_{i} − 2 · H_{1} · L";
inline constexpr const char* kFormulaDenominator = "L^{2}";
inline constexpr const char* kFormulaRight = "  (‰)";
inline constexpr const char* kWhereKm =
    "式中：n 为节点数，节点按表中序号 1, 2, …, n 自出口断面向上游排列；X_{i}、H_{i} 为序号 i "
    "节点的起点距（公里）"
    "和高程（米）；l_{i} = X_{i} − X_{i−1} 为第 i 段的长度（公里）；L = X_{n} 为河长（公里）；Σ 对 i = 2, 3, "
    "…, n "
    "求和，Σ (H_{i−1} + H_{i}) · l_{i} 与 2 · H_{1} · L 的单位为 米·公里，L^{2} 的单位为 公里^{2}，J "
    "的单位为 "
    "米/公里，即 ‰。";
inline constexpr const char* kWhereM =
    "式中：n 为节点数，节点按表中序号 1, 2, …, n 自出口断面向上游排列；X_{i}、H_{i} 为序号 i "
    "节点的起点距（米）"
    "和高程（米）；l_{i} = X_{i} − X_{i−1} 为第 i 段的长度，乘以 0.001 换算为公里；L = X_{n} × 0.001 为河长"
    "（公里）；Σ 对 i = 2, 3, …, n 求和，Σ (H_{i−1} + H_{i}) · l_{i} 与 2 · H_{1} · L 的单位为 "
    "米·公里，L^{2} 的"
    "单位为 公里^{2}，J 的单位为 米/公里，即 ‰。";

// The working and the result, in kilometres whatever the file's unit.
inline constexpr const char* kWorkingNote =
    "各过程值按四位小数显示，计算所用的是未舍入的扩展精度数值（完整位数见 quelvar-calc --sheet）；"
    "每个值都可由其上的显示值复算。";
inline constexpr const char* kWorkingNoteMarked =
    "各过程值按四位小数显示，计算所用的是未舍入的扩展精度数值（完整位数见 quelvar-calc --sheet）；"
    "标 * 的值由未舍入的数值算得，按其上的显示值复算时末位可能相差 1。";
inline constexpr const char* kMoreDigits = " *";
inline constexpr const char* kNodeCount = "节点数 n";
inline constexpr const char* kLastDistanceM = "X_{n}";
inline constexpr const char* kLengthKm = "河长 L = X_{n}";
inline constexpr const char* kLengthM = "河长 L = X_{n} × 0.001";
inline constexpr const char* kSum = "S = Σ (H_{i−1} + H_{i}) · l_{i}";
inline constexpr const char* kTwice = "2 · H_{1} · L";
inline constexpr const char* kNumerator = "分子 S − 2 · H_{1} · L";
inline constexpr const char* kLengthSquared = "L^{2}";
inline constexpr const char* kSlope = "J = 分子 / L^{2}";
inline constexpr const char* kKm = "公里";
inline constexpr const char* kM = "米";
inline constexpr const char* kMetreKm = "米·公里";
inline constexpr const char* kSquareKm = "公里^{2}";
inline constexpr const char* kPerMille = "‰";
inline constexpr const char* kResult = "计算成果";
inline constexpr const char* kResultLength = "河长";
inline constexpr const char* kResultSlope = "比降";
// The conclusion: the adopted length and slope, as the result texts give them, and the catchment area
// where the profile's source gives it.
inline std::string Conclusion(const std::string& length, const std::string& slope,
                              const std::string& areaKm2) {
  return "结论：本计算断面以上" + (areaKm2.empty() ? std::string() : "流域面积 F 为 " + areaKm2 + " km²，") +
         "河道长度 L 采用 " + length.substr(std::min(length.find_first_not_of(' '), length.size())) +
         "，河道平均比降 J 采用 " + slope + "。";
}
inline constexpr const char* kComparisons = "比较（其他方法的比降，仅供参考，不是本计算书的成果）：";
inline constexpr const char* kEndToEnd = "首末两点比降 (H_{n} − H_{1}) / L";
inline constexpr const char* kTenEightyFive = "10-85 比降 (H_{0.85L} − H_{0.10L}) / 0.75L";
inline constexpr const char* kNotApplicable = "不适用（起点距未递增，或节点未覆盖 0.10 L 至 0.85 L）";

// The checks.
inline constexpr const char* kNoWarnings = "未发现问题。";

// The picture and the table, numbered through the report.
inline std::string Figure(int number, const std::string& name) {
  return "图" + std::to_string(number) + "  " + name + " 河道纵断面图";
}
inline constexpr const char* kPictureCaption =
    "图中：节点连线为河道纵断面，虚线为平均比降线，两侧阴影面积相等。";
inline std::string NodeTable(int number, const std::string& name) {
  return "表" + std::to_string(number) + "  " + name + " 节点数据";
}
inline std::string SummaryTable(int number) { return "表" + std::to_string(number) + "  计算成果汇总"; }
inline std::string Continued(int number, const std::string& name) {
  return "续表" + std::to_string(number) + "  " + name;
}
inline constexpr const char* kTableMarked =
    "注：段长、面积项和累计值按上一行及本行的显示值复算；标 * 的值由未舍入的数值算得，复算时末位可能相差 1。";
inline constexpr const char* kFileValuesNote =
    "注：有的节点在文件中的小数位多于网格显示的位数，表中的起点距和高程为文件中的数值，即计算所用的数值。";

// The node table.
inline constexpr const char* kRowColumn = "序号";
inline constexpr const char* kDistanceColumnKm = "起点距 X (公里)";
inline constexpr const char* kDistanceColumnM = "起点距 X (米)";
inline constexpr const char* kElevationColumn = "高程 H (米)";
inline constexpr const char* kStepColumnKm = "段长 l_{i} (公里)";
inline constexpr const char* kStepColumnM = "段长 l_{i} (米)";
inline constexpr const char* kTermColumn = "(H_{i−1} + H_{i}) · l_{i} (米·公里)";
inline constexpr const char* kSumColumn = "累计 Σ";

// The summary of several profiles.
inline constexpr const char* kSummaryFolder = "文件夹";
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

// Numbers as "3" or "2～4、7".
inline std::string NumberList(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (i > 0) text += "、";
    text += std::to_string(numbers[i]);
    if (j > i) text += "～" + std::to_string(numbers[j]);
    i = j + 1;
  }
  return text;
}
// Nodes by their 序号 ("序号 3 ", "序号 2～4、7 "), lines of the file ("文件第 4、10 行").
inline std::string NodeList(const std::vector<int>& nodes) { return "序号 " + NumberList(nodes) + " "; }
inline std::string FileLineList(const std::vector<int>& lines) {
  return "文件第 " + NumberList(lines) + " 行";
}

// The Chinese wording of a profile's warning, as the report prints it and the window shows it.
inline std::string ProfileWarningText(const ProfileWarning& warning) {
  switch (warning.check) {
    case ProfileCheck::kDistancesNotIncreasing:
      return NodeList(warning.rows) + "节点的起点距不大于上一节点的起点距（起点距应逐点增大）";
    case ProfileCheck::kFirstDistanceNotZero:
      return "第一个节点的起点距不为 0（本方法从起点距 0 量起）";
    case ProfileCheck::kStartsAtHighestPoint:
      return "纵断面从最高点开始（本方法以第一个节点为出口断面，节点可能是从源头开始排列的）";
    case ProfileCheck::kDistancesShownOtherwise:
      return NodeList(warning.rows) + "节点的起点距小数位多于表中显示的两位（保存时将被舍入）";
    case ProfileCheck::kElevationsShownOtherwise:
      return NodeList(warning.rows) + "节点的高程小数位多于表中显示的三位（保存时将被舍入）";
    case ProfileCheck::kOneNumberLines:
      return FileLineList(warning.rows) + "只有一个数，其高程取自下一行";
    case ProfileCheck::kLooksLikeKilometres:
      return "起点距像是以公里计的：按米计，河长不到 50 米，比降却超过 500‰（起点距的单位应为公里？）";
    case ProfileCheck::kLooksLikeMetres:
      return "起点距像是以米计的：按公里计，河长超过 7000 公里，比任何河流都长（起点距的单位应为米？）";
  }
  return {};
}

// The failures of a file, in Chinese: those the program added itself as the window words them (it
// shows these texts), the computation's as a reviewer reads them, each place with its line of the
// file and the file's own text there. The file system's texts stay as they are, as in the window.
inline constexpr const char* kTooFewNodes = "计算至少需要两个节点";
inline constexpr const char* kTooManyNodes = "节点太多：一个纵断面最多有 1001 个节点";
inline constexpr const char* kFolderNotANodeFile = "这不是节点数据文件：它是一个文件夹";
inline constexpr const char* kDeviceNotANodeFile = "这不是节点数据文件：它是一个设备";
inline constexpr const char* kNoNodeWithin64MiB = "这不是节点数据文件：64 MiB 内没有一个节点";
inline constexpr const char* kNothingWrittenToPipe = "5 秒内没有程序向这个管道写入数据";
inline constexpr const char* kUtf16WithoutMark =
    "这个节点数据文件无法读入：它是没有字节顺序标记的 UTF-16 文本（请另存为 ANSI 或 UTF-8 文本）";
inline constexpr const char* kInvalidNumber = "不是有效的数字";
inline constexpr const char* kNumberOverflow = "数值溢出";
inline constexpr const char* kDividedByZero = "除数为零（河长为 0？）";
inline constexpr const char* kInvalidOperation = "无效的浮点运算（河长为 0？）";
// One place of a failure: "文件第 2 行：不是有效的数字：“1,5”".
inline std::string FailurePlace(int line, const std::string& message, const std::string& text) {
  std::string placed = line > 0 ? FileLineList({line}) + "：" : "";
  placed += message;
  if (!text.empty()) placed += "：“" + text + "”";
  return placed;
}

// A message of a file's failure in Chinese: each of the program's own by its text, which is fixed
// (core/failure.h), so that every place of a failure is worded by what it says; others as they stand.
inline std::string FailureMessage(const std::string& message) {
  const std::pair<const char*, const char*> worded[] = {
      {quelvar::kTooFewNodes, kTooFewNodes},
      {quelvar::kTooManyNodes, kTooManyNodes},
      {quelvar::kFolderNotANodeFile, kFolderNotANodeFile},
      {quelvar::kDeviceNotANodeFile, kDeviceNotANodeFile},
      {quelvar::kNoNodeWithin64MiB, kNoNodeWithin64MiB},
      {quelvar::kNothingWrittenToPipe, kNothingWrittenToPipe},
      {quelvar::kUtf16WithoutMark, kUtf16WithoutMark},
      {quelvar::kInvalidNumericInput, kInvalidNumber},
      {quelvar::kFloatingPointOverflow, kNumberOverflow},
      {quelvar::kDivisionByZero, kDividedByZero},
      {quelvar::kInvalidOperation, kInvalidOperation},
  };
  for (const auto& [english, chinese] : worded) {
    if (message == english) return chinese;
  }
  return message;
}
// The failure of a file as the summary gives it: its message, or each place it names.
inline std::string FailureText(const std::string& message, const std::vector<LineProblem>& places) {
  if (places.empty()) return FailureMessage(message);
  std::string text;
  for (const LineProblem& place : places) {
    if (!text.empty()) text += "；";
    text += FailurePlace(place.line, FailureMessage(place.message), PrintableText(place.text));
  }
  return text;
}

// The failures.
inline constexpr const char* kFontMissing =
    "The report's font WenQuanYi Micro Hei is not installed (Debian package fonts-wqy-microhei)";
inline constexpr const char* kNotPainted = "The report's pages could not be painted";

}  // namespace quelvar::report_texts
