/*
 * Hands a finished document to a shared library that writes the PDF. The first call searches the
 * RUNPATH folders for the library and keeps its entry point in a local static, which later calls
 * reuse. A nonzero return from the entry point becomes a Failure with the text the module left in
 * the buffer.
 */
#include "cli/report_module_loader.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>

#include "cli/calculator_texts.h"
#include "cli/own_runpath.h"
#include "core/failure.h"
#include "report/module/report_module.h"

namespace quelvar {
namespace {

constexpr std::size_t kMessageSize = 4096;

// The module's entry point. It stays loaded: Qt, once started in a process, is not unloaded.
ReportEntryPoint LoadEntryPoint() {
  // Holds the latest reason, so the message names the last candidate that failed.
  std::string why = "not found in the program's RUNPATH";
  for (const std::string& folder : OwnRunpath()) {
    const std::string path = (std::filesystem::path(folder) / kReportModuleFile).string();
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) continue;
    // RTLD_NOW binds the module's functions here, so an unresolved one fails in this loop and not
    // halfway through a report.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      why = dlerror();
      continue;
    }
    if (void* entry = dlsym(module, kReportEntryPoint)) return reinterpret_cast<ReportEntryPoint>(entry);
    why = path + " has no " + kReportEntryPoint;
  }
  throw Failure(calculator_texts::ReportModuleMissing(kReportModuleFile, why));
}

}  // namespace

void WriteReportThroughModule(const ReportDocument& document, const std::string& path) {
  // If the load throws, the static stays uninitialised and the next call searches again.
  static const ReportEntryPoint write = LoadEntryPoint();
  std::array<char, kMessageSize> message{};
  if (write(&document, path.c_str(), message.data(), message.size()) != 0) throw Failure(message.data());
}

}  // namespace quelvar
