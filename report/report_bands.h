#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <utility>
#include <vector>

#include "report/page_flow.h"

namespace quelvar {

// The report's look, in points.
namespace report_style {
inline constexpr int kTitlePoints = 18;
inline constexpr int kHeadingPoints = 12;
inline constexpr int kBodyPoints = 10;
inline constexpr int kTablePoints = 9;
inline constexpr int kSmallPoints = 8;
inline constexpr double kParagraphGap = 6;
inline constexpr double kSectionGap = 14;
inline constexpr double kHeadingRoom = 90;  // a heading starts a page with less than this left
}  // namespace report_style

// The kinds of band the report is made of, each added to the flow where it goes. Texts may mark sub-
// and superscripts (rich_text.h).

// A section's heading, kept with what follows it.
void AddHeading(PageFlow& flow, const QString& text, int points = report_style::kHeadingPoints);

// A paragraph wrapped to the flow's width less `indent`, line by line so that it can go on over a
// page's end.
void AddParagraph(PageFlow& flow, const QString& marked, int points = report_style::kBodyPoints,
                  double indent = 0);

// Rows of "label：value", the labels in one column, each value wrapped beside its label.
void AddFields(PageFlow& flow, const std::vector<std::pair<QString, QString>>& fields);

// A table: the header on every page it runs over, a row per `cells` call. A row with fewer cells than
// columns lets its last cell run over the rest. Plain texts are elided to fit their cells.
struct TableColumn {
  QString header;  // marked
  double width;    // points; the last column takes what the others leave
  bool alignRight;
  Qt::TextElideMode elide = Qt::ElideMiddle;  // a path keeps its end: Qt::ElideLeft
};
using TableRow = std::function<std::vector<QString>(int row)>;
void AddTable(PageFlow& flow, const std::vector<TableColumn>& columns, int rowCount, const TableRow& cells);

}  // namespace quelvar
