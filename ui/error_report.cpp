#include "ui/error_report.h"

#include <QApplication>
#include <QMessageBox>

#include "core/failure.h"
#include "ui/gb2312.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

ErrorReportSink& Sink() {
  static ErrorReportSink sink;
  return sink;
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString RowRefused(const RowFacts& facts) {
  const QString part = Text(facts.part == RowPart::kDistance ? texts::kRowDistance : texts::kRowElevation);
  const QString problem = Text(facts.problem == RowProblem::kNotANumber ? texts::kRowNotANumber
                               : facts.problem == RowProblem::kTooLong  ? texts::kRowTooLong
                                                                        : texts::kRowTooLarge);
  return Text(texts::kRowRefused).arg(facts.row).arg(part, problem);
}

}  // namespace

std::string WindowMessage(const std::exception& failure) {
  const auto* own = dynamic_cast<const Failure*>(&failure);
  switch (own ? own->Kind() : FailureKind::kAsGiven) {
    case FailureKind::kAsGiven:
      break;
    case FailureKind::kTooFewNodes:
      return ToGb2312(Text(texts::kTooFewNodes));
    case FailureKind::kTooManyNodes:
      return ToGb2312(Text(texts::kTooManyNodes));
    case FailureKind::kRowRefused:
      return ToGb2312(RowRefused(own->Row()));
  }
  return failure.what();
}

QString ErrorReportText(const std::string& message) {
  std::string text = message;
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return FromGb2312(text);
}

void ReportError(const std::string& message) {
  const QString text = ErrorReportText(message);
  if (Sink()) {
    Sink()(text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Quelvar"), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

void SetErrorReportSink(ErrorReportSink sink) { Sink() = std::move(sink); }

}  // namespace quelvar
