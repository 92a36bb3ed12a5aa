#include "ui/string_grid_widget.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "ui/gb2312.h"

namespace quelvar {
namespace {

constexpr int kTextIndent = 2;  // where the editor's text starts too, so text keeps its place

// Captions are padded with blanks for the design's narrower font; where the padded caption would be
// cut, it is drawn without its leading blanks, so its last letters still show. The cell keeps its text.
QString CaptionToShow(const QString& caption, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(caption) <= width) return caption;
  qsizetype blanks = 0;
  while (blanks < caption.size() && caption[blanks] == QChar(' ')) ++blanks;
  return caption.mid(blanks);
}

}  // namespace

bool StringGridWidget::InSelection(int col, int row) const {
  return EditorActive() && col >= std::min(col_, rangeCol_) && col <= std::max(col_, rangeCol_) &&
         row >= std::min(row_, rangeRow_) && row <= std::max(row_, rangeRow_);
}

void StringGridWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), palette().color(QPalette::Base));
  const auto paintRow = [&](int row) {
    for (int col = 0; col < colCount_; ++col) PaintCell(painter, col, row);
  };
  for (int row = 0; row < kFixedRows && row < rowCount_; ++row) paintRow(row);
  for (int row = TopRow(); row < rowCount_ && RowY(row) < viewport()->height(); ++row) paintRow(row);
}

// Fixed cells look like raised buttons with dark lines; data cells sit between light grey lines.
void StringGridWidget::PaintCell(QPainter& painter, int col, int row) const {
  const QRect cell = CellRect(col, row);
  const QPalette& pal = palette();
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  const bool fixed = col < kFixedCols || row < kFixedRows;
  const bool selected = !fixed && InSelection(col, row);
  painter.fillRect(QRect(cell.right() + 1, cell.top(), kLine, cell.height() + kLine),
                   pal.color(group, fixed ? QPalette::Shadow : QPalette::Mid));
  painter.fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width() + kLine, kLine),
                   pal.color(group, fixed ? QPalette::Shadow : QPalette::Mid));
  if (fixed) {
    painter.fillRect(cell, pal.color(group, QPalette::Button));
    painter.setPen(pal.color(group, QPalette::Light));
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.drawLine(cell.topLeft(), cell.bottomLeft());
    painter.setPen(pal.color(group, QPalette::Dark));
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
  } else {
    painter.fillRect(cell, pal.color(group, selected ? QPalette::Highlight : QPalette::Base));
  }
  const QPalette::ColorRole text =
      fixed ? QPalette::ButtonText : (selected ? QPalette::HighlightedText : QPalette::Text);
  painter.setPen(pal.color(group, text));
  const QRect textRect = cell.adjusted(kTextIndent, 0, 0, 0);
  QString shown = FromGb2312(Cell(col, row));
  if (fixed) shown = CaptionToShow(shown, painter.fontMetrics(), textRect.width());
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

}  // namespace quelvar
