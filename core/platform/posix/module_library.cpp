#include "core/module_library.h"

#include <dlfcn.h>

#include <filesystem>

namespace quelvar {
namespace {

// The modules' folder: the program's own file, found by the kernel (links resolved), then
// QUELVAR_MODULE_FROM_BIN from its folder.
std::filesystem::path ModuleFolder(std::string& why) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    why = "cannot find the program's own file: " + error.message();
    return {};
  }
  return (program.parent_path() / QUELVAR_MODULE_FROM_BIN).lexically_normal();
}

}  // namespace

std::string ModuleFile(const std::string& name) { return "libquelvar-" + name + ".so"; }

// A module is never unloaded: what it starts (Qt, GDAL's drivers) is not meant to be torn down in a
// running process.
void* ModuleSymbol(const std::string& name, const char* symbol, std::string& why) {
  const std::filesystem::path folder = ModuleFolder(why);
  if (folder.empty()) return nullptr;
  const std::string path = (folder / ModuleFile(name)).string();
  // Bound lazily, as the libraries a program links are: binding all of GDAL's at once costs a run
  // of --from-dem some 10 ms. The module itself is linked to be bound at once (-z now), so that a
  // symbol it takes from the program and does not find there fails here, naming the symbol.
  void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!module) {
    why = dlerror();
    return nullptr;
  }
  if (void* entry = dlsym(module, symbol)) return entry;
  why = path + " has no " + symbol;
  return nullptr;
}

}  // namespace quelvar
