#pragma once

#include "core/platform/file_status.h"

namespace quelvar {

// The status of the open handle (a HANDLE); kNone with the errno when the system gives none.
FileStatus StatusOfHandle(void* handle);

}  // namespace quelvar
