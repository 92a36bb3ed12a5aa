#pragma once

#include <sys/stat.h>

#include "core/platform/file_status.h"

namespace quelvar {

// The status the system gave, as FileStatus holds it.
FileStatus StatusFrom(const struct stat& status);

}  // namespace quelvar
