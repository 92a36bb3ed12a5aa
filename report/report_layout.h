#pragma once

#include "report/content/report_document.h"
#include "report/page_flow.h"

namespace quelvar {

// Lays the document out: for one profile, its title block, the signature block and its sections;
// for several, the title block, the signature block and the summary table of them all (those that
// failed with their message), then each profile that computed from a new page.
void LayOutReport(const ReportDocument& document, PageFlow& flow);

// The document's title: the one given, or the usual one.
std::string ReportTitle(const ReportDocument& document);

}  // namespace quelvar
