#pragma once

#include <string>
#include <vector>

#include "core/cell_table.h"

namespace quelvar {

// Cell texts in memory, for callers without a window (the calculator, tests). Grows on demand;
// a cell never set reads as "".
class RowTable : public CellTable {
 public:
  std::string Cell(int col, int row) const override {
    if (col < 0 || row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return {};
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)]
                                                        : std::string();
  }
  void SetCell(int col, int row, const std::string& text) override {
    if (col < 0 || row < 0) return;
    if (static_cast<std::size_t>(row) >= rows_.size()) rows_.resize(static_cast<std::size_t>(row) + 1);
    auto& cells = rows_[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= cells.size()) cells.resize(static_cast<std::size_t>(col) + 1);
    cells[static_cast<std::size_t>(col)] = text;
  }

 private:
  std::vector<std::vector<std::string>> rows_;
};

// A table that keeps no text, for a load whose row texts nobody reads (the calculator's results).
class NoRowTexts : public CellTable {
 public:
  std::string Cell(int, int) const override { return {}; }
  void SetCell(int, int, const std::string&) override {}
  bool KeepsTexts() const override { return false; }
};

}  // namespace quelvar
