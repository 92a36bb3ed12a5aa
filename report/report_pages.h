#pragma once

#include "core/report_document.h"

class QPagedPaintDevice;

namespace quelvar {

// Lays the document out on the pages of `device` (their size and margins as the device has them: a
// PDF file, a printer) and paints it: a running head, the report's bands, and "第 N 页 共 M 页" at
// the foot of every page. Returns the number of pages, or 0 when painting on the device cannot start
// or finish (a file that cannot be written). Throws Failure when the report's font is missing.
int PaintReport(const ReportDocument& document, QPagedPaintDevice& device);

}  // namespace quelvar
