#pragma once

#include <string>

namespace quelvar {

struct ReportDocument;

enum class ReportFormat { kPdf, kOpenDocument };

// The report module, libquelvar-report.so: loaded only for --report, so that no other run of the
// calculator loads Qt. The calculator and the module come from one build.
class ReportModule {
 public:
  virtual ~ReportModule() = default;

  // `document` as an A4 PDF, or an OpenDocument text (.odt) for a word processor, at `path` (in the
  // system's encoding), on Qt's "offscreen" platform, so it needs no display: rendered in memory,
  // then put on disk by the core's one writer (report_file.h). Throws Failure, the file's message
  // for a failed write.
  virtual void Write(const ReportDocument& document, const std::string& path, ReportFormat format) const = 0;
};

inline constexpr const char* kReportModule = "report";  // libquelvar-report.so
// The module's factory; the name carries the version of this interface.
inline constexpr const char* kReportFactory = "quelvar_report_module_v2";

}  // namespace quelvar

extern "C" const quelvar::ReportModule* quelvar_report_module_v2();
