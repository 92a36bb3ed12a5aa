#include "ui/string_grid_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "core/failure.h"
#include "ui/gb2312.h"
#include "ui/key_translation.h"

namespace quelvar {
namespace {

constexpr int kFixedCols = 1;
constexpr int kFixedRows = 1;
constexpr int kLine = 1;        // the grid line right of and below every cell
constexpr int kTextIndent = 2;  // where the editor's text starts too, so text keeps its place
constexpr int kWheelStep = 120;
constexpr Qt::KeyboardModifiers kShiftState = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

[[noreturn]] void IndexOutOfRange() { throw Failure(kGridIndexOutOfRange); }

// Captions are padded with blanks for the design's narrower font; where the padded caption would be
// cut, it is drawn without its leading blanks, so its last letters still show. The cell keeps its text.
QString CaptionToShow(const QString& caption, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(caption) <= width) return caption;
  qsizetype blanks = 0;
  while (blanks < caption.size() && caption[blanks] == QChar(' ')) ++blanks;
  return caption.mid(blanks);
}

}  // namespace

// Whether the editor's caret and selection let Left/Home (left) or Right/End (right) leave the cell.
struct StringGridWidget::TextEdges {
  bool left = true;
  bool right = true;
};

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
  editor_->installEventFilter(this);
  editorPalette_ = editor_->palette();
  ShowEditorSelection(false);
  connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!loadingEditor_) StoredCell(col_, row_) = ToGb2312(text);
  });
  SetRowCount(rowCount);
}

StringGridWidget::~StringGridWidget() { editor_->removeEventFilter(this); }

std::string StringGridWidget::Cell(int col, int row) const {
  CheckCellIndex(col, row);
  const auto index =
      static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount_) + static_cast<std::size_t>(col);
  return index < cells_.size() ? cells_[index] : std::string();
}

void StringGridWidget::SetCell(int col, int row, const std::string& text) {
  CheckCellIndex(col, row);
  StoredCell(col, row) = text;
  if (col == col_ && row == row_) LoadEditor();
  viewport()->update(CellRect(col, row));
}

void StringGridWidget::SetCol(int col) {
  if (col < kFixedCols || col > LastCol()) IndexOutOfRange();
  MoveCurrent(col, row_);
}

void StringGridWidget::SetRow(int row) {
  if (row < kFixedRows || row > LastRow()) IndexOutOfRange();
  MoveCurrent(col_, row);
}

void StringGridWidget::SetRowCount(int rowCount) {
  if (rowCount < kFixedRows || rowCount > kMaxRowCount) IndexOutOfRange();
  const bool hadDataRow = rowCount_ > kFixedRows;
  rowCount_ = rowCount;
  UpdateScrollRange();
  if (row_ > LastRow() && LastRow() >= kFixedRows) {
    MoveCurrent(col_, LastRow());
  } else if (!hadDataRow && rowCount_ > kFixedRows) {
    LoadEditor();  // the current cell shows again
  }
  rangeCol_ = col_;
  rangeRow_ = row_;
  PlaceEditor();
  viewport()->update();
}

void StringGridWidget::SetColWidth(int col, int width) {
  if (col < 0 || col >= colCount_ || width < 0) IndexOutOfRange();
  colWidths_[static_cast<std::size_t>(col)] = width;
  PlaceEditor();
  viewport()->update();
}

int StringGridWidget::ColWidth(int col) const {
  if (col < 0 || col >= colCount_) IndexOutOfRange();
  return colWidths_[static_cast<std::size_t>(col)];
}

void StringGridWidget::SetRowHeight(int height) {
  if (height < 1) IndexOutOfRange();
  rowHeight_ = height;
  UpdateScrollRange();
  ScrollToCurrent();
  PlaceEditor();
  viewport()->update();
}

int StringGridWidget::TopRow() const { return kFixedRows + verticalScrollBar()->value(); }

QRect StringGridWidget::CellRect(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0) return {};
  return QRect(ColX(col), RowY(row), colWidths_[static_cast<std::size_t>(col)], rowHeight_);
}

QSize StringGridWidget::sizeHint() const {
  const int frame = 2 * frameWidth();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return {ColX(colCount_) + scrollBar + frame, 6 * (rowHeight_ + kLine) + frame};
}

void StringGridWidget::CheckCellIndex(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= kMaxRowCount) IndexOutOfRange();
}

std::string& StringGridWidget::StoredCell(int col, int row) {
  const auto cols = static_cast<std::size_t>(colCount_);
  const auto index = static_cast<std::size_t>(row) * cols + static_cast<std::size_t>(col);
  if (index >= cells_.size()) cells_.resize((static_cast<std::size_t>(row) + 1) * cols);
  return cells_[index];
}

void StringGridWidget::MoveCurrent(int col, int row) {
  if (col == col_ && row == row_) return;
  col_ = col;
  row_ = row;
  rangeCol_ = col;
  rangeRow_ = row;
  LoadEditor();
  ScrollToCurrent();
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
    if (hasFocus()) editor_->setFocus(Qt::OtherFocusReason);
  } else {
    // Hiding the focused editor would send the focus to the next widget: keep it in the grid.
    if (editor_->hasFocus() && isEnabled()) setFocus(Qt::OtherFocusReason);
    editor_->hide();
  }
}

void StringGridWidget::ScrollToCurrent() {
  const int page = PageRows();
  int top = TopRow();
  if (row_ < top) {
    top = row_;
  } else if (row_ >= top + page) {
    top = row_ - page + 1;
  }
  SetTopRow(top);
}

void StringGridWidget::SetTopRow(int topRow) { verticalScrollBar()->setValue(topRow - kFixedRows); }

void StringGridWidget::UpdateScrollRange() {
  const int page = PageRows();
  verticalScrollBar()->setRange(0, std::max(0, rowCount_ - kFixedRows - page));
  verticalScrollBar()->setPageStep(page);
}

int StringGridWidget::PageRows() const {
  return std::max(1, (viewport()->height() - kFixedRows * (rowHeight_ + kLine)) / (rowHeight_ + kLine));
}

int StringGridWidget::ColX(int col) const {
  int x = 0;
  for (int c = 0; c < col; ++c) x += colWidths_[static_cast<std::size_t>(c)] + kLine;
  return x;
}

int StringGridWidget::RowY(int row) const {
  const int shownRow = row < kFixedRows ? row : kFixedRows + row - TopRow();
  return shownRow * (rowHeight_ + kLine);
}

bool StringGridWidget::CellAt(const QPoint& pos, int& col, int& row) const {
  if (pos.x() < 0 || pos.y() < 0) return false;
  const int fixedHeight = kFixedRows * (rowHeight_ + kLine);
  row = pos.y() < fixedHeight ? pos.y() / (rowHeight_ + kLine)
                              : TopRow() + (pos.y() - fixedHeight) / (rowHeight_ + kLine);
  if (row >= rowCount_) return false;
  for (col = 0; col < colCount_; ++col) {
    if (pos.x() < ColX(col + 1)) return true;
  }
  return false;
}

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

void StringGridWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
  PlaceEditor();
}

void StringGridWidget::scrollContentsBy(int /*dx*/, int /*dy*/) {
  PlaceEditor();
  viewport()->update();
}

void StringGridWidget::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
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
        return true;
      case QEvent::FocusIn:
        ShowEditorSelection(true);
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
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::Highlight, palette.color(group, QPalette::Base));
      palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
    }
  }
  editor_->setPalette(palette);
}

void StringGridWidget::MaybeExit() {
  const QWidget* next = QApplication::focusWidget();
  if (next == nullptr || next == this || isAncestorOf(next) || next->window() != window()) return;
  if (exit_) exit_();
}

// Key-down first, then the grid or the editor acts on the code the handler left; then each typed
// byte goes to the key-press handler and, as it left it, into the editor.
void StringGridWidget::HandleKey(const QKeyEvent& event) {
  const WindowsKey key = TranslateKey(event.key(), event.modifiers(), event.text());
  const Qt::KeyboardModifiers shift = event.modifiers() & kShiftState;
  const TextEdges edges = EditorEdges();  // as the key found the text, before any handler changed it
  std::uint16_t code = key.code;
  if (code != 0 && keyDown_) keyDown_(code, shift);
  if (!Navigate(code, shift, edges) && EditorActive()) EditorKeyDown(code, shift);
  std::string leadByte;
  for (const char typed : key.chars) {
    char ch = typed;
    if (keyPress_) keyPress_(ch);
    EditorKeyPress(ch, leadByte);
  }
  if (rowCount_ > kFixedRows) ScrollToCurrent();
}

StringGridWidget::TextEdges StringGridWidget::EditorEdges() const {
  TextEdges edges;
  if (!EditorActive()) return edges;
  const qsizetype length = editor_->text().size();
  const bool selection = editor_->hasSelectedText();
  const qsizetype start = selection ? editor_->selectionStart() : editor_->cursorPosition();
  const qsizetype end = selection ? editor_->selectionEnd() : start;
  edges.left = start == 0 && (end == 0 || end == length);
  edges.right = end == length && (start == 0 || start == end);
  return edges;
}

bool StringGridWidget::Navigate(std::uint16_t code, Qt::KeyboardModifiers shift, const TextEdges& edges) {
  const bool ctrl = shift.testFlag(Qt::ControlModifier);
  const int page = PageRows();
  int col = col_;
  int row = row_;
  switch (code) {
    case vk::kTab:
      if (shift.testFlag(Qt::ShiftModifier)) {
        if (--col < kFixedCols) {
          col = LastCol();
          if (--row < kFixedRows) row = LastRow();
        }
      } else if (++col > LastCol()) {
        col = kFixedCols;
        if (++row > LastRow()) row = kFixedRows;
      }
      break;
    case vk::kUp:
      --row;
      break;
    case vk::kDown:
      ++row;
      break;
    case vk::kPrior:
      row = ctrl ? TopRow() : row - page;
      if (!ctrl) SetTopRow(TopRow() - page);
      break;
    case vk::kNext:
      row = ctrl ? TopRow() + page - 1 : row + page;
      if (!ctrl) SetTopRow(TopRow() + page);
      break;
    case vk::kLeft:
    case vk::kHome:
      if (!ctrl && !edges.left) return false;
      col = code == vk::kLeft && !ctrl ? col - 1 : kFixedCols;
      if (code == vk::kHome && ctrl) row = kFixedRows;
      break;
    case vk::kRight:
    case vk::kEnd:
      if (!ctrl && !edges.right) return false;
      col = code == vk::kRight && !ctrl ? col + 1 : LastCol();
      if (code == vk::kEnd && ctrl) row = LastRow();
      break;
    default:
      return false;
  }
  if (rowCount_ > kFixedRows) {
    MoveCurrent(std::clamp(col, kFixedCols, LastCol()), std::clamp(row, kFixedRows, LastRow()));
  }
  return true;
}

// What a Windows edit control does on a key-down; typed characters come with the key press.
void StringGridWidget::EditorKeyDown(std::uint16_t code, Qt::KeyboardModifiers shift) {
  const bool withShift = shift.testFlag(Qt::ShiftModifier);
  const bool ctrl = shift.testFlag(Qt::ControlModifier);
  switch (code) {
    case vk::kLeft:
      editor_->cursorBackward(withShift);
      break;
    case vk::kRight:
      editor_->cursorForward(withShift);
      break;
    case vk::kHome:
      editor_->home(withShift);
      break;
    case vk::kEnd:
      editor_->end(withShift);
      break;
    case vk::kDelete:
      if (ctrl) break;
      if (withShift) {
        editor_->cut();
      } else {
        editor_->del();
      }
      break;
    case vk::kInsert:
      if (withShift && !ctrl) PasteFirstLine();
      if (ctrl && !withShift) editor_->copy();
      break;
    default:
      break;
  }
}

// A double-byte character's first byte waits in leadByte for its second.
void StringGridWidget::EditorKeyPress(char key, std::string& leadByte) {
  const auto byte = static_cast<unsigned char>(key);
  if (!EditorActive()) return;
  if (byte == vk::kBack) {
    leadByte.clear();
    editor_->backspace();
  } else if (byte < 32 || byte == 127) {
    leadByte.clear();
  } else if (byte < 0x80) {
    leadByte.clear();
    editor_->insert(QString(QChar(byte)));
  } else if (leadByte.empty()) {
    leadByte = std::string(1, key);
  } else {
    editor_->insert(FromGb2312(leadByte + key));
    leadByte.clear();
  }
}

// A single-line edit control pastes the first line, in the characters the cell can hold.
void StringGridWidget::PasteFirstLine() {
  QString text = QApplication::clipboard()->text();
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QChar('\r') || text[i] == QChar('\n')) {
      text.truncate(i);
      break;
    }
  }
  if (!text.isEmpty()) editor_->insert(FromGb2312(ToGb2312(text)));
}

}  // namespace quelvar
