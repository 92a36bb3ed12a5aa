#pragma once

#include <string>

namespace quelvar {

// The programs' modules, libquelvar-NAME.so, each carrying what only a few of their commands need
// (Qt's printing, GDAL and PROJ), so that a start never maps those libraries. Looked for only in the
// folders of the running program's own RUNPATH, never in a path from the environment or the user.

// The module's file name: libquelvar-NAME.so.
std::string ModuleFile(const std::string& name);

// The address of `symbol` in the module file `file` (libquelvar-NAME.so), which then stays loaded;
// nullptr, with `why` set, when no folder of the RUNPATH holds a module that loads and has it.
void* FindModuleSymbol(const std::string& file, const char* symbol, std::string& why);

}  // namespace quelvar
