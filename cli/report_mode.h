#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "core/report_document.h"

namespace quelvar {

// quelvar-calc --report: each file gives its part of one document, and after the last file the
// document goes to the report module, which writes the PDF.

// One file's part: loaded, computed and checked. Throws the load's and the computation's failures.
ReportProfile ReportPart(const std::string& file, const Options& options);

// Whether a file in a folder argument is none of the report's profiles: the report being written, and
// any PDF or OpenDocument text (an earlier report, most likely).
bool NotAReportPart(const std::string& file, const Options& options);

// Writes the report of the parts (failed files among them) to options.reportFile. Throws when no
// part computed, when the report would replace one of its profiles or, without --force, a file that
// is no report (neither a PDF nor an OpenDocument text), or when writing fails.
void WriteReport(const Options& options, const std::vector<ReportProfile>& parts);

}  // namespace quelvar
