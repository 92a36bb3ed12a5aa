/*
 * Asks the user which columns of a table hold the distances and the elevations, in which unit, and
 * from which line to read. AskColumns() runs the dialog: the constructor shows the rows and
 * preselects a guess, ColumnsChanged() keeps the OK button and the first line in step with the
 * chosen columns, and Answer() reads the controls once the dialog is accepted. WithAnswer() then
 * carries the answer over into the table options. Columns count from 0 inside this code and from 1
 * wherever they are shown or passed on as options.
 */
#include "ui/column_chooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "ui/import_texts.h"

namespace quelvar {
namespace {

constexpr int kShownTextLength = 12;  // of a column's first text in its list

// Rows may differ in length, so a column past a row's end reads as an empty cell. The result is a
// reference into the row, or to the static empty string, and lasts no longer than the row does.
const std::string& Cell(const TableCellRecord& row, std::size_t column) {
  static const std::string kNone;
  return column < row.cells.size() ? row.cells[column] : kNone;
}

// A cell that may hold a number: it starts with a digit, a sign or a point before a digit.
bool LooksNumeric(const std::string& cell) {
  // Only what stands before the first digit is judged: "-.5" and " 3 km" pass, "K12" and an empty
  // cell do not. The characters are taken as unsigned because isspace() and isdigit() are
  // undefined for negative values, which bytes of UTF-8 text can have.
  const auto start = std::find_if(cell.begin(), cell.end(), [](unsigned char c) { return !std::isspace(c); });
  if (start == cell.end()) return false;
  const auto digit = std::find_if(start, cell.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  return digit != cell.end() &&
         std::all_of(start, digit, [](char c) { return c == '-' || c == '+' || c == '.'; });
}

std::size_t Width(const std::vector<TableCellRecord>& rows) {
  // At least two columns, even for no rows or a single column, since the constructor may preselect
  // index 1 for the elevation.
  std::size_t width = 2;
  for (const TableCellRecord& row : rows) width = std::max(width, row.cells.size());
  return width;
}

// The rows from the first whose cells hold two numbers: the nodes, as far as can be told.
std::size_t FirstNodeRow(const std::vector<TableCellRecord>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (std::count_if(rows[r].cells.begin(), rows[r].cells.end(), LooksNumeric) >= 2) return r;
  }
  // With no such row the result is one past the end, which callers have to check before using it
  // as an index.
  return rows.size();
}

// A column named by the row above the nodes (the header, as far as can be told).
QString ColumnName(const std::vector<TableCellRecord>& rows, std::size_t column) {
  const std::size_t first = FirstNodeRow(rows);
  // Without a row above the nodes there is no name, and first - 1 would wrap round for 0; if no
  // node row was found, the last row is not taken for a header either.
  QString text = first > 0 && first < rows.size()
                     ? QString::fromStdString(Cell(rows[first - 1], column)).trimmed()
                     : QString();
  if (text.isEmpty()) return QString::fromUtf8(texts::kChooserColumn).arg(column + 1);
  // The limit includes the ellipsis: a name of 13 characters becomes its first 11 and the
  // ellipsis, 12 in all.
  if (text.size() > kShownTextLength) text = text.left(kShownTextLength - 1) + QChar(0x2026);
  // The name from the table is filled in last, so a "%1" inside it is not taken for a place to
  // fill.
  return QString::fromUtf8(texts::kChooserColumnNamed).arg(column + 1).arg(text);
}

// A column of row numbers: 1, 2, 3 ... down the nodes.
bool CountsRows(const std::vector<TableCellRecord>& rows, std::size_t column) {
  int expected = 1;
  for (std::size_t r = FirstNodeRow(rows); r < rows.size(); ++r, ++expected) {
    // Compared as text, so "1" counts but "01" and "1.0" do not.
    if (Cell(rows[r], column) != std::to_string(expected)) return false;
  }
  // After n matching rows expected is n + 1, so at least two rows are needed: a lone node whose
  // first cell is "1" does not make that column a row count.
  return expected > 2;
}

}  // namespace

TableOptions WithAnswer(TableOptions options, const ColumnAnswer& answer) {
  // The options take columns as text counted from 1, so index 0 becomes "1".
  options.columns = TableColumns{std::to_string(answer.distance + 1), std::to_string(answer.elevation + 1)};
  options.unit = answer.unit;
  options.firstLine = answer.firstLine;
  return options;
}

ColumnChooser::ColumnChooser(QWidget* parent, const ColumnQuestion& question)
    : QDialog(parent), rows_(question.rows) {
  setWindowTitle(QString::fromUtf8(texts::kChooserTitle));
  const std::size_t width = Width(rows_);
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(QString::fromUtf8(texts::kChooserHint).arg(question.why), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);

  Rows = new QTableWidget(static_cast<int>(rows_.size()), static_cast<int>(width), this);
  Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList lines, columns;
  for (std::size_t c = 0; c < width; ++c) columns << QString::number(c + 1);
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    // The row headers show each row's own line number, not its place in the table, so they match
    // the values of the first line box.
    lines << QString::number(rows_[r].line);
    for (std::size_t c = 0; c < rows_[r].cells.size(); ++c)
      Rows->setItem(static_cast<int>(r), static_cast<int>(c),
                    new QTableWidgetItem(QString::fromStdString(rows_[r].cells[c])));
  }
  Rows->setVerticalHeaderLabels(lines);
  Rows->setHorizontalHeaderLabels(columns);
  Rows->resizeColumnsToContents();
  Rows->setMinimumSize(420, 200);
  layout->addWidget(Rows);

  auto* form = new QFormLayout;
  Distance = new QComboBox(this);
  Elevation = new QComboBox(this);
  for (std::size_t c = 0; c < width; ++c) {
    Distance->addItem(ColumnName(rows_, c));
    Elevation->addItem(ColumnName(rows_, c));
  }
  Unit = new QComboBox(this);
  Unit->addItems({QString::fromUtf8(texts::kChooserUnitKm), QString::fromUtf8(texts::kChooserUnitM)});
  // The order of the two entries matters: Answer() takes index 1 for metres and anything else for
  // kilometres.
  Unit->setCurrentIndex(question.metres ? 1 : 0);
  FirstLine = new QSpinBox(this);
  // The first and last rows bound the choice, which relies on the rows being in line order; with
  // no rows the box is fixed at 1.
  FirstLine->setRange(rows_.empty() ? 1 : rows_.front().line, rows_.empty() ? 1 : rows_.back().line);
  form->addRow(QString::fromUtf8(texts::kChooserDistance), Distance);
  form->addRow(QString::fromUtf8(texts::kChooserElevation), Elevation);
  form->addRow(QString::fromUtf8(texts::kChooserUnit), Unit);
  form->addRow(QString::fromUtf8(texts::kChooserFirstLine), FirstLine);
  layout->addLayout(form);

  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(texts::kChooserOk));
  Buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(texts::kChooserCancel));
  layout->addWidget(Buttons);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The first two columns whose last row holds numbers and that do not count the rows, else the first
  // two.
  std::vector<int> numeric;
  // The last row is tested because the first may be a header. With the rows "1 0.0 100" and "2 1.5
  // 101", column 0 counts the rows and is passed over, so columns 1 and 2 are preselected.
  for (std::size_t c = 0; c < width && !rows_.empty(); ++c) {
    if (LooksNumeric(Cell(rows_.back(), c)) && !CountsRows(rows_, c)) numeric.push_back(static_cast<int>(c));
  }
  Distance->setCurrentIndex(numeric.size() >= 2 ? numeric[0] : 0);
  Elevation->setCurrentIndex(numeric.size() >= 2 ? numeric[1] : 1);
  // Called by hand because the signals are connected only below; this sets the OK button and the
  // first line for the preselected columns.
  ColumnsChanged();
  connect(Distance, &QComboBox::currentIndexChanged, this, [this] { ColumnsChanged(); });
  connect(Elevation, &QComboBox::currentIndexChanged, this, [this] { ColumnsChanged(); });
  connect(FirstLine, &QSpinBox::valueChanged, this, [this] { lineChosen_ = true; });
}

void ColumnChooser::ColumnsChanged() {
  // One column cannot serve as both distance and elevation, so OK is disabled while the two are
  // the same.
  Buttons->button(QDialogButtonBox::Ok)->setEnabled(Distance->currentIndex() != Elevation->currentIndex());
  // Once the user has set the first line, changing a column no longer overrides it.
  if (lineChosen_) return;
  const auto x = static_cast<std::size_t>(Distance->currentIndex());
  const auto h = static_cast<std::size_t>(Elevation->currentIndex());
  const auto first = std::find_if(rows_.begin(), rows_.end(), [&](const TableCellRecord& row) {
    return LooksNumeric(Cell(row, x)) && LooksNumeric(Cell(row, h));
  });
  // Without the blocker, setValue() would run the valueChanged handler, set lineChosen_ and so
  // stop later column changes from updating the line.
  const QSignalBlocker quiet(FirstLine);
  // If no row has numbers in both columns, the box keeps the value it had.
  if (first != rows_.end()) FirstLine->setValue(first->line);
}

ColumnAnswer ColumnChooser::Answer() const {
  return {static_cast<std::size_t>(Distance->currentIndex()),
          static_cast<std::size_t>(Elevation->currentIndex()),
          Unit->currentIndex() == 1 ? DistanceUnit::kMetres : DistanceUnit::kKilometres, FirstLine->value()};
}

std::optional<ColumnAnswer> AskColumns(QWidget* parent, const ColumnQuestion& question) {
  ColumnChooser chooser(parent, question);
  // Cancelling or closing the dialog gives no answer, which is distinct from accepting the
  // preselected one.
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  return chooser.Answer();
}

}  // namespace quelvar
