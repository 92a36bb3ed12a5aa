#pragma once

// The window's texts of tables imported from workbooks and of the column chooser, as window_texts.h
// holds the others. UTF-8; messages end without a full stop.
namespace quelvar::texts {

// A workbook or GIS table chosen, dropped or named on the command line: the extensions 浏览查找 lists
// under 表格文件 beside *.csv and *.tsv, and what stops its reading (%1 the reason, in GDAL's words).
inline constexpr const char* kWorkbookPatterns[] = {"*.xlsx", "*.xls", "*.ods", "*.gpkg", "*.dbf"};
inline constexpr const char* kWorkbookUnreadable = "工作簿或 GIS 表格无法读入：%1";
inline constexpr const char* kGeoModuleMissing = "无法载入读取工作簿的模块 %1（随 quelvar-calc 安装）：%2";
// A build without GDAL and PROJ (QUELVAR_BUILD_GEO off) reads no workbooks at all.
inline constexpr const char* kNoWorkbookReading =
    "此版本不能读取工作簿和 GIS 表格（构建时未包含 GDAL 和 PROJ）";
inline constexpr const char* kNoSheetWithNumbers = "工作簿中没有一张表含有数字";

// The column chooser, asked when the table does not say which columns hold the distances and the
// elevations: the table's first rows, the two columns, the unit of the distances and the first row of
// nodes. 确定 imports with them, 取消 leaves everything as it was.
inline constexpr const char* kChooserTitle = "选择起点距和高程所在的列";
inline constexpr const char* kChooserHint = "无法从表头确定起点距列和高程列：%1\n请按表格的前几行选择：";
inline constexpr const char* kChooserColumn = "第%1列";          // %1 from 1
inline constexpr const char* kChooserColumnNamed = "第%1列 %2";  // %2 the text in its first row
inline constexpr const char* kChooserDistance = "起点距列：";
inline constexpr const char* kChooserElevation = "高程列：";
inline constexpr const char* kChooserUnit = "起点距单位：";
inline constexpr const char* kChooserUnitKm = "公里";
inline constexpr const char* kChooserUnitM = "米";
inline constexpr const char* kChooserFirstLine = "节点从第几行开始：";
inline constexpr const char* kChooserOk = "确定";
inline constexpr const char* kChooserCancel = "取消";

// What the import chose, among the loaded profile's notices (after its warnings) until the next load.
inline constexpr const char* kNoticeSheet = "导入：工作表“%1”";
inline constexpr const char* kNoticeLayer = "导入：图层“%1”";
inline constexpr const char* kNoticeColumns = "导入：起点距取%1，高程取%2";
inline constexpr const char* kNoticeColumnNamed = "第%1列“%2”";
inline constexpr const char* kNoticeHeader = "（表头在第%1行）";
inline constexpr const char* kNoticeNumbers = "导入：小数点为“%1”%2";
inline constexpr const char* kNoticeGroupedBy = "，千位分隔符为“%1”";
inline constexpr const char* kNoticeUnitKm = "导入：起点距单位为公里";
inline constexpr const char* kNoticeUnitM = "导入：起点距单位为米";
inline constexpr const char* kNoticeUnitNotNamed = "导入：表格没有注明起点距的单位";
inline constexpr const char* kNoticeRows = "导入：第%1至%2行，共 %3 个节点";
inline constexpr const char* kNoticeSkipped = "导入：跳过第%1行“%2”";
inline constexpr const char* kNoticeBed = "导入：高程取河底（深泓）高程列，另一高程列未用";
inline constexpr const char* kNoticeNearDecimal = "导入：第%1行“%2”等二进制误差按十进制小数读入";
inline constexpr const char* kNoticeConverted = "导入：起点距已按十进制精确换算单位";

}  // namespace quelvar::texts
