#include "cli/modules/report_module.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "core/report_document.h"
#include "report/report_file.h"
#include "report/report_odt.h"
#include "report/report_pdf.h"
#include "report/report_texts.h"

namespace quelvar {
namespace {

// What Qt says about its platform (a missing runtime folder, and the like) is none of the
// calculator's output: it stays silent while the module works.
void Silent(QtMsgType, const QMessageLogContext&, const QString&) {}

// A Qt Gui application on the offscreen platform for the time of one call, unless the program has
// its own. The platform is chosen by the application's arguments, which take precedence over
// QT_QPA_PLATFORM, so no display is ever looked for.
class OffscreenApplication {
 public:
  OffscreenApplication() : previous_(qInstallMessageHandler(Silent)) {
    if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  ~OffscreenApplication() {
    app_.reset();
    qInstallMessageHandler(previous_);
  }
  OffscreenApplication(const OffscreenApplication&) = delete;
  OffscreenApplication& operator=(const OffscreenApplication&) = delete;

 private:
  static inline char program_[] = "quelvar-calc";
  static inline char platformOption_[] = "-platform";
  static inline char platform_[] = "offscreen";
  static inline char* argv_[] = {program_, platformOption_, platform_, nullptr};
  static inline int argc_ = 3;
  QtMessageHandler previous_;
  std::unique_ptr<QGuiApplication> app_;
};

int Fail(const std::string& text, char* message, std::size_t size) {
  if (size > 0) {
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(message, text.data(), length);
    message[length] = '\0';
  }
  return 1;
}

// The report rendered whole in memory: its bytes, or none when Qt cannot make them.
using Renderer = QByteArray (*)(const ReportDocument& document);

QByteArray Pdf(const ReportDocument& document) { return ReportPdf(document); }

// Nothing may unwind through a C entry point: every failure comes back as its message.
int WriteThrough(Renderer render, const ReportDocument& document, const char* path, char* message,
                 std::size_t size) {
  try {
    const OffscreenApplication application;
    const QByteArray bytes = render(document);
    if (bytes.isEmpty()) return Fail(report_texts::kNotPainted, message, size);
    WriteReportFile(path, bytes);
    return 0;
  } catch (const Failure& failure) {
    return Fail(MessageAndReason(failure), message, size);
  } catch (const std::exception& failure) {
    return Fail(failure.what(), message, size);
  }
}

}  // namespace
}  // namespace quelvar

extern "C" __attribute__((visibility("default"))) int quelvar_report_write_pdf_v1(
    const quelvar::ReportDocument* document, const char* path, char* message, std::size_t size) {
  return quelvar::WriteThrough(quelvar::Pdf, *document, path, message, size);
}

extern "C" __attribute__((visibility("default"))) int quelvar_report_write_odt_v1(
    const quelvar::ReportDocument* document, const char* path, char* message, std::size_t size) {
  return quelvar::WriteThrough(quelvar::ReportOdt, *document, path, message, size);
}
