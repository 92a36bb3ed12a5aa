// A table chosen with the browse button or dropped on the window: read, written as a node file where
// the user says, and loaded from there.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <filesystem>
#include <system_error>

#include "core/failure.h"
#include "core/number_text.h"
#include "core/platform/file_path.h"
#include "core/table_import.h"
#include "core/table_node_file.h"
#include "report/file_name.h"
#include "ui/column_chooser.h"
#include "ui/error_report.h"
#include "ui/gb2312.h"
#include "ui/import_notices.h"
#include "ui/import_source.h"
#include "ui/main_window.h"
#include "ui/node_file_dialog.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

// A number in the question: cut to 10 characters, as the two lines of the dialog hold.
QString Shown(const std::string& utf8) {
  constexpr qsizetype kLongest = 10;
  QString shown = QString::fromStdString(utf8).trimmed();
  if (shown.size() > kLongest) shown = shown.left(kLongest - 1) + QChar(0x2026);
  return shown;
}

// The question about the first number the grid would show otherwise: its line, what it is, the
// table's text and the grid's.
QString RoundingQuestion(const TableRead& read, const TableProblem& first) {
  const bool elevation = first.value == TableValue::kH;
  QString grid;
  for (const TableNode& node : read.nodes) {
    if (node.line != first.line) continue;
    grid = QString::fromLatin1(FormatFixed((elevation ? node.h : node.x).ToExtended(), 8, elevation ? 3 : 2));
    break;
  }
  return QString::fromUtf8(texts::kImportRoundingQuestion)
      .arg(QString::number(first.line),
           QString::fromUtf8(elevation ? texts::kRowElevation : texts::kRowDistance), Shown(first.text),
           Shown(grid.toStdString()));
}

bool SameFile(const QString& a, const QString& b) {
  std::error_code ignored;  // what cannot be compared is not the same file: the save says what is wrong
  return std::filesystem::equivalent(PathOf(SystemName(a)), PathOf(SystemName(b)), ignored);
}

}  // namespace

// The table's problems and the save's failures go to the error report, and nothing is written then.
// Columns the table does not decide are asked in the column chooser (取消 leaves everything as it
// was). Numbers with more decimals than the grid shows are asked about first (no writes nothing);
// then the user says where the node file goes, never over the table itself. A unit the header gives
// its distances is chosen in the unit box before the load, so that the load's checks use it; what
// the import chose is shown among the loaded profile's notices.
void TForm1::ImportTable(const QString& table) {
  ImportSource source(SystemName(table));
  TableRead read = source.Read({});
  if (ColumnsUndecided(read)) {
    const QString why = ErrorReportText(WindowMessage(TableFailure(read.problems)));
    const std::optional<ColumnAnswer> answer = ColumnChooser1(this, {read.firstRows, why, UnitIsMetres()});
    if (!answer) return;
    read = source.Read(WithAnswer({}, *answer));
  }
  if (!read.problems.empty()) throw TableFailure(read.problems);
  ImportedNodes imported = ImportNodes(read.nodes, TableRounding::kExact);
  if (!imported.shownOtherwise.empty()) {
    if (Ask(RoundingQuestion(read, imported.shownOtherwise.front())) != 1) return;
    imported = ImportNodes(read.nodes, TableRounding::kToGrid);
  }
  const QString target = SaveNodeFileDialog1(this, SuggestedNodeFile(table));
  if (target.isEmpty()) return;
  if (SameFile(target, table))
    throw Failure(ToGb2312(QString::fromUtf8(texts::kImportOverTable).arg(target)));
  SaveImportedNodes(SystemName(target), imported);
  if (read.unit == DistanceUnit::kKilometres) ComboBox1->setCurrentIndex(0);
  if (read.unit == DistanceUnit::kMetres) ComboBox1->setCurrentIndex(1);
  pendingImportNotices_ = ImportNotices(read, source.Sheet(), source.Spreadsheet());
  LoadNamedFile(target);
}

void TForm1::LoadNamedFile(const QString& path) {
  if (Edit1->text() == path) {
    Edit1Change();  // the file the box names was just replaced
  } else {
    Edit1->setText(path);
  }
}

}  // namespace quelvar
