#pragma once

#include <string>

#include "core/report_document.h"
#include "report/report_bands.h"

namespace quelvar {

// The sections of one profile's report, in order: the method's basis and formula, the working, the
// result, the conclusion and the comparisons, the checks, the picture (figure `figure`) and the node
// table (table `table`), named `name` where they are numbered.
void AddProfileSections(ReportBands& bands, const ReportProfile& profile, double exaggeration, int figure,
                        int table, const std::string& name);

}  // namespace quelvar
