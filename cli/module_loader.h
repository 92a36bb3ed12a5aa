#pragma once

#include <string>

#include "cli/calculator_texts.h"
#include "core/failure.h"
#include "core/module_library.h"

namespace quelvar {

// The calculator's modules, libquelvar-NAME.so: each carries what only one command needs and links
// what the calculator must not (Qt for --report, GDAL and PROJ for --from-dem), so a plain run never
// maps those libraries. Loaded only when their command is given, from the modules' folder beside the
// program's own (core/module_library.h).

// The one object of module NAME, made by its factory `factory`. Throws Failure, naming the module
// and why, when it does not load or has no such factory.
template <class Module>
const Module& LoadModule(const std::string& name, const char* factory) {
  std::string why;
  if (const Module* module = LoadedModule<Module>(name, factory, why)) return *module;
  throw Failure(calculator_texts::ModuleMissing(name, ModuleFile(name), why));
}

}  // namespace quelvar
