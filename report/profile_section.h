#pragma once

#include "report/content/report_document.h"
#include "report/page_flow.h"

namespace quelvar {

// The sections of one profile's report, in order: the method, the working and the result with the
// comparisons, the checks, the picture and the node table.
void AddProfileSections(PageFlow& flow, const ReportProfile& profile, double exaggeration);

}  // namespace quelvar
