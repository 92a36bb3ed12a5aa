#pragma once

#include <string>

#include "core/module_symbol.h"

namespace quelvar {

// The calculator's modules, libquelvar-NAME.so: each carries what only one command needs and links
// what the calculator must not (Qt for --report, GDAL and PROJ for --from-dem), so a plain run never
// maps those libraries. Loaded only when their command is given, from the folders of the calculator's
// own RUNPATH and never from a path in the environment or the arguments.

// The address of `symbol` in module NAME, which then stays loaded. Throws Failure, naming the module
// and why, when no folder of the RUNPATH holds a module that loads and has the symbol.
void* LoadModule(const std::string& name, const char* symbol);

}  // namespace quelvar
