/*
 * A scrolling grid of byte-string cells under fixed captions, edited through a single QLineEdit
 * that is laid over the current cell. MoveCurrent changes the current cell: it loads the cell's
 * text into the editor, scrolls the row into view and places the editor there, while edits flow
 * back into cells_ through textChanged. The scroll bar's value is the only record of the top row.
 * Key presses reaching the grid or the editor both end in HandleKey, and focus moving between the
 * two does not count as leaving the grid.
 */
#include "ui/string_grid_widget.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "core/failure.h"
#include "core/grid_navigation.h"
#include "ui/gb2312.h"

namespace quelvar {
namespace {

constexpr int kWheelStep = 120;

// An index, a column width or a row height out of range: the grid has one text for all three.
[[noreturn]] void OutOfRange() { throw Failure(kGridIndexOutOfRange); }

}  // namespace

// At least one data column is kept whatever the caller asks for. rowCount_ starts with the fixed
// rows alone, so that SetRowCount at the end sees data rows appear for the first time and loads
// the editor.
StringGridWidget::StringGridWidget(int colCount, int rowCount, QWidget* parent)
    : QAbstractScrollArea(parent),
      colCount_(std::max(colCount, kFixedCols + 1)),
      rowCount_(kFixedRows),
      colWidths_(static_cast<std::size_t>(colCount_), 64),
      editor_(new QLineEdit(viewport())) {
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  editor_->setFrame(false);
  editor_->setFocusPolicy(Qt::ClickFocus);  // Tab reaches the grid, which hands the focus on
  editor_->setAcceptDrops(false);
  editor_->setAttribute(Qt::WA_InputMethodEnabled, false);  // typed text must come as key events
  // The editor's key presses and focus changes pass through eventFilter before the editor sees
  // them.
  editor_->installEventFilter(this);
  // Kept before ShowEditorSelection changes any colour, since every later palette is built from
  // this one.
  editorPalette_ = editor_->palette();
  ShowEditorSelection(false);
  connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // setText emits textChanged as well; without the flag, merely visiting a cell would write its
    // converted text back and allocate storage for it.
    if (!loadingEditor_) StoredCell(col_, row_) = ToGb2312(text);
  });
  SetRowCount(rowCount);
}

// The editor is a child widget, destroyed only in the base class destructors, when this class's
// members are already gone.
StringGridWidget::~StringGridWidget() { editor_->removeEventFilter(this); }

std::string StringGridWidget::Cell(int col, int row) const {
  CheckCellIndex(col, row);
  const auto index =
      static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount_) + static_cast<std::size_t>(col);
  // A cell beyond the storage has never been written and reads as empty.
  return index < cells_.size() ? cells_[index] : std::string();
}

void StringGridWidget::SetCell(int col, int row, const std::string& text) {
  CheckCellIndex(col, row);
  StoredCell(col, row) = text;
  // The editor holds its own copy of the text, which would otherwise go stale.
  if (col == col_ && row == row_) LoadEditor();
  viewport()->update(CellRect(col, row));
}

void StringGridWidget::SetCol(int col) {
  if (col < kFixedCols || col > LastCol()) OutOfRange();
  MoveCurrent(col, row_);
}

void StringGridWidget::SetRow(int row) {
  if (row < kFixedRows || row > LastRow()) OutOfRange();
  MoveCurrent(col_, row);
}

void StringGridWidget::SetRowCount(int rowCount) {
  if (rowCount < kFixedRows || rowCount > kMaxRowCount) OutOfRange();
  const bool hadDataRow = rowCount_ > kFixedRows;
  rowCount_ = rowCount;
  // The range comes before any move, because the scroll bar clamps the top row that a move sets to
  // its range.
  UpdateScrollRange();
  // If no data row is left, row_ stays as it is and PlaceEditor hides the editor; cell texts are
  // kept when the count shrinks.
  if (row_ > LastRow() && LastRow() >= kFixedRows) {
    MoveCurrent(col_, LastRow());
  } else if (!hadDataRow && rowCount_ > kFixedRows) {
    LoadEditor();  // the current cell shows again
  }
  // Collapses the selected range, which might reach into rows that no longer exist.
  rangeCol_ = col_;
  rangeRow_ = row_;
  PlaceEditor();
  viewport()->update();
}

void StringGridWidget::SetColWidth(int col, int width) {
  if (col < 0 || col >= colCount_ || width < 0) OutOfRange();
  colWidths_[static_cast<std::size_t>(col)] = width;
  PlaceEditor();
  viewport()->update();
}

int StringGridWidget::ColWidth(int col) const {
  if (col < 0 || col >= colCount_) OutOfRange();
  return colWidths_[static_cast<std::size_t>(col)];
}

void StringGridWidget::SetRowHeight(int height) {
  if (height < 1) OutOfRange();
  rowHeight_ = height;
  // The height decides how many rows make a page, so the range must be renewed before scrolling.
  UpdateScrollRange();
  ScrollToCurrent();
  PlaceEditor();
  viewport()->update();
}

// The scroll bar counts data rows from 0, so value 0 puts the first data row directly under the
// captions.
int StringGridWidget::TopRow() const { return kFixedRows + verticalScrollBar()->value(); }

QRect StringGridWidget::CellRect(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0) return {};
  return QRect(ColX(col), RowY(row), colWidths_[static_cast<std::size_t>(col)], rowHeight_);
}

// All columns, the caption row and five data rows, each whole.
QSize StringGridWidget::sizeHint() const {
  const int frame = 2 * frameWidth();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return {ColX(colCount_) + scrollBar + frame, (kFixedRows + 5) * RowStep() + frame};
}

void StringGridWidget::CheckCellIndex(int col, int row) const {
  // Rows are checked against the maximum, not rowCount_, so cells below the last shown row can be
  // read and filled too.
  if (col < 0 || col >= colCount_ || row < 0 || row >= kMaxRowCount) OutOfRange();
}

std::string& StringGridWidget::StoredCell(int col, int row) {
  const auto cols = static_cast<std::size_t>(colCount_);
  const auto index = static_cast<std::size_t>(row) * cols + static_cast<std::size_t>(col);
  // Storage is row by row and grows in whole rows: with 4 columns, column 2 of row 5 is index 22
  // and the vector grows to 24. Growth may move the strings, so a returned reference must not be
  // kept across another call.
  if (index >= cells_.size()) cells_.resize((static_cast<std::size_t>(row) + 1) * cols);
  return cells_[index];
}

void StringGridWidget::MoveCurrent(int col, int row) {
  // Staying on the same cell keeps the editor's caret and selection. The target is not
  // range-checked here; SetCol and SetRow do that before calling.
  if (col == col_ && row == row_) return;
  col_ = col;
  row_ = row;
  rangeCol_ = col;
  rangeRow_ = row;
  LoadEditor();
  ScrollToCurrent();
  // Scrolling places the editor only if the scroll bar's value really changed, so it is done here
  // in any case.
  PlaceEditor();
  viewport()->update();
}

void StringGridWidget::LoadEditor() {
  loadingEditor_ = true;
  editor_->setText(FromGb2312(Cell(col_, row_)));
  editor_->selectAll();
  loadingEditor_ = false;
}

bool StringGridWidget::EditorActive() const { return isEnabled() && rowCount_ > kFixedRows; }

void StringGridWidget::PlaceEditor() {
  if (EditorActive()) {
    editor_->setGeometry(CellRect(col_, row_));
    editor_->show();
    // If the grid itself holds the focus, for instance because it had no data rows until now,
    // typing passes on to the editor.
    if (hasFocus()) editor_->setFocus(Qt::OtherFocusReason);
  } else {
    // Hiding the focused editor would send the focus to the next widget: keep it in the grid.
    if (editor_->hasFocus() && isEnabled()) setFocus(Qt::OtherFocusReason);
    editor_->hide();
  }
}

void StringGridWidget::ScrollToCurrent() { SetTopRow(TopRowShowing(Shape(), row_, TopRow())); }

void StringGridWidget::SetTopRow(int topRow) { verticalScrollBar()->setValue(topRow - kFixedRows); }

void StringGridWidget::UpdateScrollRange() {
  verticalScrollBar()->setRange(0, LastTopRow(Shape()) - kFixedRows);
  verticalScrollBar()->setPageStep(PageRows());
}

int StringGridWidget::PageRows() const {
  // Counts whole rows only, and at least one however small the viewport: 200 pixels with one fixed
  // row and a step of 25 give 7.
  return std::max(1, (viewport()->height() - kFixedRows * RowStep()) / RowStep());
}

GridShape StringGridWidget::Shape() const {
  return {colCount_, rowCount_, kFixedCols, kFixedRows, PageRows()};
}

int StringGridWidget::ColX(int col) const {
  // Each column takes its width plus one line, so ColX(colCount_) is the width of the whole grid.
  int x = 0;
  for (int c = 0; c < col; ++c) x += colWidths_[static_cast<std::size_t>(c)] + kLine;
  return x;
}

int StringGridWidget::RowY(int row) const {
  // With one fixed row and top row 4, row 6 is drawn in position 3, counted from 0.
  const int shownRow = row < kFixedRows ? row : kFixedRows + row - TopRow();
  return shownRow * (rowHeight_ + kLine);
}

bool StringGridWidget::CellAt(const QPoint& pos, int& col, int& row) const {
  if (pos.x() < 0 || pos.y() < 0) return false;
  const int fixedHeight = kFixedRows * (rowHeight_ + kLine);
  // The inverse of RowY: with one fixed row, a step of 25 and top row 4, y = 80 gives 4 + 55 / 25
  // = 6. A dividing line belongs to the cell before it. col and row are meaningful only when the
  // result is true.
  row = pos.y() < fixedHeight ? pos.y() / (rowHeight_ + kLine)
                              : TopRow() + (pos.y() - fixedHeight) / (rowHeight_ + kLine);
  if (row >= rowCount_) return false;
  for (col = 0; col < colCount_; ++col) {
    if (pos.x() < ColX(col + 1)) return true;
  }
  return false;
}

// A taller grid shows more rows (scrolling back up where the last page now fits), a shorter one keeps
// the current row in view.
void StringGridWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
  if (rowCount_ > kFixedRows) ScrollToCurrent();
  PlaceEditor();
  viewport()->update();
}

void StringGridWidget::scrollContentsBy(int /*dx*/, int /*dy*/) {
  // The editor is a separate widget and has to follow its row when the view scrolls.
  PlaceEditor();
  viewport()->update();
}

void StringGridWidget::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    // EditorActive depends on the enabled state, so the editor is shown or hidden here.
    PlaceEditor();
    viewport()->update();
  }
}

void StringGridWidget::mousePressEvent(QMouseEvent* event) {
  int col = 0;
  int row = 0;
  if (event->button() != Qt::LeftButton || !CellAt(event->position().toPoint(), col, row) ||
      col < kFixedCols || row < kFixedRows) {
    return;
  }
  MoveCurrent(col, row);
  draggingRange_ = true;
  if (EditorActive()) editor_->setFocus(Qt::MouseFocusReason);
}

void StringGridWidget::mouseMoveEvent(QMouseEvent* event) {
  int col = 0;
  int row = 0;
  if (!draggingRange_ || !CellAt(event->position().toPoint(), col, row) || col < kFixedCols ||
      row < kFixedRows) {
    return;
  }
  // The current cell stays where the drag began and only the opposite corner follows the pointer;
  // outside the data cells the last corner stands.
  rangeCol_ = col;
  rangeRow_ = row;
  viewport()->update();
}

void StringGridWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) draggingRange_ = false;
}

// The wheel moves the current row, as a Windows grid does, so the editor never scrolls out of view.
void StringGridWidget::wheelEvent(QWheelEvent* event) {
  event->accept();
  // Fine-grained wheels send less than a full step at a time, so the remainder is carried over:
  // three events of 50 move one row and leave 30. At the first or last row full steps are still
  // used up, so turning back responds at once.
  wheelDelta_ += event->angleDelta().y();
  for (; wheelDelta_ >= kWheelStep; wheelDelta_ -= kWheelStep) {
    if (row_ > kFixedRows && row_ <= LastRow()) MoveCurrent(col_, row_ - 1);
  }
  for (; wheelDelta_ <= -kWheelStep; wheelDelta_ += kWheelStep) {
    if (row_ < LastRow()) MoveCurrent(col_, row_ + 1);
  }
}

void StringGridWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The grid now loses the focus to its own child, which MaybeExit ignores.
  if (EditorActive()) editor_->setFocus(event->reason());
}

void StringGridWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  MaybeExit();
}

bool StringGridWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:  // no shortcut of the window may take a key from the grid or its editor
      event->accept();
      return true;
    case QEvent::KeyPress:
      // Taken here because QWidget::event would use Tab and Shift+Tab to move the focus before
      // keyPressEvent saw them.
      HandleKey(static_cast<const QKeyEvent&>(*event));
      return true;
    default:
      return QAbstractScrollArea::event(event);
  }
}

bool StringGridWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_) {
    switch (event->type()) {
      case QEvent::KeyPress:
        HandleKey(static_cast<const QKeyEvent&>(*event));
        // The line edit must not handle the key a second time; HandleKey has already applied it.
        return true;
      case QEvent::FocusIn:
        ShowEditorSelection(true);
        // Focus events are passed on, as the line edit needs them for its caret.
        return false;
      case QEvent::FocusOut:
        ShowEditorSelection(false);
        MaybeExit();
        return false;
      default:
        break;
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

// As a native edit box, the editor shows its selection only while it has the focus; otherwise a grid
// the user has left would look as if it still had it.
void StringGridWidget::ShowEditorSelection(bool shown) {
  QPalette palette = editorPalette_;
  if (!shown) {
    // Selected text is given the colours of plain text, so the selection itself survives and shows
    // again with the focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::Highlight, palette.color(group, QPalette::Base));
      palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
    }
  }
  editor_->setPalette(palette);
}

void StringGridWidget::MaybeExit() {
  const QWidget* next = QApplication::focusWidget();
  // No focus widget means the application lost the focus, and another window may be a dialog;
  // neither is leaving the grid. The exit handler runs only when a control outside the grid in the
  // same window has taken the focus.
  if (next == nullptr || next == this || isAncestorOf(next) || next->window() != window()) return;
  if (exit_) exit_();
}

}  // namespace quelvar
