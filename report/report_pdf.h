#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "report/content/report_document.h"

namespace quelvar {

// The report as the bytes of an A4 PDF, its fonts embedded, rendered whole in memory. Throws Failure
// when the report's font is missing or its pages cannot be painted.
QByteArray ReportPdf(const ReportDocument& document);

// The report as an A4 PDF file at `path`: rendered in memory, then put on disk by WriteReportFile
// (report_file.h), so that a failed write leaves an old file whole. Throws the rendering's failures and
// the file's.
void WriteReportPdf(const ReportDocument& document, const QString& path);

// The same PDF into an open device (memory, a pipe); false when it cannot be written.
bool WriteReportPdf(const ReportDocument& document, QIODevice& device);

}  // namespace quelvar
