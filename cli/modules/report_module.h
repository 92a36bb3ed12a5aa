#pragma once

#include <cstddef>

namespace quelvar {

struct ReportDocument;

// The report module, libquelvar-report.so: the calculator loads it only for --report, so that none of
// its other runs loads Qt. Its one entry point writes a document as an A4 PDF at `path` (in the
// system's encoding) on Qt's "offscreen" platform, so it needs no display: rendered in memory, then
// put on disk by the core's one writer (report_file.h). Returns 0, or 1 with the failure's message in
// `message` (cut to `size` bytes, always ended by a zero), the file's message for a failed write. The
// calculator and the module come from one build; the entry point's name carries the version of this
// interface.
inline constexpr const char* kReportModule = "report";  // libquelvar-report.so
inline constexpr const char* kReportEntryPoint = "quelvar_report_write_pdf_v1";
// The same report as an OpenDocument text (.odt), for a word processor; the same interface.
inline constexpr const char* kReportOdtEntryPoint = "quelvar_report_write_odt_v1";
using ReportEntryPoint = int (*)(const ReportDocument* document, const char* path, char* message,
                                 std::size_t size);

}  // namespace quelvar

extern "C" int quelvar_report_write_pdf_v1(const quelvar::ReportDocument* document, const char* path,
                                           char* message, std::size_t size);
extern "C" int quelvar_report_write_odt_v1(const quelvar::ReportDocument* document, const char* path,
                                           char* message, std::size_t size);
