/*
 * Turns a caught exception into the text the user reads, and shows it. The program's own failures
 * are worded from the window's UTF-8 texts and go back to GB2312 bytes, so they travel the same
 * way as a plain what() text until ErrorReportText decodes both. A failure with a cause words that
 * cause through the same function, one message inside the other. The report ends at the modal box
 * or, when one is set, at a single sink shared by the whole program.
 */
#include "ui/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include "core/failure.h"
#include "core/table_problem.h"
#include "core/table_text.h"
#include "ui/gb2312.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

// Made at the first call and empty until set, which means the box is used. It is returned by
// reference so that SetErrorReportSink can assign to it.
ErrorReportSink& Sink() {
  static ErrorReportSink sink;
  return sink;
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString RowRefused(const RowFacts& facts) {
  // Both lists are indexed by the numeric values of the enumerators in RowFacts, so their order
  // must follow those enums: an enumerator added or moved there needs the same change here.
  static constexpr const char* kParts[] = {texts::kRowDistance, texts::kRowElevation, texts::kRowDistanceStep,
                                           texts::kRowNode};
  static constexpr const char* kProblems[] = {texts::kRowNotANumber, texts::kRowTooLong, texts::kRowTooLarge,
                                              texts::kRowNotShownAsSaved};
  return Text(texts::kRowRefused)
      .arg(QString::number(facts.row), Text(kParts[static_cast<int>(facts.part)]),
           Text(kProblems[static_cast<int>(facts.problem)]));
}

// A table's problem, with its line and its text where it has them.
QString TableProblemText(const TableProblem& problem) {
  // Any value other than kH is worded as the distance; only the cases that pass this name on make
  // use of it.
  const QString what = Text(problem.value == TableValue::kH ? texts::kRowElevation : texts::kRowDistance);
  QString text;
  // There is no default, so a compiler that checks enum switches can point out a kind added later;
  // until it has a case here, its text stays empty.
  switch (problem.kind) {
    case TableProblemKind::kNotText:
      text = Text(texts::kTableNotText);
      break;
    case TableProblemKind::kUnclosedQuote:
      text = Text(texts::kTableUnclosedQuote);
      break;
    case TableProblemKind::kOneNumber:
      text = Text(texts::kTableOneNumber);
      break;
    case TableProblemKind::kMissingNumber:
      text = Text(texts::kTableMissingNumber).arg(what);
      break;
    case TableProblemKind::kNoNumber:
      text = Text(texts::kTableNoNumber).arg(what);
      break;
    case TableProblemKind::kBeyondStore:
      text = Text(texts::kTableBeyondStore).arg(what);
      break;
    case TableProblemKind::kBeyondCapacity:
      text = Text(texts::kTooManyNodes);
      break;
    case TableProblemKind::kEmpty:
      text = Text(texts::kTableEmpty);
      break;
    case TableProblemKind::kColumnsNotChosen:
      text = Text(texts::kTableColumnsNotChosen);
      break;
    case TableProblemKind::kNoSuchColumn:
      text = Text(texts::kTableNoSuchColumn);
      break;
    case TableProblemKind::kShownOtherwise:
      text = Text(texts::kTableShownOtherwise).arg(what);
      break;
    case TableProblemKind::kTwoColumns:
      text = Text(texts::kTableTwoColumns).arg(what);
      break;
    case TableProblemKind::kMapCoordinates:
      text = Text(texts::kTableMapCoordinates);
      break;
    case TableProblemKind::kTwoReadings:
      text = Text(texts::kTableTwoReadings);
      break;
    case TableProblemKind::kNotATable:
      text = Text(texts::kTableNotATable);
      break;
    case TableProblemKind::kNoUnit:
      text = Text(texts::kTableNoUnit);
      break;
  }
  if (problem.line > 0) text = Text(texts::kTableProblemAt).arg(QString::number(problem.line), text);
  if (!problem.text.empty())
    text = Text(texts::kTableProblemText).arg(text, QString::fromStdString(PrintableText(problem.text)));
  return text;
}

QString TableProblemsText(const std::vector<TableProblem>& problems) {
  QStringList lines;
  for (const TableProblem& problem : problems) {
    // Reached only when a further problem exists beyond the limit, so a list of exactly the limit
    // gets no closing line. The number given there is that of all problems, not of those left out.
    if (lines.size() == texts::kMostTableProblemsShown) {
      lines << Text(texts::kTableProblemsInAll).arg(problems.size());
      break;
    }
    lines << TableProblemText(problem);
  }
  return lines.join('\n');
}

// The failure's message, worded for the window (GB2312 texts already, for those the platform gives).
QString Worded(const Failure& failure) {
  // A case that breaks instead of returning ends at what() below; this is the way out when a
  // wording needs a cause or a type the failure does not have.
  switch (failure.Kind()) {
    case FailureKind::kAsGiven:
      break;
    case FailureKind::kTooFewNodes:
      return Text(texts::kTooFewNodes);
    case FailureKind::kTooManyNodes:
      return Text(texts::kTooManyNodes);
    case FailureKind::kFolderNotANodeFile:
      return Text(texts::kFolderNotANodeFile);
    case FailureKind::kDeviceNotANodeFile:
      return Text(texts::kDeviceNotANodeFile);
    case FailureKind::kNoNodeWithin64MiB:
      return Text(texts::kNoNodeWithin64MiB);
    case FailureKind::kUtf16WithoutMark:
      return Text(texts::kUtf16WithoutMark);
    case FailureKind::kRowRefused:
      return RowRefused(failure.Row());
    case FailureKind::kRowWouldNotLoad:
      if (!failure.Cause()) break;
      return Text(texts::kRowWouldNotLoad).arg(QString::number(failure.Row().row), Worded(*failure.Cause()));
    case FailureKind::kOldContentsNotWrittenBack:
      if (!failure.Cause()) break;
      // Without a detail there is no place to name, so the shorter sentence is used. The detail is
      // decoded as local 8-bit text, unlike what(), which is read as GB2312.
      if (failure.Detail().empty())
        return Text(texts::kOldContentsNotWrittenBack).arg(Worded(*failure.Cause()));
      return Text(texts::kOldContentsKeptIn)
          .arg(Worded(*failure.Cause()), QString::fromLocal8Bit(failure.Detail().c_str()));
    case FailureKind::kOldCopyNotRemoved:
      if (!failure.Cause()) break;
      return Text(texts::kOldCopyNotRemoved)
          .arg(Worded(*failure.Cause()), QString::fromLocal8Bit(failure.Detail().c_str()));
    case FailureKind::kTableProblems:
      // The kind alone does not prove the type: the problems are reached only if the object really
      // is a TableFailure.
      if (const auto* table = dynamic_cast<const TableFailure*>(&failure))
        return TableProblemsText(table->TableProblems());
      break;
    case FailureKind::kTableTooLarge:
      return Text(texts::kTableTooLarge);
    case FailureKind::kNothingWrittenToPipe:
      return Text(texts::kNothingWrittenToPipe);
  }
  return FromGb2312(failure.what());
}

}  // namespace

std::string WindowMessage(const std::exception& failure) {
  const auto* own = dynamic_cast<const Failure*>(&failure);
  // These bytes are returned untouched: a trip through QString would replace whatever GB2312
  // cannot hold.
  if (!own || own->Kind() == FailureKind::kAsGiven) return failure.what();
  return ToGb2312(Worded(*own));
}

QString ErrorReportText(const std::string& message) {
  std::string text = message;
  // The cast makes bytes from 0x80 up compare as large numbers where char is signed, so a text
  // ending in a Chinese character gets the stop too. A final "5" (53) gets one, while ")" (41) and
  // "." (46) do not. The empty test comes first because back() needs a character.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return FromGb2312(text);
}

void ReportError(const std::string& message) {
  const QString text = ErrorReportText(message);
  if (Sink()) {
    Sink()(text);
    return;
  }
  // The box belongs to the window active at this moment; with none active the parent is null and
  // the box stands by itself.
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Quelvar"), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

void SetErrorReportSink(ErrorReportSink sink) { Sink() = std::move(sink); }

}  // namespace quelvar
