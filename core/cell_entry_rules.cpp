/*
 * Applies the typing rules of a number grid by changing the key in place and, where needed, the
 * cell and the current position. Key-down handling cleans the cell before an arrow leaves it and
 * handles overwriting; key-press handling filters characters and commits the cell. A commit cleans
 * the text first and then moves on, and that order matters because the move depends on whether the
 * cleaned cell is empty.
 */
#include "core/cell_entry_rules.h"

#include <string>

#include "core/clean_number_text.h"
#include "core/failure.h"

namespace quelvar {
namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsNumberChar(unsigned char c) { return c == ' ' || c == '-' || c == '.' || IsDigit(c); }

std::string CurrentText(const StringGrid& grid) { return grid.Cell(grid.Col(), grid.Row()); }

// An empty cell ends the line early. With Direction 0, FirstCol 1 and ColLimit 3, a filled cell in
// column 1 leads to column 2, while an empty one leads to column 1 of the next row. After the last
// row the position wraps to FirstRow.
void MoveOn(StringGrid& grid, int ColLimit, int FirstCol, int FirstRow, int Direction) {
  const int lastCol = grid.ColCount() - 1;
  const int lastRow = grid.RowCount() - 1;
  const bool empty = CurrentText(grid).empty();
  if (Direction == 0) {
    if (grid.Col() != lastCol && !empty && grid.Col() != ColLimit - 1) {
      grid.SetCol(grid.Col() + 1);
    } else {
      grid.SetCol(FirstCol);
      grid.SetRow(grid.Row() == lastRow ? FirstRow : grid.Row() + 1);
    }
  } else if (Direction == 1) {
    if (grid.Row() != lastRow && !empty) {
      grid.SetRow(grid.Row() + 1);
    } else {
      // Going down, an empty cell ends the column: the position returns to the top, one column to
      // the right, or to FirstCol after the last data column.
      grid.SetRow(FirstRow);
      grid.SetCol(grid.Col() == lastCol || grid.Col() == ColLimit - 1 ? FirstCol : grid.Col() + 1);
    }
  }
}

}  // namespace

void CleanCurrentCell(StringGrid& grid) {
  grid.SetCell(grid.Col(), grid.Row(), CleanNumberText(CurrentText(grid)));
}

void GridCellKeyPress(StringGrid& grid, int ColLimit, int FirstCol, int FirstRow, unsigned char& Key,
                      int Direction, MessagePresenter& presenter) {
  // The editor writes through, so the cell holds the text typed so far, without Key.
  auto n = static_cast<long long>(CurrentText(grid).size());
  if (n > kCellLengthLimit) presenter.ShowMessage(kLengthWarningCaption, kLengthWarningText);
  if (Key != kCharBackspace && Key != kCharReturn && !IsNumberChar(Key)) Key = 0;
  // Counted as an insertion even when the editor's text is selected and would be replaced.
  if (Key == kCharBackspace) {
    // The count is signed, so backspace in an empty cell gives -1 and does not wrap round.
    --n;
  } else if (IsNumberChar(Key)) {
    ++n;
  }
  // With 11 bytes in the cell a digit brings n to 12: the digit is dropped and the 11 bytes are
  // committed. Backspace at 12 bytes gives 11 and passes through to the editor.
  if (Key == kCharReturn || n == kCellLengthLimit) {
    Key = 0;
    CleanCurrentCell(grid);
    MoveOn(grid, ColLimit, FirstCol, FirstRow, Direction);
  }
}

void GridCellKeyDown(StringGrid& grid, std::uint16_t& Key, bool& Overwrite) {
  if (IsArrowKey(Key)) CleanCurrentCell(grid);
  if (Key == vk::kInsert) Overwrite = !Overwrite;
  const bool replacesNext =
      (Key >= vk::kMainDigit0 && Key <= vk::kMainDigit9) || Key == vk::kSeparator || Key == vk::kDecimal;
  if (Overwrite && replacesNext) Key = vk::kDelete;
}

}  // namespace quelvar
