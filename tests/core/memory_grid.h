#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/cell_table.h"
#include "core/failure.h"

namespace quelvar::test {

// A string grid in memory that behaves as the window's node grid does for the cell rules: one fixed
// column and row, an always-shown cell editor that writes through to the current cell, the current
// cell's text all selected after it is set from code or the cell is entered, the current cell moving
// up when the row count drops below it, and "Grid index out of range" outside the grid.
class MemoryGrid : public StringGrid {
 public:
  // The current cell starts at (1, 1), the first data cell.
  MemoryGrid(int colCount, int rowCount)
      : colCount_(colCount), rowCount_(rowCount), cells_(static_cast<std::size_t>(colCount * rowCount)) {}

  std::string Cell(int col, int row) const override { return cells_.at(Index(col, row)); }
  void SetCell(int col, int row, const std::string& text) override {
    cells_.at(Index(col, row)) = text;
    if (col == col_ && row == row_) SelectAll();
  }
  int Col() const override { return col_; }
  int Row() const override { return row_; }
  void SetCol(int col) override { MoveTo(col, row_); }
  void SetRow(int row) override { MoveTo(col_, row); }
  int ColCount() const override { return colCount_; }
  int RowCount() const override { return rowCount_; }

  void SetRowCount(int rowCount) {
    if (rowCount < 1) throw Failure(kGridIndexOutOfRange);
    cells_.resize(static_cast<std::size_t>(colCount_ * rowCount));
    rowCount_ = rowCount;
    if (row_ >= rowCount_) MoveTo(col_, rowCount_ - 1);
  }

  // The cell editor: selection start and length in the current cell's text.
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  void SetCaret(int position) {
    selStart_ = position;
    selLength_ = 0;
  }

  // What the editor and the grid do with a virtual key code once the key-down rules have run.
  void EditorKeyDown(std::uint16_t key) {
    constexpr std::uint16_t kTab = 9;
    constexpr std::uint16_t kDelete = 46;
    if (key == kTab) {
      if (col_ < colCount_ - 1) {
        MoveTo(col_ + 1, row_);
      } else if (row_ < rowCount_ - 1) {
        MoveTo(1, row_ + 1);
      }
    } else if (key == kDelete) {
      if (selLength_ == 0) selLength_ = selStart_ < Length() ? 1 : 0;
      Replace("");
    }
  }

  // What the editor does with a typed character once the key-press rules have run.
  void EditorChar(unsigned char c) {
    constexpr unsigned char kBackspace = 8;
    if (c == kBackspace) {
      if (selLength_ == 0 && selStart_ > 0) {
        --selStart_;
        selLength_ = 1;
      }
      Replace("");
    } else if (c >= ' ') {
      Replace(std::string(1, static_cast<char>(c)));
    }
  }

 private:
  std::size_t Index(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) throw Failure(kGridIndexOutOfRange);
    return static_cast<std::size_t>(row * colCount_ + col);
  }
  int Length() const { return static_cast<int>(Cell(col_, row_).size()); }
  void SelectAll() {
    selStart_ = 0;
    selLength_ = Length();
  }
  void MoveTo(int col, int row) {
    Index(col, row);
    if (col == col_ && row == row_) return;
    col_ = col;
    row_ = row;
    SelectAll();
  }
  void Replace(const std::string& inserted) {
    std::string& text = cells_.at(Index(col_, row_));
    text.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_), inserted);
    selStart_ += static_cast<int>(inserted.size());
    selLength_ = 0;
  }

  int colCount_;
  int rowCount_;
  std::vector<std::string> cells_;
  int col_ = 1;
  int row_ = 1;
  int selStart_ = 0;
  int selLength_ = 0;
};

}  // namespace quelvar::test
