#pragma once

#include <QAbstractScrollArea>
#include <QPalette>
#include <QRect>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/cell_table.h"

class QLineEdit;
class QKeyEvent;
class QPainter;

namespace quelvar {

struct GridKey;
struct GridShape;

// A string grid as a Windows program knows it: cells (column, row) from 0 with one fixed caption
// row and one fixed number column, a current cell (Col, Row) in the data area with a line editor
// always shown on it, and the Windows key-down / key-press / exit events.
//
// - Every change in the editor is written through to the current cell at once; writing the current
//   cell from code, or moving the current cell, loads the editor with the text all selected.
// - Cell texts of rows beyond RowCount are kept, and show again when the grid grows.
// - Each key event is translated into its Windows form and handed to the key-down handler (virtual
//   key code, which it may change or set to 0), then, when the key types characters, to the
//   key-press handler once per byte (which may change it or set it to 0); only then do the grid
//   (navigation keys) and the editor (caret moves, Delete, paste, typed characters) act on them.
//   None of Qt's own editing keys or shortcuts act in the grid.
// - The exit handler runs when the keyboard focus passes from the grid or its editor to another
//   widget of the same window, not when another window becomes active. Tab moves between cells;
//   Ctrl+Tab and Ctrl+Shift+Tab pass the focus on to the next and previous control.
// The handlers are plain callbacks run inside Qt's event delivery: they must not throw.
class StringGridWidget : public QAbstractScrollArea, public StringGrid {
  Q_OBJECT

 public:
  using KeyDownHandler = std::function<void(std::uint16_t& key, Qt::KeyboardModifiers shift)>;
  using KeyPressHandler = std::function<void(char& key)>;
  using ExitHandler = std::function<void()>;

  // colCount of at least 2; rowCount of at least 1.
  StringGridWidget(int colCount, int rowCount, QWidget* parent = nullptr);
  ~StringGridWidget() override;

  // StringGrid. Cell and SetCell take rows 0 to kMaxRowCount - 1, also beyond RowCount; any other
  // row or a column outside the grid throws "Grid index out of range", and so does setting Col or
  // Row outside the data area (the fixed column and row included).
  std::string Cell(int col, int row) const override;
  void SetCell(int col, int row, const std::string& text) override;
  int Col() const override { return col_; }
  int Row() const override { return row_; }
  void SetCol(int col) override;
  void SetRow(int row) override;
  int ColCount() const override { return colCount_; }
  int RowCount() const override { return rowCount_; }

  // From 1 (only the caption row: no current cell is shown, Row stays 1) to kMaxRowCount; lowering it
  // below the current row moves the current cell up to the new last row.
  void SetRowCount(int rowCount);
  static constexpr int kMaxRowCount = 65536;

  // A column outside the grid, a negative width or a height below 1 throws "Grid index out of range"
  // too: the grid's one text for what is out of range.
  void SetColWidth(int col, int width);
  int ColWidth(int col) const;
  void SetRowHeight(int height);
  int RowHeight() const { return rowHeight_; }
  // A row's height with its grid line: what the grid's height grows by for each row more in view.
  int RowStep() const { return rowHeight_ + kLine; }
  // The data rows the view shows whole (at least 1), and so what Page Up and Page Down move by.
  int PageRows() const;

  void SetKeyDownHandler(KeyDownHandler handler) { keyDown_ = std::move(handler); }
  void SetKeyPressHandler(KeyPressHandler handler) { keyPress_ = std::move(handler); }
  void SetExitHandler(ExitHandler handler) { exit_ = std::move(handler); }

  // The cell editor, and where a cell lies in the viewport: for tests and for positioning.
  QLineEdit* Editor() const { return editor_; }
  QRect CellRect(int col, int row) const;
  int TopRow() const;

  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  static constexpr int kFixedCols = 1;
  static constexpr int kFixedRows = 1;
  static constexpr int kLine = 1;  // the grid line right of and below every cell

  void CheckCellIndex(int col, int row) const;
  std::string& StoredCell(int col, int row);
  void MoveCurrent(int col, int row);
  void LoadEditor();
  bool EditorActive() const;
  void PlaceEditor();
  void ScrollToCurrent();
  void SetTopRow(int topRow);
  void UpdateScrollRange();
  GridShape Shape() const;
  int LastRow() const { return rowCount_ - 1; }
  int LastCol() const { return colCount_ - 1; }
  int ColX(int col) const;
  int RowY(int row) const;
  bool CellAt(const QPoint& pos, int& col, int& row) const;
  void MaybeExit();
  void ShowEditorSelection(bool shown);

  // The painting, in string_grid_paint.cpp.
  void PaintCell(QPainter& painter, int col, int row) const;
  bool InSelection(int col, int row) const;

  // The keys, in string_grid_keys.cpp: every key of the grid and its editor comes to HandleKey.
  void HandleKey(const QKeyEvent& event);
  // Whether the grid took the key (false: the editor's); leaving, whether the focus left the grid.
  bool Navigate(const GridKey& key, bool& leaving);
  QWidget* ControlBeside(bool next) const;
  void EditorKeyDown(std::uint16_t code, Qt::KeyboardModifiers shift);
  void EditorKeyPress(char key, std::string& leadByte);
  void PasteFirstLine();

  int colCount_;
  int rowCount_;
  int rowHeight_ = 24;
  std::vector<int> colWidths_;
  std::vector<std::string> cells_;  // row-major, grown as rows are written
  int col_ = 1;
  int row_ = 1;
  int rangeCol_ = 1;  // the far corner of a range dragged from the current cell; only drawn
  int rangeRow_ = 1;
  bool draggingRange_ = false;
  int wheelDelta_ = 0;
  bool loadingEditor_ = false;
  QLineEdit* editor_;
  QPalette editorPalette_;  // as the style gives it: with the selection shown
  KeyDownHandler keyDown_;
  KeyPressHandler keyPress_;
  ExitHandler exit_;
};

}  // namespace quelvar
