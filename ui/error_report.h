#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>

namespace quelvar {

// The text the error report shows for a failure: its message, with a full stop appended when the
// message's last character sorts after ".": "File not found" -> "File not found.".
QString ErrorReportText(const std::string& message);

// Shows the application's error report: a modal box with an error icon, an OK button, the caption
// "Quelvar" and the text above. Returns when the user has closed it.
void ReportError(const std::string& message);

// Where error reports go instead of the box (tests); an empty function restores the box.
using ErrorReportSink = std::function<void(const QString& text)>;
void SetErrorReportSink(ErrorReportSink sink);

// Runs one event handler: a failure ends the handler where it happened and is reported, and the
// program goes on with the state the handler had reached.
template <class Handler>
void Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    ReportError(failure.what());
  }
}

}  // namespace quelvar
