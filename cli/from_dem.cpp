#include "cli/from_dem.h"

#include "cli/attempt.h"
#include "cli/calculator.h"
#include "cli/module_loader.h"
#include "cli/modules/geo_module.h"

namespace quelvar {
namespace {

// The module writes into the calculator's streams: its output buffered as the calculator's own.
ModuleSink SinkOnto(std::ostream& stream) {
  return {&stream,
          [](void* context, const char* data, std::size_t size) {
            return static_cast<bool>(
                static_cast<std::ostream*>(context)->write(data, static_cast<std::streamsize>(size)));
          },
          [](void* context) { return static_cast<bool>(static_cast<std::ostream*>(context)->flush()); }};
}

}  // namespace

int RunFromDem(const Options& options, std::ostream& out, std::ostream& err) {
  GeoEntryPoint run = nullptr;
  const Outcome loaded = Attempt([&](std::ostream&) {
    static const auto entry = reinterpret_cast<GeoEntryPoint>(LoadModule(kGeoModule, kGeoEntryPoint));
    run = entry;
  });
  if (loaded.failure) {
    const ModeSteps& mode = StepsOf(options.mode);
    if (mode.begin) mode.begin(options, out);
    Emit(options.fromDem->dem, loaded, mode, out, err);
    return kSomeFailed;
  }
  const ModuleSink sinkOut = SinkOnto(out), sinkErr = SinkOnto(err);
  return run(&options, &sinkOut, &sinkErr);
}

}  // namespace quelvar
