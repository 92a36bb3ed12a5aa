/*
 * Hands the DEM command to a module loaded on first use; a failed load is reported as the run's
 * one result, under the DEM's name.
 */
#include "cli/from_dem.h"

#include "cli/attempt.h"
#include "cli/calculator.h"
#include "cli/module_loader.h"
#include "cli/modules/geo_module.h"

namespace quelvar {

int RunFromDem(const Options& options, std::ostream& out, std::ostream& err) {
  const GeoModule* geo = nullptr;
  const Outcome loaded = Attempt([&](std::ostream&) {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const GeoModule& module = LoadModule<GeoModule>(kGeoModule, kGeoFactory);
    geo = &module;
  });
  if (loaded.failure) {
    const ModeSteps& mode = StepsOf(options.mode);
    if (mode.begin) mode.begin(options, out);
    Emit(options.fromDem->dem, loaded, mode, out, err);
    return kSomeFailed;
  }
  return geo->RunFromDem(options, out, err);
}

}  // namespace quelvar
