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
  static constexpr const char* kParts[] = {texts::kRowDistance, texts::kRowElevation, texts::kRowDistanceStep,
                                           texts::kRowNode};
  static constexpr const char* kProblems[] = {texts::kRowNotANumber, texts::kRowTooLong, texts::kRowTooLarge,
                                              texts::kRowNotShownAsSaved};
  return Text(texts::kRowRefused)
      .arg(QString::number(facts.row), Text(kParts[static_cast<int>(facts.part)]),
           Text(kProblems[static_cast<int>(facts.problem)]));
}

// The failure's message, worded for the window (GB2312 texts already, for those the platform gives).
QString Worded(const Failure& failure) {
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
      if (failure.Detail().empty())
        return Text(texts::kOldContentsNotWrittenBack).arg(Worded(*failure.Cause()));
      return Text(texts::kOldContentsKeptIn)
          .arg(Worded(*failure.Cause()), QString::fromLocal8Bit(failure.Detail().c_str()));
  }
  return FromGb2312(failure.what());
}

}  // namespace

std::string WindowMessage(const std::exception& failure) {
  const auto* own = dynamic_cast<const Failure*>(&failure);
  if (!own || own->Kind() == FailureKind::kAsGiven) return failure.what();
  return ToGb2312(Worded(*own));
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
