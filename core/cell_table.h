#pragma once

#include <string>

namespace quelvar {

// The texts of a grid's cells, addressed as (column, row) from 0; GB2312 bytes. The node file
// reads and writes its rows through this, so it never needs to know what shows them.
class CellTable {
 public:
  virtual ~CellTable() = default;
  virtual std::string Cell(int col, int row) const = 0;
  virtual void SetCell(int col, int row, const std::string& text) = 0;
  // False for a table that throws its texts away: the node file then need not form them.
  virtual bool KeepsTexts() const { return true; }
};

// An editable string grid with a current cell (Col, Row), as the cell entry rules see it.
// Setting Col or Row outside the grid throws "Grid index out of range".
class StringGrid : public CellTable {
 public:
  virtual int Col() const = 0;
  virtual int Row() const = 0;
  virtual void SetCol(int col) = 0;
  virtual void SetRow(int row) = 0;
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
};

}  // namespace quelvar
