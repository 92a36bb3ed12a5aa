#include "core/module_symbol.h"

#include <dlfcn.h>

#include <filesystem>

#include "core/own_runpath.h"

namespace quelvar {

std::string ModuleFile(const std::string& name) { return "libquelvar-" + name + ".so"; }

// A module is never unloaded: what it starts (Qt, GDAL's drivers) is not meant to be torn down in a
// running process.
void* FindModuleSymbol(const std::string& file, const char* symbol, std::string& why) {
  why = "not found in the program's RUNPATH";
  for (const std::string& folder : OwnRunpath()) {
    const std::string path = (std::filesystem::path(folder).lexically_normal() / file).string();
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) continue;
    // Bound lazily, as the libraries a program links are: binding all of GDAL's at once costs a run
    // of --from-dem some 10 ms. The module is linked with no symbol left undefined.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
      why = dlerror();
      continue;
    }
    if (void* entry = dlsym(module, symbol)) return entry;
    why = path + " has no " + symbol;
  }
  return nullptr;
}

}  // namespace quelvar
