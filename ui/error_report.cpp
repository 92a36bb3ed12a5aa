#include "ui/error_report.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/gb2312.h"

namespace quelvar {
namespace {

ErrorReportSink& Sink() {
  static ErrorReportSink sink;
  return sink;
}

}  // namespace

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
