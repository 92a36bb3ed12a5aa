#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace quelvar {

// The system's own description of an errno ("No space left on device"), safe on any thread; "" for
// an error the system does not name.
std::string SystemErrorText(int error);

// The calendar time of `time` in UTC, safe on any thread.
std::tm UtcTime(std::time_t time);

// The running program's own file, links resolved ("" where the system does not tell it): the
// modules are looked for beside it.
std::string OwnProgramPath();

// The processors this process may run on (at least 1).
unsigned ProcessorCount();

// The program's arguments after its name, in UTF-8 whatever the system passed them in.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Readies the process for the calculator: the standard streams carry bytes as they are (no line
// ends translated), and a file grown past the size limit fails its write rather than ending the run.
void PrepareProcess();

}  // namespace quelvar
