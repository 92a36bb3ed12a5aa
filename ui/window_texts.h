#pragma once

// Every text the window shows beyond the captions of its designed controls (which stand with their
// layout in main_window.cpp and dlg.cpp): messages, questions, hints, menu entries, dialog titles, the
// profile view's words. UTF-8; a message for the error report goes through ToGb2312 first. Messages
// end without a full stop: the error report appends one.
#include "report/report_texts.h"

namespace quelvar::texts {

// The failures the program added itself, as the window words them (the platform's own texts, such as
// "File not found", are shown as they stand). %1 is the grid row, %2 the cell, %3 what is wrong.
// Shared with the report, which words a file's failures as the window does.
inline constexpr const char* kTooFewNodes = report_texts::kTooFewNodes;
inline constexpr const char* kTooManyNodes = report_texts::kTooManyNodes;
inline constexpr const char* kFolderNotANodeFile = report_texts::kFolderNotANodeFile;
inline constexpr const char* kDeviceNotANodeFile = report_texts::kDeviceNotANodeFile;
inline constexpr const char* kNoNodeWithin64MiB = report_texts::kNoNodeWithin64MiB;
inline constexpr const char* kNothingWrittenToPipe = report_texts::kNothingWrittenToPipe;
inline constexpr const char* kUtf16WithoutMark = report_texts::kUtf16WithoutMark;
inline constexpr const char* kRowRefused = "第%1行的%2%3";
inline constexpr const char* kRowDistance = "起点距";
inline constexpr const char* kRowElevation = "高程";
inline constexpr const char* kRowDistanceStep = "起点距（与上一行之差）";
inline constexpr const char* kRowNode = "节点";
inline constexpr const char* kRowNotANumber = "不是数字";
inline constexpr const char* kRowTooLong = "太长（最多 64 个字符）";
inline constexpr const char* kRowTooLarge = "数值太大";
inline constexpr const char* kRowNotShownAsSaved = "存盘后读回的与显示的不同";
// The saved file would fail to load at row %1 with the message %2.
inline constexpr const char* kRowWouldNotLoad = "第%1行：%2";
// A write in place failed with %1 and the old contents could not be put back; %2 is the copy keeping them.
inline constexpr const char* kOldContentsNotWrittenBack = "%1；原来的内容也未能写回";
inline constexpr const char* kOldContentsKeptIn = "%1；原来的内容未能写回，另存在 %2 中";
// A write in place succeeded, but its copy of the old contents, %2, could not be removed (%1).
inline constexpr const char* kOldCopyNotRemoved =
    "文件已保存，但原来内容的副本 %2 未能删除（%1），请手工删除";
inline constexpr const char* kTableTooLarge = "表格文件太大（超过 16 MiB），不是一个纵断面";

// A table that cannot be a profile: each problem on a line of its own, "第%1行：%2" where it has a line
// (%2 the problem), then "：“%1”" with the table's text there; the first kMostTableProblemsShown, then
// how many there are in all (%1).
inline constexpr int kMostTableProblemsShown = 8;
inline constexpr const char* kTableProblemAt = "第%1行：%2";
inline constexpr const char* kTableProblemText = "%1：“%2”";
inline constexpr const char* kTableProblemsInAll = "……共 %1 处问题";
inline constexpr const char* kTableNotText = "无法识别的字符（不是文本，或编码不对）";
inline constexpr const char* kTableUnclosedQuote = "引号中的字段没有结束";
inline constexpr const char* kTableOneNumber = "这一行只有一个数，需要起点距和高程";
inline constexpr const char* kTableMissingNumber = "这一行没有%1";  // %1 起点距 or 高程
inline constexpr const char* kTableNoNumber = "%1不是数字";
inline constexpr const char* kTableBeyondStore = "%1数值太大（最大约 1.7e38）";
inline constexpr const char* kTableEmpty = "表格中没有节点";
inline constexpr const char* kTableColumnsNotChosen =
    "表头没有注明哪一列是起点距、哪一列是高程（表格多于两列时需要表头）";
inline constexpr const char* kTableNoSuchColumn = "表格中没有所指定的列";
inline constexpr const char* kTableShownOtherwise = "%1的小数位多于表中显示的位数";
inline constexpr const char* kTableTwoColumns = "有两列都可能是%1，请指定用哪一列";  // %1 起点距 or 高程
inline constexpr const char* kTableMapCoordinates =
    "X、Y 是平面坐标，不是沿河道的起点距：请由数字高程模型提取纵断面，或加一列起点距";
inline constexpr const char* kTableTwoReadings = "这个数可以有两种读法（小数点还是千位分隔符），请指定";
inline constexpr const char* kTableNotATable = "这不是表格文件";
inline constexpr const char* kTableNoUnit = "表头没有注明起点距的单位，无法换算";

// Saving the grid.
inline constexpr const char* kPartialGridNotSaved =
    "数据文件没有完全读入，表格里只有它的一部分，不能存回该文件；请改正文件，或读入另一个文件";
// Asked with the program's own dialog (caption "确认") before the first save of a file holding a number
// the grid shows with fewer decimals: %1 the grid row, %2 distance or elevation, %3 the file's text, %4
// the grid's. Yes saves it rounded, no saves nothing, cancel saves nothing and goes back to the grid.
// Each number is cut to 10 characters, so that the two lines fit the dialog.
inline constexpr const char* kRoundingQuestion =
    "第%1行%2 %3 将存为 %4\n是：舍入保存；否：不保存；取消：返回表格";
// Asked when the save on closing the window failed (%1 the error report's text): yes closes unsaved.
inline constexpr const char* kCloseUnsavedQuestion = "关闭前保存数据文件失败：\n%1\n\n不保存就关闭窗口吗？";
// Asked with the program's own dialog (caption "确认") when another program changed the file since it
// was loaded: yes overwrites it, no loads it as it is now, cancel leaves everything as it is.
inline constexpr const char* kFileChangedOnDisk =
    "数据文件读入后已被其他程序修改。\n是：覆盖它；否：重新读入；取消：不作改动。";

// The browse button's file dialog, and its filters (the dialog shows each with its patterns).
inline constexpr const char* kOpenTitle = "打开";
inline constexpr const char* kNodeFilesFilter = "节点数据文件";
inline constexpr const char* kTableFilesFilter = "表格文件";
inline constexpr const char* kAllFilesFilter = "所有文件";
inline constexpr const char* kWithoutExtension = "无扩展名";

// A table chosen or dropped: where its node file goes (a save dialog), and the question, in the program's
// own dialog (caption "确认"), when a number has more decimals than the grid shows: %1 the table's
// line, %2 distance or elevation, %3 the table's text, %4 the grid's (each cut to 10 characters). Yes
// writes the grid's texts, no and cancel write nothing.
inline constexpr const char* kImportTitle = "将表格保存为节点数据文件";
inline constexpr const char* kImportRoundingQuestion = "表格第%1行%2 %3 将写为 %4\n是：舍入写入；否：不写入";
inline constexpr const char* kImportOverTable = "节点数据文件不能写在表格文件本身上：%1";  // %1 the path

// The profile view (the words of the picture itself are plot/paint/paint_texts.h).
inline constexpr const char* kPictureDescription = "河槽纵断面";
// The warnings of the loaded profile: under the caption at most kMostWarningLines lines, the last of
// them saying how many more there are (%1) when they do not all fit; all of them in the slope box's
// tooltip, under its heading.
inline constexpr int kMostWarningLines = 3;
inline constexpr const char* kMoreWarnings = "另有 %1 条，见“比降”框的提示";
inline constexpr const char* kWarningsHeading = "数据检查（仅供参考，不影响计算）：";
// The side file beside the node file (%1 its name, %2 the unit it names or why it was not written).
inline constexpr const char* kOriginStale =
    "说明文件 %1 记载起点距以%2计，但数据文件此后已被改动，未采用其单位：请核对河长的单位";
inline constexpr const char* kOriginMalformed = "说明文件 %1 无法识别，未采用其内容";
inline constexpr const char* kOriginNotWritten = "数据已保存，但说明文件 %1 未能写入：%2";
inline constexpr const char* kUnitKilometres = "公里";
inline constexpr const char* kUnitMetres = "米";

// The profile view's context menu and its export (%1 the file's path).
inline constexpr const char* kSavePng = "保存为 PNG 图片…";
inline constexpr const char* kSaveSvg = "保存为 SVG 图形…";
inline constexpr const char* kPngFilter = "PNG 图片";
inline constexpr const char* kSvgFilter = "SVG 图形";
inline constexpr const char* kCannotWrite = "图片文件 %1 无法写入：%2";  // %2 why
// Why a file could not be written: the system's reason in Chinese (%1), then the file's message as it
// stands (%2), "磁盘已满（I/O error 112）". A reason not listed here leaves the message alone.
inline constexpr const char* kReasonAndMessage = "%1（%2）";
inline constexpr const char* kNoSpace = "磁盘已满";
inline constexpr const char* kQuotaExceeded = "超出磁盘配额";
inline constexpr const char* kDiskError = "磁盘读写出错";
inline constexpr const char* kReadOnlyFileSystem = "文件系统为只读";
inline constexpr const char* kAccessDenied = "拒绝访问";
inline constexpr const char* kNoSuchFolder = "文件夹不存在";
inline constexpr const char* kNameTooLong = "文件名太长";
inline constexpr const char* kFileTooLarge = "文件太大";
inline constexpr const char* kCannotRender = "图片无法生成";

// The window program's command line (printed, not shown in the window: English, as the calculator's).
inline constexpr const char* kCommandLineHelp =
    "Usage: quelvar [FILE]\n"
    "Opens the window for a river channel's longitudinal profile. FILE, when given, is put into the\n"
    "file name box at start, as if typed, and loads from there.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n";
inline constexpr const char* kUnknownOption = "unknown option %1";
inline constexpr const char* kOneFile = "one FILE at most";
inline constexpr const char* kTryHelp = "Try 'quelvar --help'.\n";

// The calculation report, from the profile view's context menu.
inline constexpr const char* kSaveReport = "导出计算书 (PDF、ODT)";
inline constexpr const char* kPrintReport = "打印…";
inline constexpr const char* kReportFileSuffix = "-计算书.pdf";
inline constexpr const char* kPdfFilter = "PDF 文件";
inline constexpr const char* kOdtFilter = "OpenDocument 文本（可在 WPS、Word、LibreOffice 中编辑）";
inline constexpr const char* kReportFieldsTitle = "计算书封面";
inline constexpr const char* kCannotWriteReport = "计算书文件 %1 无法写入：%2";  // %1 the file's path, %2 why
inline constexpr const char* kCannotMakeReport = "计算书无法生成";
inline constexpr const char* kCannotPrint = "计算书无法打印";
inline constexpr const char* kChangedSinceCalculation =
    "纵断面数据文件在计算之后已被修改：请再按“计算”，然后生成计算书";

}  // namespace quelvar::texts
