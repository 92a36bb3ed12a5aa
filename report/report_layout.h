#pragma once

#include <string>
#include <vector>

#include "core/report_document.h"
#include "report/report_bands.h"

namespace quelvar {

// Lays the document out: for one profile, its title block, the signature block and its sections;
// for several, the title block, the signature block, the contents, the summary table of them all
// (those that failed with their reasons), then each profile that computed from a new page. The
// contents give `sectionPages` (from 1) where known. Returns the pages the sections started on, as
// far as the bands know them (PageOf).
std::vector<int> LayOutReport(const ReportDocument& document, ReportBands& bands,
                              const std::vector<int>& sectionPages = {});

// The document's title: the one given, or the usual one.
std::string ReportTitle(const ReportDocument& document);

// The title on one line, for a running head or a file's title.
std::string ReportTitleLine(const ReportDocument& document);

}  // namespace quelvar
