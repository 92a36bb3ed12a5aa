#pragma once

#include <string>
#include <vector>

#include "core/profile_checks.h"

namespace quelvar {

// The summary's English text of each warning; a row list reads "row 3" or "rows 2-4, 7".
std::vector<std::string> WarningTexts(const std::vector<ProfileWarning>& warnings);

}  // namespace quelvar
