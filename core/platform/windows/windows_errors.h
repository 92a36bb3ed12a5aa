#pragma once

#include <string>

namespace quelvar {

class Failure;

// The errno a Windows error code stands for, so that it gets the message the same error gets on
// every system (file_errors.h).
int ErrnoOf(unsigned long code);

// The failure of the Windows error `code` met with the file `name`: the message of its errno, and
// the system's own description as the reason (a sharing violation says the file is open elsewhere).
Failure WindowsFailure(unsigned long code, const std::string& name);
[[noreturn]] void ThrowWindowsError(unsigned long code, const std::string& name);

}  // namespace quelvar
