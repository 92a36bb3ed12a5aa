/*
 * Works out the cell and scroll position a key leads to, from its arguments alone and with no
 * state kept. NextCell first moves column, row and top row, past the edges if need be, then clamps
 * the cell to the data area. TopRowShowing then fits the view to that row, within the bound
 * LastTopRow gives.
 */
#include "core/grid_navigation.h"

#include <algorithm>

#include "core/virtual_keys.h"

namespace quelvar {

int LastTopRow(const GridShape& grid) {
  // With 11 rows, 1 fixed and 4 in view, this gives 1 + 6 = 7, showing rows 7 to 10. When the data
  // fit in one page, max keeps it at fixedRows, so it is never below the lower bound TopRowShowing
  // clamps to.
  return grid.fixedRows + std::max(0, grid.rowCount - grid.fixedRows - grid.pageRows);
}

int TopRowShowing(const GridShape& grid, int row, int topRow) {
  if (row < topRow) {
    topRow = row;
  } else if (row >= topRow + grid.pageRows) {
    topRow = row - grid.pageRows + 1;
  }
  return std::clamp(topRow, grid.fixedRows, LastTopRow(grid));
}

std::optional<GridPlace> NextCell(const GridShape& grid, const GridPlace& from, const GridKey& key) {
  const int firstCol = grid.fixedCols;
  const int firstRow = grid.fixedRows;
  const int lastCol = grid.colCount - 1;
  const int lastRow = grid.rowCount - 1;
  const int page = grid.pageRows;
  int col = from.col;
  int row = from.row;
  int top = from.topRow;
  switch (key.code) {
    case vk::kTab:
      if (key.ctrl) return GridPlace{col, row, top, key.shift ? GridExit::kPrevious : GridExit::kNext};
      if (key.shift) {
        if (--col < firstCol) {
          col = lastCol;
          if (--row < firstRow) row = lastRow;
        }
      } else if (++col > lastCol) {
        col = firstCol;
        if (++row > lastRow) row = firstRow;
      }
      break;
    case vk::kUp:
      --row;
      break;
    case vk::kDown:
      ++row;
      break;
    case vk::kPrior:
      if (key.ctrl) {
        row = top;
      } else {
        row -= page;
        top -= page;
      }
      break;
    case vk::kNext:
      if (key.ctrl) {
        row = top + page - 1;
      } else {
        row += page;
        top += page;
      }
      break;
    case vk::kLeft:
    case vk::kHome:
      if (!key.ctrl && !key.atLeft) return std::nullopt;
      col = key.code == vk::kLeft && !key.ctrl ? col - 1 : firstCol;
      if (key.code == vk::kHome && key.ctrl) row = firstRow;
      break;
    case vk::kRight:
    case vk::kEnd:
      if (!key.ctrl && !key.atRight) return std::nullopt;
      col = key.code == vk::kRight && !key.ctrl ? col + 1 : lastCol;
      if (key.code == vk::kEnd && key.ctrl) row = lastRow;
      break;
    default:
      return std::nullopt;
  }
  // Without data rows the bounds would be reversed, which std::clamp does not allow. Testing after
  // the switch still lets keys that are not the grid's return nothing.
  if (lastRow < firstRow) return from;
  col = std::clamp(col, firstCol, lastCol);
  row = std::clamp(row, firstRow, lastRow);
  return GridPlace{col, row, TopRowShowing(grid, row, top)};
}

}  // namespace quelvar
