#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace quelvar {

// The message the window shows for a failure, in GB2312: the failures the program added itself worded
// in Chinese (window_texts.h), every other text as it stands.
std::string WindowMessage(const std::exception& failure);

// The text the error report shows for a message: the message, with a full stop appended when its last
// character sorts after ".": "File not found" -> "File not found.".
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
    ReportError(WindowMessage(failure));
  }
}

// Runs a handler as Guarded does, but hands the error report's text back instead of showing it, for
// a caller that asks the user what to do about the failure; nothing when the handler succeeded.
template <class Handler>
std::optional<QString> FailureReportOf(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    return ErrorReportText(WindowMessage(failure));
  }
  return std::nullopt;
}

}  // namespace quelvar
