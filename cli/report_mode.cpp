#include "cli/report_mode.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "cli/calculator_texts.h"
#include "cli/module_loader.h"
#include "core/failure.h"
#include "report/module/report_module.h"

namespace quelvar {
namespace {

constexpr std::size_t kMessageSize = 4096;

// The report is written by the report module, which links Qt; the calculator does not.
void WriteThroughModule(const ReportDocument& document, const std::string& path) {
  const bool odt = IsOpenDocumentName(path);
  const auto write = reinterpret_cast<ReportEntryPoint>(
      LoadModule(kReportModule, odt ? kReportOdtEntryPoint : kReportEntryPoint));
  std::array<char, kMessageSize> message{};
  if (write(&document, path.c_str(), message.data(), message.size()) != 0) throw Failure(message.data());
}

}  // namespace

bool NotAReportPart(const std::string& file, const Options& options) {
  std::error_code different;  // a file that cannot be compared is not the report
  return IsPdfName(file) || IsOpenDocumentName(file) ||
         std::filesystem::equivalent(file, options.reportFile, different);
}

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
  document.fields = options.reportFields;
  document.created = SecondsNow();
  document.exaggeration = options.exaggeration;
  document.profiles = parts;
  WriteThroughModule(document, options.reportFile);
}

}  // namespace quelvar
