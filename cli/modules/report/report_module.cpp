#include "cli/modules/report_module.h"

#include <QGuiApplication>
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

// The report rendered whole in memory: its bytes, or none when Qt cannot make them.
QByteArray Rendered(const ReportDocument& document, ReportFormat format) {
  return format == ReportFormat::kOpenDocument ? ReportOdt(document) : ReportPdf(document);
}

class Report final : public ReportModule {
 public:
  // Every failure reaches the calculator as the one message it shows.
  void Write(const ReportDocument& document, const std::string& path, ReportFormat format) const override {
    try {
      const OffscreenApplication application;
      const QByteArray bytes = Rendered(document, format);
      if (bytes.isEmpty()) throw Failure(report_texts::kNotPainted);
      WriteReportFile(path, bytes);
    } catch (const Failure& failure) {
      throw Failure(MessageAndReason(failure));
    } catch (const std::exception& failure) {
      throw Failure(failure.what());
    }
  }
};

}  // namespace
}  // namespace quelvar

extern "C" __attribute__((visibility("default"))) const quelvar::ReportModule* quelvar_report_module_v2() {
  static const quelvar::Report module;
  return &module;
}
