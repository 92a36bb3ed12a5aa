#pragma once

// Every text the window shows beyond the captions of its designed controls (which stand with their
// layout in main_window.cpp and dlg.cpp): messages, hints, menu entries, dialog titles, the profile
// view's words. UTF-8; a message for the error report goes through ToGb2312 first.
namespace quelvar::texts {

// Saving the grid.
inline constexpr const char* kPartialGridNotSaved =
    "The file did not load completely, so the grid holds only part of it and is not saved over it. "
    "Correct the file, or load another one.";
// Asked with the program's own dialog (caption "确认") when another program changed the file since it
// was loaded: yes overwrites it, no loads it as it is now, cancel leaves everything as it is.
inline constexpr const char* kFileChangedOnDisk =
    "数据文件读入后已被其他程序修改。\n是：覆盖它；否：重新读入；取消：不作改动。";

// The browse button's file dialog.
inline constexpr const char* kOpenTitle = "打开";
inline constexpr const char* kNodeFilesFilter = "节点数据文件";
inline constexpr const char* kAllFilesFilter = "所有文件";

// The profile view.
inline constexpr const char* kProfileHint = "输入或浏览选择节点数据文件后，这里显示河槽纵断面";
inline constexpr const char* kDistanceAxisKm = "起点距 (公里)";
inline constexpr const char* kDistanceAxisM = "起点距 (米)";
inline constexpr const char* kElevationAxis = "高程 (米)";
inline constexpr const char* kMeanSlopeLine = "平均比降线";
inline constexpr const char* kEqualAreas = "两侧面积相等";
inline constexpr const char* kCaptionLength = "河长 ";
inline constexpr const char* kCaptionSlope = "    比降 ";
inline constexpr const char* kPictureDescription = "河槽纵断面";

// The profile view's context menu and its export.
inline constexpr const char* kSavePng = "保存为 PNG 图片…";
inline constexpr const char* kSaveSvg = "保存为 SVG 图形…";
inline constexpr const char* kCannotWrite = "Cannot write ";

// The calculation report, from the profile view's context menu.
inline constexpr const char* kSaveReport = "导出计算书 (PDF)";
inline constexpr const char* kPrintReport = "打印…";
inline constexpr const char* kReportFileSuffix = "-计算书.pdf";
inline constexpr const char* kCannotPrint = "Cannot print the report";
inline constexpr const char* kChangedSinceCalculation =
    "The profile file has changed since it was computed: press 计算 again, then make the report.";

}  // namespace quelvar::texts
