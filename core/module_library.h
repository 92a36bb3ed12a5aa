#pragma once

#include <string>

namespace quelvar {

// The programs' modules, libquelvar-NAME.so (libquelvar-NAME.dll on Windows), each carrying what only
// a few of their commands need (Qt's printing, GDAL and PROJ), so that a start never maps those
// libraries. Looked for in one
// folder only: the modules' folder beside the running program's own (QUELVAR_MODULE_FROM_BIN from
// its folder, the same built and installed), never in a path from the environment or the user.
// The system's part (finding the program, loading) is platform/posix/module_library.cpp, or
// platform/windows/module_library.cpp (the DLL beside the .exe).

// The module's file name: libquelvar-NAME.so, or libquelvar-NAME.dll.
std::string ModuleFile(const std::string& name);

// The address of `symbol` in module NAME, which then stays loaded; nullptr, with `why` set (the
// system's reason, naming the file), when the module does not load or lacks the symbol.
void* ModuleSymbol(const std::string& name, const char* symbol, std::string& why);

// The one object of module NAME, made by its extern "C" factory `factory` and living as long as the
// process; nullptr, with `why` set, as ModuleSymbol.
template <class Module>
const Module* LoadedModule(const std::string& name, const char* factory, std::string& why) {
  using Factory = const Module* (*)();
  const auto make = reinterpret_cast<Factory>(ModuleSymbol(name, factory, why));
  return make ? make() : nullptr;
}

}  // namespace quelvar
