/*
 * Turns headings, paragraphs, labelled fields and tables into bands on a PageFlow. Each function
 * measures its text first, adds bands of the resulting heights, and hands over drawings that run
 * only when the flow is painted. Those drawings therefore own what they use, through shared
 * pointers or copies, because the function's locals and arguments may be gone by then. Bands must
 * be added in reading order, as the flow only moves downwards.
 */
#include "report/report_bands.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <memory>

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
    // The last column's own width is ignored: widths 36, 80 and 0 across 500 give spans (0, 36),
    // (36, 80) and (116, 384). When the earlier columns already fill the width, it gets 0 instead
    // of a negative width.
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
  // With those spans, the second cell of a two-cell row runs from 36 to 500, while in a full row
  // it ends at 116.
  const double right = i + 1 == count ? spans.back().first + spans.back().second : left + spans[i].second;
  return {left, right};
}

}  // namespace

void AddHeading(PageFlow& flow, const QString& text, int points) {
  // The gap comes before the room check, so after a break it stays behind on the old page and the
  // heading starts at the very top.
  flow.Gap(kSectionGap);
  flow.KeepRoom(kHeadingRoom);
  auto line = std::make_shared<RichText>(text, ReportFont(points));
  flow.Add(line->Height() + kParagraphGap,
           [line](QPainter& painter, QPointF at) { line->Paint(painter, at + QPointF(0, line->Ascent())); });
}

void AddParagraph(PageFlow& flow, const QString& marked, int points, double indent) {
  const RichParagraph paragraph(marked, ReportFont(points), flow.Width() - indent);
  // Each wrapped line is a band of its own, so a long paragraph can run over a page's end between
  // two lines.
  for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
    auto line = std::make_shared<RichText>(paragraph.lines[i]);
    const bool last = i + 1 == paragraph.lines.size();
    // Lines advance by the line height, but the last takes only its text's height, leaving the
    // space after it to the paragraph gap.
    flow.Add(last ? line->Height() : line->LineHeight(), [line, indent](QPainter& painter, QPointF at) {
      line->Paint(painter, at + QPointF(indent, line->Ascent()));
    });
  }
  flow.Gap(kParagraphGap);
}

void AddFields(PageFlow& flow, const std::vector<std::pair<QString, QString>>& fields) {
  const QFont font = ReportFont(kBodyPoints);
  // The widest label sets where all values start, so they line up; the values wrap in the width
  // that remains.
  double labelWidth = 0;
  for (const auto& field : fields) labelWidth = std::max(labelWidth, RichText(field.first, font).Width());
  for (const auto& [label, value] : fields) {
    const RichParagraph text(value, font, flow.Width() - labelWidth);
    auto title = std::make_shared<RichText>(label, font);
    auto lines = std::make_shared<RichParagraph>(text);
    // A field is one band however many lines its value has, so label and value stay on the same
    // page.
    flow.Add(lines->Height() + kParagraphGap / 2, [title, lines, labelWidth](QPainter& painter, QPointF at) {
      title->Paint(painter, at + QPointF(0, title->Ascent()));
      lines->Paint(painter, at + QPointF(labelWidth, 0));
    });
  }
  flow.Gap(kParagraphGap);
}

// Lays out a table whose rows all have one height, each cell a single line shortened to fit. The
// cells are asked for once per row, in order, during layout and not while painting. With no rows
// nothing is drawn, not even the header.
void AddTable(PageFlow& flow, const std::vector<TableColumn>& columns, int rowCount, const TableRow& cells) {
  const QFont font = ReportFont(kTablePoints);
  const QFontMetricsF metrics(font);
  const auto spans =
      std::make_shared<std::vector<std::pair<double, double>>>(ColumnSpans(columns, flow.Width()));
  auto headers = std::make_shared<std::vector<RichText>>();
  double headerHeight = 0;
  for (const TableColumn& column : columns) {
    headers->emplace_back(column.header, font);
    headerHeight = std::max(headerHeight, headers->back().Height());
  }
  // Header texts 12 high give a header of 12 + 5 + 1 = 18.
  headerHeight += 2 * kRowPadding + 1;
  const double rowHeight = metrics.height() + 2 * kRowPadding;

  const PageFlow::Drawing header = [spans, headers, columns, headerHeight](QPainter& painter, QPointF at) {
    const double width = spans->back().first + spans->back().second;
    painter.fillRect(QRectF(at, QSizeF(width, headerHeight)), kHeaderFill);
    painter.setPen(QPen(kRule, 0.8));
    painter.drawLine(at, at + QPointF(width, 0));
    painter.drawLine(at + QPointF(0, headerHeight), at + QPointF(width, headerHeight));
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < headers->size(); ++i) {
      const RichText& text = (*headers)[i];
      const auto [left, w] = (*spans)[i];
      const double x = columns[i].alignRight ? left + w - kCellPadding - text.Width() : left + kCellPadding;
      // Centres the text and then goes down to its baseline: in a header 18 high, a text 12 high
      // with ascent 9 has its baseline at 3 + 9 = 12.
      text.Paint(painter, at + QPointF(x, (headerHeight - text.Height()) / 2 + text.Ascent()));
    }
  };
  // No page has this number, so the first row always brings the header with it.
  int headerPage = -1;
  for (int row = 0; row < rowCount; ++row) {
    // The break must come before the page comparison below, which then sees the new page and
    // repeats the header there.
    if (rowHeight > flow.Room()) flow.NewPage();
    if (flow.Page() != headerPage) {
      // Keeps the header from standing at a page's end without a row. This may itself start a
      // page, so headerPage is read only after the header is added.
      flow.KeepRoom(headerHeight + rowHeight);
      flow.Add(headerHeight, header);
      headerPage = flow.Page();
    }
    std::vector<QString> texts = cells(row);
    // Cells beyond the last column are dropped, as they would have no span; a shorter row keeps
    // its own count, which lets its last cell stretch.
    texts.resize(std::min(texts.size(), columns.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const auto [left, right] = CellEdges(*spans, i, texts.size());
      // Shortened to the same width the drawing uses, the cell less its padding on both sides.
      texts[i] = metrics.elidedText(texts[i], columns[i].elide, right - left - 2 * kCellPadding);
    }
    // A rule under every fifth row and the last one, for the eye to follow long tables.
    const bool ruled = row + 1 == rowCount || (row + 1) % 5 == 0;
    flow.Add(rowHeight, [spans, columns, texts = std::move(texts), font, rowHeight, ruled](QPainter& painter,
                                                                                           QPointF at) {
      painter.setFont(font);
      painter.setPen(Qt::black);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto [left, right] = CellEdges(*spans, i, texts.size());
        // A last cell stretched over the remaining columns is left-aligned even where its own
        // column aligns right.
        const bool spansRest = i + 1 == texts.size() && texts.size() < columns.size();
        const QRectF cell(at + QPointF(left + kCellPadding, 0),
                          at + QPointF(right - kCellPadding, rowHeight));
        painter.drawText(
            cell, Qt::AlignVCenter | (columns[i].alignRight && !spansRest ? Qt::AlignRight : Qt::AlignLeft),
            texts[i]);
      }
      if (ruled) {
        painter.setPen(QPen(kRowRule, 0.5));
        const double width = spans->back().first + spans->back().second;
        painter.drawLine(at + QPointF(0, rowHeight), at + QPointF(width, rowHeight));
      }
    });
  }
  flow.Gap(kParagraphGap);
}

}  // namespace quelvar
