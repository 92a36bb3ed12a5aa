#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/table_import.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace quelvar {

// What the column chooser is asked: the table's first rows as cells, why its columns are undecided
// (the window's words) and the unit box's unit.
struct ColumnQuestion {
  std::vector<TableCellRecord> rows;
  QString why;
  bool metres = false;
};

// The user's answer: the columns from 0, the distances' unit and the line of the first row of nodes.
struct ColumnAnswer {
  std::size_t distance = 0;
  std::size_t elevation = 1;
  DistanceUnit unit = DistanceUnit::kKilometres;
  int firstLine = 1;
};

// The options that read the table with the answer: the columns by position, the unit, the first row.
TableOptions WithAnswer(TableOptions options, const ColumnAnswer& answer);

// A small dialog, "选择起点距和高程所在的列": the rows as a grid (each row headed by its line), the
// distance and the elevation column, the unit, the first row of nodes; 确定 is enabled when the two
// columns differ. Each column is named by the row above the first that holds two numbers (the header,
// as far as can be told). It starts with the first two columns whose last row holds numbers and that
// do not count the rows (1, 2, 3 ...), and the first row from which both hold numbers (followed when
// the columns change, until the row is chosen).
class ColumnChooser : public QDialog {
 public:
  ColumnChooser(QWidget* parent, const ColumnQuestion& question);

  QTableWidget* Rows;
  QComboBox* Distance;
  QComboBox* Elevation;
  QComboBox* Unit;  // 公里, 米
  QSpinBox* FirstLine;
  QDialogButtonBox* Buttons;

  ColumnAnswer Answer() const;

 private:
  void ColumnsChanged();
  std::vector<TableCellRecord> rows_;
  bool lineChosen_ = false;
};

// Shows the chooser: the answer on 确定, nothing on 取消.
std::optional<ColumnAnswer> AskColumns(QWidget* parent, const ColumnQuestion& question);

}  // namespace quelvar
