#pragma once

#include <string>
#include <vector>

#include "cli/options.h"

namespace quelvar {

// The option of these arguments that needs a module this build leaves out ("--report" without the
// window's Qt, "--from-dem", "--from-outlet" and a workbook's "--sheet" without GDAL), or "" when
// every module they need is built. The run then says so in one line, a usage error.
std::string OptionNotBuilt(const Options& options, const std::vector<std::string>& args);

// Whether the module that reads workbooks and GIS tables (GDAL's) is built.
bool WorkbooksBuilt();

}  // namespace quelvar
