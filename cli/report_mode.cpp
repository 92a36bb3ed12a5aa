#include "cli/report_mode.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include "cli/calculator_texts.h"
#include "cli/module_loader.h"
#include "cli/modules/report_module.h"
#include "cli/own_streams.h"
#include "core/failure.h"
#include "core/input_file.h"
#include "core/platform/file_path.h"

namespace quelvar {
namespace {

// The report is written by the report module, which links Qt; the calculator does not.
void WriteThroughModule(const ReportDocument& document, const std::string& path) {
  const ReportModule& report = LoadModule<ReportModule>(kReportModule, kReportFactory);
  report.Write(document, path, IsOpenDocumentName(path) ? ReportFormat::kOpenDocument : ReportFormat::kPdf);
}

// Whether the first bytes are those of a report: a PDF, or an OpenDocument text, whose first entry
// (a ZIP's local header of 30 bytes, then its name and extra field) is the stored name "mimetype"
// holding the document's type.
bool IsReport(std::string_view start) {
  constexpr std::string_view kPdf = "%PDF-", kZip = "PK\x03\x04", kMimetype = "mimetype";
  constexpr std::string_view kOdt = "application/vnd.oasis.opendocument.text";
  if (start.starts_with(kPdf)) return true;
  if (!start.starts_with(kZip) || start.size() < 30) return false;
  const auto word = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(start[at]) |
                                    static_cast<unsigned char>(start[at + 1]) << 8);
  };
  const std::size_t name = word(26), extra = word(28);
  if (30 + name + extra > start.size()) return false;
  return start.substr(30, name) == kMimetype && start.substr(30 + name + extra).starts_with(kOdt);
}

// Whether `path` is a regular file that is no report. Anything else is the writer's to decide: it
// creates a missing file and refuses what is no regular file. Opened without blocking, so that a
// FIFO put there meanwhile is not waited on.
bool IsOtherThanReport(const std::string& path) {
  int openError = 0;
  std::optional<InputFile> file = InputFile::OpenRegular(path, &openError);
  if (!file)  // a file that cannot be read cannot be told a report
    return openError == EACCES && StatusOf(path).Regular();
  std::array<char, 256> start{};
  try {
    const std::size_t got = file->ReadAt(start.data(), start.size(), 0);
    return !IsReport(std::string_view(start.data(), got));
  } catch (const Failure&) {
    return true;
  }
}

}  // namespace

bool NotAReportPart(const std::string& file, const Options& options) {
  std::error_code different;  // a file that cannot be compared is not the report
  return IsPdfName(file) || IsOpenDocumentName(file) ||
         std::filesystem::equivalent(PathOf(file), PathOf(options.reportFile), different);
}

ReportProfile ReportPart(const std::string& file, const Options& options) {
  return LoadReportProfile(file, options.metres);
}

void WriteReport(const Options& options, const std::vector<ReportProfile>& parts) {
  if (std::none_of(parts.begin(), parts.end(), [](const ReportProfile& p) { return p.failure.empty(); }))
    throw Failure(calculator_texts::kNoProfileReported);
  for (const ReportProfile& part : parts) {
    std::error_code different;  // a file that cannot be compared is not the output
    if (std::filesystem::equivalent(PathOf(part.path), PathOf(options.reportFile), different))
      throw Failure(calculator_texts::WouldOverwriteProfile(part.path));
  }
  if (const char* stream = OwnStreamAt(options.reportFile))
    throw Failure(calculator_texts::OutputIsOwnStream(options.reportFile, stream));
  if (!options.force && IsOtherThanReport(options.reportFile)) throw Failure(calculator_texts::kNotAReport);
  ReportDocument document;
  document.title = options.reportTitle;
  document.fields = options.reportFields;
  document.created = SecondsNow();
  document.exaggeration = options.exaggeration;
  document.profiles = parts;
  WriteThroughModule(document, options.reportFile);
}

}  // namespace quelvar
