#pragma once

#include <cstdint>
#include <optional>

namespace quelvar {

// A grid as its navigation keys see it: columns 0 to colCount - 1 and rows 0 to rowCount - 1, the
// first fixedCols columns and fixedRows rows fixed (captions), pageRows data rows in view (at least 1).
struct GridShape {
  int colCount = 0;
  int rowCount = 0;
  int fixedCols = 1;
  int fixedRows = 1;
  int pageRows = 1;
};

// Whether a key sends the keyboard focus out of the grid, to the next or the previous control.
enum class GridExit { kStay, kNext, kPrevious };

// The current cell and the first data row in view; and whether the focus leaves the grid from there.
struct GridPlace {
  int col = 1;
  int row = 1;
  int topRow = 1;
  GridExit exit = GridExit::kStay;
  bool operator==(const GridPlace&) const = default;
};

// A key going down, as the grid takes it: its Windows virtual key code after the key-down handler,
// Shift and Ctrl, and whether the cell editor's caret and selection let Left/Home (atLeft) and
// Right/End (atRight) leave the cell.
struct GridKey {
  std::uint16_t code = 0;
  bool shift = false;
  bool ctrl = false;
  bool atLeft = true;
  bool atRight = true;
};

// Where key puts the current cell and the view, or nothing for a key that is not the grid's (it is
// the cell editor's then):
// - Tab / Shift+Tab: the next / previous data cell along the rows, wrapping round at the grid's ends.
// - Ctrl+Tab / Ctrl+Shift+Tab: the cell and the view stay, and the focus leaves the grid for the next /
//   previous control (a grid that keeps Tab for itself offers Ctrl+Tab as the way out).
// - Up, Down, and Left, Right at the editor's text edges: one cell, stopping at the data area's edge.
// - Home, End at the text edges, Ctrl+Left, Ctrl+Right: the first / last data column;
//   Ctrl+Home / Ctrl+End: the first / last data cell.
// - Page Up / Page Down: a page of rows up / down, the view with it; Ctrl+Page Up / Ctrl+Page Down:
//   the first / last row in view.
// The view then scrolls as little as shows the current row. A grid without data rows takes the keys
// and keeps its place.
std::optional<GridPlace> NextCell(const GridShape& grid, const GridPlace& from, const GridKey& key);

// The first data row in view when the view scrolls as little as shows row, from topRow.
int TopRowShowing(const GridShape& grid, int row, int topRow);

// The last first row the view scrolls to: the last page of data rows fills the view.
int LastTopRow(const GridShape& grid);

}  // namespace quelvar
