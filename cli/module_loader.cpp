/*
 * Finds a module's file by its name and returns the entry found under the given symbol, or throws
 * with the reason.
 */
#include "cli/module_loader.h"

#include "cli/calculator_texts.h"
#include "core/failure.h"
#include "core/module_symbol.h"

namespace quelvar {

void* LoadModule(const std::string& name, const char* symbol) {
  const std::string file = ModuleFile(name);
  std::string why;
  if (void* entry = FindModuleSymbol(file, symbol, why)) return entry;
  throw Failure(calculator_texts::ModuleMissing(name, file, why));
}

}  // namespace quelvar
