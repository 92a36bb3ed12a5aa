#pragma once

#include "core/table_columns.h"

namespace quelvar {

// The columns a header's names give (ChooseColumns without the user's choice). A name is the
// distance's when a word of it is distance, dist, station, chainage or it holds 累积距离, 累距,
// 起点距, 距离, 里程, 桩号; the elevation's when a word is elevation, elev, height, level, thalweg,
// invert, z or h, or it holds 高程, 河底, 深泓, 河床. Two candidates for one are refused, but for
// two elevations of which one is the bed's (bed, thalweg, invert, 河底, 深泓, 河床): it is taken,
// with a notice. A column "x" is the distance only when no name is the distance's and no column is
// "y"; "x" and "y" without a distance are refused as map coordinates.
ColumnsOrProblem ColumnsByName(const TableShape& shape);

}  // namespace quelvar
