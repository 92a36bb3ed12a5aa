#include "core/module_library.h"

#include <windows.h>

#include <filesystem>

#include "core/platform/windows/wide_path.h"
#include "core/platform/windows/windows_errors.h"

namespace quelvar {
namespace {

// The modules' folder: the running .exe's own file, from its module handle (no environment nor
// current folder plays a part), then QUELVAR_MODULE_FROM_BIN from its folder ("" on Windows: beside it).
std::filesystem::path ModuleFolder(std::string& why) {
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) {
      why = "cannot find the program's own file: " + WindowsErrorText(GetLastError());
      return {};
    }
    if (length < program.size()) {
      program.resize(length);
      break;
    }
    program.resize(program.size() * 2);  // cut short: a path past MAX_PATH
  }
  return (std::filesystem::path(program).parent_path() / QUELVAR_MODULE_FROM_BIN).lexically_normal();
}

}  // namespace

std::string ModuleFile(const std::string& name) { return "libquelvar-" + name + ".dll"; }

// A module is never unloaded, as on Linux. It is loaded by its full name, and the DLLs it needs in
// turn are looked for in its own folder and the system's only, never in the current folder or PATH.
void* ModuleSymbol(const std::string& name, const char* symbol, std::string& why) {
  const std::filesystem::path folder = ModuleFolder(why);
  if (folder.empty()) return nullptr;
  const std::string path = Utf8((folder / Wide(ModuleFile(name))).wstring());
  HMODULE module = LoadLibraryExW(WidePath(path).c_str(), nullptr,
                                  LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) {
    why = path + ": " + WindowsErrorText(GetLastError());
    return nullptr;
  }
  // GetProcAddress gives every symbol as FARPROC; the caller casts it to what the module exports.
  if (const FARPROC entry = GetProcAddress(module, symbol)) return reinterpret_cast<void*>(entry);
  why = path + " has no " + symbol;
  return nullptr;
}

}  // namespace quelvar
