#pragma once

#include <QIODevice>
#include <QString>

#include "report/content/report_document.h"

namespace quelvar {

// The report as an A4 PDF file at `path`, its fonts embedded. The PDF goes to a temporary file beside
// it that replaces the file only once complete, so a failed write leaves an old file whole. Returns
// false when the file cannot be written; throws Failure when the report's font is missing.
bool WriteReportPdf(const ReportDocument& document, const QString& path);

// The same PDF into an open device (memory, a pipe); false when it cannot be written.
bool WriteReportPdf(const ReportDocument& document, QIODevice& device);

}  // namespace quelvar
