// The node grid as the profile's editor: keys, row insertion and deletion, and the save when the
// focus leaves the grid.
#include "core/failure.h"
#include "core/file_replacement.h"
#include "core/file_stamp.h"
#include "core/header.h"
#include "core/node_file.h"
#include "ui/dlg.h"
#include "ui/gb2312.h"
#include "ui/main_window.h"
#include "ui/program_state.h"
#include "ui/string_grid_widget.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

constexpr unsigned char kCtrlN = 14;
constexpr unsigned char kCtrlY = 25;
constexpr int kMaxRowsInUse = 1000;

bool IsDataKey(unsigned char key) {
  return key == kCtrlN || key == kCtrlY || key == '-' || key == '.' || (key >= '0' && key <= '9');
}

}  // namespace

void TForm1::jdxhKeyDown(std::uint16_t& Key, Qt::KeyboardModifiers) {
  GridCellKeyDown(*jdxh, Key, Overwrite);
  if (IsArrowKey(Key)) CleanCurrentCell(*jdxh);  // a second time: the cell is cleaned twice
}

void TForm1::jdxhKeyPress(char& Key) {
  auto key = static_cast<unsigned char>(Key);
  if (IsDataKey(key)) {
    Modified = true;
    if (jdxh->Row() > NodeCount) NodeCount = jdxh->Row();
  }
  if (key == kCtrlN && NodeCount < kMaxRowsInUse) {
    InsertRow();
  } else if (key == kCtrlY && NodeCount > 0) {
    DeleteRow();
  }
  GridCellKeyPress(*jdxh, 3, 1, 1, key, 0, presenter_);
  Key = static_cast<char>(key);
}

void TForm1::CopyRow(int from, int to) {
  jdxh->SetCell(1, to, jdxh->Cell(1, from));
  jdxh->SetCell(2, to, jdxh->Cell(2, from));
}

void TForm1::ClearRow(int row) {
  jdxh->SetCell(1, row, "");
  jdxh->SetCell(2, row, "");
}

void TForm1::InsertRow() {
  ++NodeCount;
  CleanCurrentCell(*jdxh);
  for (int r = NodeCount; r >= jdxh->Row() + 1; --r) CopyRow(r - 1, r);
  ClearRow(jdxh->Row());
  SetGridRowCount(NodeCount + 1);
}

void TForm1::DeleteRow() {
  --NodeCount;
  for (int r = jdxh->Row(); r <= NodeCount; ++r) CopyRow(r + 1, r);
  ClearRow(NodeCount + 1);
  SetGridRowCount(NodeCount + 1);
}

void TForm1::jdxhExit() {
  if (!Modified) return;
  SaveGrid();
}

// Writes the grid to the file named in the box and loads it again. A grid that holds only the part
// of a file read before a failure is never written over that file; nor, without asking, is a file
// another program changed since the load, or a number of the file rounded to the grid's decimals.
// Rows that would not read back are refused before any question.
TForm1::SaveResult TForm1::SaveGrid() {
  if (loadFailed_) throw Failure(ToGb2312(QString::fromUtf8(texts::kPartialGridNotSaved)));
  const std::string content = NodeFileText(*jdxh, NodeCount + 1);
  FileStamp agreed = loaded_;  // the file as the user last agreed to have it replaced
  if (const auto unsaved = ConfirmReplacement(agreed)) return *unsaved;
  if (rounded_) {
    const std::int32_t answer = AskAboutRounding();
    if (answer == 2) return SaveResult::kDeclined;
    if (answer != 1) return BackToTheGrid();
  }
  // Right before writing: another program may have saved the file while a question was open.
  if (const auto unsaved = ConfirmReplacement(agreed)) return *unsaved;
  ReplaceFileContent(FileName(), content);
  const std::optional<Failure> sideFile = KeepOriginAfterSave();
  Modified = false;
  Edit1Change();
  if (sideFile) throw *sideFile;  // the nodes are saved and loaded
  return SaveResult::kSaved;
}

// Asks, for as long as the file changes again while asked, whether to overwrite a file another
// program changed since `agreed`; nothing when the save goes on, `agreed` then the file as answered.
std::optional<TForm1::SaveResult> TForm1::ConfirmReplacement(FileStamp& agreed) {
  while (ChangedSince(FileName(), agreed)) {
    const FileStamp asked = StampOf(FileName());
    const std::int32_t answer = Ask(QString::fromUtf8(texts::kFileChangedOnDisk));
    if (answer == 2) {  // load the file as it is now: the edits go
      Modified = false;
      Edit1Change();
      return SaveResult::kDeclined;
    }
    if (answer != 1) return BackToTheGrid();
    if (!asked.present) break;  // gone, or unreadable: what the user agreed to replace
    agreed = asked;
  }
  return std::nullopt;
}

namespace {

// A number text as the question can show it: a long one is cut.
QString Shown(const std::string& text) {
  constexpr qsizetype kLongest = 10;
  QString shown = FromGb2312(text).trimmed();
  if (shown.size() > kLongest) shown = shown.left(kLongest - 1) + QChar(0x2026);
  return shown;
}

}  // namespace

// Asks yes, no or cancel in the program's own dialog: 1, 2 or 3, and 0 for a question closed without
// a button, which counts as cancel.
std::int32_t TForm1::Ask(const QString& question) {
  DlgResult = 0;
  std::int32_t answer = 0;
  btndlg(QString::fromUtf8("确认"), question, answer);
  return answer;
}

std::int32_t TForm1::AskAboutRounding() {
  const QString part = QString::fromUtf8(rounded_->elevation ? texts::kRowElevation : texts::kRowDistance);
  return Ask(
      QString::fromUtf8(texts::kRoundingQuestion)
          .arg(QString::number(rounded_->row), part, Shown(rounded_->fileText), Shown(rounded_->savedText)));
}

// A question cancelled: nothing saved, and the user goes on editing.
TForm1::SaveResult TForm1::BackToTheGrid() {
  jdxh->setFocus(Qt::OtherFocusReason);
  return SaveResult::kCancelled;
}

}  // namespace quelvar
