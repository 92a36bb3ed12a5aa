// A table on pages: its rows wrapped within their columns, the header under the continuation's
// caption on every page it runs over, and no page with a single row of it.
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "report/page_bands.h"
#include "report/report_fonts.h"
#include "report/rich_text.h"

namespace quelvar {
namespace {

using namespace report_style;

constexpr double kCellPadding = 4;
constexpr double kRowPadding = 2.5;  // above and below a row's text
const QColor kRule(0x80, 0x80, 0x80);
const QColor kRowRule(0xc8, 0xc8, 0xc8);
const QColor kHeaderFill(0xee, 0xee, 0xee);

// The columns' left edges and widths across `width`, the last one taking the rest.
std::vector<std::pair<double, double>> ColumnSpans(const std::vector<TableColumn>& columns, double width) {
  std::vector<std::pair<double, double>> spans;
  double left = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const double w = i + 1 == columns.size() ? std::max(width - left, 0.0) : columns[i].width;
    spans.emplace_back(left, w);
    left += w;
  }
  return spans;
}

// Where cell i of a row of `count` cells lies: its column, or for the last of a short row the rest.
std::pair<double, double> CellEdges(const std::vector<std::pair<double, double>>& spans, std::size_t i,
                                    std::size_t count) {
  const double left = spans[i].first;
  const double right = i + 1 == count ? spans.back().first + spans.back().second : left + spans[i].second;
  return {left, right};
}

// A row's cells, each wrapped to its width, and how high the row is.
struct TableLine {
  std::vector<RichParagraph> cells;
  std::vector<bool> right;
  std::vector<std::pair<double, double>> edges;
  double height = 0;
};

TableLine LayOutRow(const std::vector<QString>& given, const std::vector<TableColumn>& columns,
                    const std::vector<std::pair<double, double>>& spans, const QFont& font, bool marked) {
  TableLine line;
  const std::size_t count = std::min(given.size(), columns.size());
  for (std::size_t i = 0; i < count; ++i) {
    const auto edges = CellEdges(spans, i, count);
    line.cells.emplace_back(given[i], font, edges.second - edges.first - 2 * kCellPadding, marked);
    line.right.push_back(columns[i].alignRight && !(i + 1 == count && count < columns.size()));
    line.edges.push_back(edges);
    line.height = std::max(line.height, line.cells.back().Height());
  }
  line.height += 2 * kRowPadding;
  return line;
}

void PaintRow(QPainter& painter, QPointF at, const TableLine& line) {
  painter.setPen(Qt::black);
  for (std::size_t i = 0; i < line.cells.size(); ++i) {
    const auto [left, right] = line.edges[i];
    double baseline = at.y() + kRowPadding;
    if (!line.cells[i].lines.empty()) baseline += line.cells[i].lines.front().Ascent();
    for (const RichText& text : line.cells[i].lines) {
      const double x = line.right[i] ? right - kCellPadding - text.Width() : left + kCellPadding;
      text.Paint(painter, QPointF(at.x() + x, baseline));
      baseline += text.LineHeight();
    }
  }
}

}  // namespace

void PageBands::Table(const ReportTable& table) {
  const QFont font = ReportFont(kTablePoints);
  const auto spans = ColumnSpans(table.columns, flow_.Width());
  const double width = flow_.Width();
  std::vector<QString> headers;
  for (const TableColumn& column : table.columns) headers.push_back(column.header);
  auto header = std::make_shared<TableLine>(LayOutRow(headers, table.columns, spans, font, true));
  header->height += 1;
  std::vector<std::shared_ptr<TableLine>> rows;
  for (int row = 0; row < table.rowCount; ++row)
    rows.push_back(
        std::make_shared<TableLine>(LayOutRow(table.cells(row), table.columns, spans, font, false)));

  const auto addHeader = [&] {
    flow_.Add(
        header->height,
        [header, width](QPainter& painter, QPointF at) {
          painter.fillRect(QRectF(at, QSizeF(width, header->height)), kHeaderFill);
          painter.setPen(QPen(kRule, 0.8));
          painter.drawLine(at, at + QPointF(width, 0));
          painter.drawLine(at + QPointF(0, header->height), at + QPointF(width, header->height));
          PaintRow(painter, at, *header);
        },
        true);
  };
  const auto height = [&rows](int from, int to) {
    double sum = 0;
    for (int r = from; r < to; ++r) sum += rows[static_cast<std::size_t>(r)]->height;
    return sum;
  };
  const int count = table.rowCount;
  const double captionHeight = RichText(table.caption, ReportFont(kBodyPoints)).Height() + kParagraphGap;
  // The first page holds two rows at least, or all three of a table of three.
  flow_.KeepRoom(captionHeight + header->height + height(0, std::min(count, count == 3 ? 3 : 2)));
  Line(table.caption, kBodyPoints, 0, true);
  addHeader();
  int headerPage = flow_.Page();
  for (int row = 0; row < count; ++row) {
    const double rowHeight = rows[static_cast<std::size_t>(row)]->height;
    // The last row never goes alone onto a page: the one before goes with it.
    const double needed = row + 2 == count && count > 2 ? height(row, count) : rowHeight;
    if (needed > flow_.Room() && flow_.Page() == headerPage) flow_.NewPage();
    if (flow_.Page() != headerPage) {
      Line(table.continued, kBodyPoints, 0, true);
      addHeader();
      headerPage = flow_.Page();
    }
    // A rule under every fifth row and the last one, for the eye to follow long tables.
    const bool ruled = row + 1 == count || (row + 1) % 5 == 0;
    flow_.Add(rowHeight,
              [line = rows[static_cast<std::size_t>(row)], ruled, width](QPainter& painter, QPointF at) {
                PaintRow(painter, at, *line);
                if (!ruled) return;
                painter.setPen(QPen(kRowRule, 0.5));
                painter.drawLine(at + QPointF(0, line->height), at + QPointF(width, line->height));
              });
  }
  flow_.Gap(kParagraphGap);
}

}  // namespace quelvar
