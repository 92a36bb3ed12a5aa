#pragma once

#include <string>

#include "report/content/report_document.h"

namespace quelvar {

// Writes the document as a PDF through the report module (report/module/report_module.h), loaded on
// first use from the folders of the calculator's own RUNPATH only. Throws Failure when the module
// cannot be loaded, or with the module's message when it fails.
void WriteReportThroughModule(const ReportDocument& document, const std::string& path);

}  // namespace quelvar
