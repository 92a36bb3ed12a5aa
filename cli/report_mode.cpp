#include "cli/report_mode.h"

#include <algorithm>
#include <filesystem>

#include "cli/calculator_texts.h"
#include "cli/report_module_loader.h"
#include "core/failure.h"

namespace quelvar {

ReportProfile ReportPart(const std::string& file, const Options& options) {
  return LoadReportProfile(file, options.metres);
}

void WriteReport(const Options& options, const std::vector<ReportProfile>& parts) {
  if (std::none_of(parts.begin(), parts.end(), [](const ReportProfile& p) { return p.failure.empty(); }))
    throw Failure(calculator_texts::kNoProfileReported);
  for (const ReportProfile& part : parts) {
    std::error_code different;  // a file that cannot be compared is not the output
    if (std::filesystem::equivalent(part.path, options.reportFile, different))
      throw Failure(calculator_texts::WouldOverwriteProfile(part.path));
  }
  ReportDocument document;
  document.title = options.reportTitle;
  document.created = SecondsNow();
  document.exaggeration = options.exaggeration;
  document.profiles = parts;
  WriteReportThroughModule(document, options.reportFile);
}

}  // namespace quelvar
