#include "cli/report_mode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/calculator_texts.h"
#include "cli/module_loader.h"
#include "core/failure.h"
#include "report/module/report_module.h"

namespace quelvar {
namespace {

constexpr std::size_t kMessageSize = 4096;

// The PDF is written by the report module, which links Qt; the calculator does not.
void WriteThroughModule(const ReportDocument& document, const std::string& path) {
  static const auto write = reinterpret_cast<ReportEntryPoint>(LoadModule(kReportModule, kReportEntryPoint));
  std::array<char, kMessageSize> message{};
  if (write(&document, path.c_str(), message.data(), message.size()) != 0) throw Failure(message.data());
}

// Whether `path` is a regular file that does not begin as a PDF does. Anything else is the writer's to
// decide: it creates a missing file and refuses what is no regular file. Opened without blocking, so
// that a FIFO put there meanwhile is not waited on.
bool IsOtherThanPdf(const std::string& path) {
  struct stat status {};
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {  // a file that cannot be read cannot be told a PDF
    return errno == EACCES && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  }
  char start[5] = {};
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  const bool pdf = regular && pread(fd, start, sizeof start, 0) == sizeof start &&
                   std::memcmp(start, "%PDF-", sizeof start) == 0;
  close(fd);
  return regular && !pdf;
}

}  // namespace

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
  if (!options.force && IsOtherThanPdf(options.reportFile)) throw Failure(calculator_texts::kNotAReport);
  ReportDocument document;
  document.title = options.reportTitle;
  document.created = SecondsNow();
  document.exaggeration = options.exaggeration;
  document.profiles = parts;
  WriteThroughModule(document, options.reportFile);
}

}  // namespace quelvar
