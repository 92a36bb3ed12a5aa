#include "ui/string_grid_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <optional>

#include "core/grid_navigation.h"
#include "core/virtual_keys.h"
#include "ui/gb2312.h"
#include "ui/key_translation.h"

namespace quelvar {
namespace {

constexpr Qt::KeyboardModifiers kShiftState = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// Whether the editor's caret and selection let Left/Home (atLeft) or Right/End (atRight) leave the cell.
void SetTextEdges(const QLineEdit& editor, GridKey& key) {
  const qsizetype length = editor.text().size();
  const bool selection = editor.hasSelectedText();
  const qsizetype start = selection ? editor.selectionStart() : editor.cursorPosition();
  const qsizetype end = selection ? editor.selectionEnd() : start;
  key.atLeft = start == 0 && (end == 0 || end == length);
  key.atRight = end == length && (start == 0 || start == end);
}

}  // namespace

// Key-down first, then the grid or the editor acts on the code the handler left; then each typed
// byte goes to the key-press handler and, as it left it, into the editor.
void StringGridWidget::HandleKey(const QKeyEvent& event) {
  const WindowsKey key = TranslateKey(event.key(), event.modifiers(), event.text());
  const Qt::KeyboardModifiers shift = event.modifiers() & kShiftState;
  GridKey gridKey;
  if (EditorActive()) SetTextEdges(*editor_, gridKey);  // before the key-down handler may reload the cell
  std::uint16_t code = key.code;
  if (code != 0 && keyDown_) keyDown_(code, shift);
  gridKey.code = code;
  gridKey.shift = shift.testFlag(Qt::ShiftModifier);
  gridKey.ctrl = shift.testFlag(Qt::ControlModifier);
  bool leaving = false;
  if (!Navigate(gridKey, leaving) && EditorActive()) EditorKeyDown(code, shift);
  if (leaving) return;  // the key belongs to the control the focus went to, not to a cell
  std::string leadByte;
  for (const char typed : key.chars) {
    char ch = typed;
    if (keyPress_) keyPress_(ch);
    EditorKeyPress(ch, leadByte);
  }
  if (rowCount_ > kFixedRows) ScrollToCurrent();
}

// The view goes where the key put it first, so that moving the cell then does not scroll it again.
// Leaving the grid passes the focus on as Tab does in a dialog, which runs the exit handler.
bool StringGridWidget::Navigate(const GridKey& key, bool& leaving) {
  const std::optional<GridPlace> next = NextCell(Shape(), {col_, row_, TopRow()}, key);
  if (!next) return false;
  if (next->exit != GridExit::kStay) {
    leaving = true;
    const bool forward = next->exit == GridExit::kNext;
    if (QWidget* control = ControlBeside(forward)) {
      control->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return true;
  }
  SetTopRow(next->topRow);
  MoveCurrent(next->col, next->row);
  return true;
}

// The control Tab or Shift+Tab would reach from the grid as a whole: the window's focus chain once
// round from the grid, over the controls that take the focus by Tab, passing over the grid's own
// widgets (its editor among them). A compound control counts once, as Qt's own Tab counts it.
QWidget* StringGridWidget::ControlBeside(bool next) const {
  QWidget* found = nullptr;
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(window())) continue;
    QWidget* proxy = w;
    while (proxy->focusProxy()) proxy = proxy->focusProxy();
    const bool takesTab = proxy->isEnabled() && (proxy->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    const bool composite = proxy != w && (next ? proxy->isAncestorOf(w) : w->isAncestorOf(proxy));
    if (!takesTab || composite) continue;
    found = w;
    if (next) break;  // backwards, the last one found before coming round is the previous control
  }
  return found;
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
