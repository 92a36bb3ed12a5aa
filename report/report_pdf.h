#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QPageLayout>
#include <QString>

#include "core/report_document.h"

namespace quelvar {

// The report's page: A4 portrait with the margins of a bound report, wider on the binding side.
QPageLayout ReportPageLayout();

// The report as the bytes of a PDF on pages of `layout`, its fonts embedded, rendered whole in memory.
// Throws Failure when the report's font is missing or its pages cannot be painted.
QByteArray ReportPdf(const ReportDocument& document, const QPageLayout& layout = ReportPageLayout());

// The report as an A4 PDF file at `path`: rendered in memory, then put on disk by WriteReportFile
// (report_file.h), so that a failed write leaves an old file whole. Throws the rendering's failures and
// the file's.
void WriteReportPdf(const ReportDocument& document, const QString& path);

// The same PDF into an open device (memory, a pipe); false when it cannot be written.
bool WriteReportPdf(const ReportDocument& document, QIODevice& device,
                    const QPageLayout& layout = ReportPageLayout());

}  // namespace quelvar
