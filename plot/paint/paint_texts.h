#pragma once

// The words the profile picture carries, wherever it is painted (the window's view, a report's
// figure). UTF-8.
namespace quelvar::paint_texts {

inline constexpr const char* kProfileHint = "输入或浏览选择节点数据文件后，这里显示河槽纵断面";
inline constexpr const char* kDistanceAxisKm = "起点距 (公里)";
inline constexpr const char* kDistanceAxisM = "起点距 (米)";
inline constexpr const char* kElevationAxis = "高程 (米)";
inline constexpr const char* kMeanSlopeLine = "平均比降线";
inline constexpr const char* kEqualAreas = "两侧面积相等";
inline constexpr const char* kCaptionLength = "河长 ";
inline constexpr const char* kCaptionSlope = "    比降 ";

}  // namespace quelvar::paint_texts
