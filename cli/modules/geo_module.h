#pragma once

#include <cstddef>

namespace quelvar {

struct Options;

// Where the module's text goes: each piece as it is written, and a flush where the run flushes (a
// failure on standard error follows the output before it, as in a run without the module). Each
// returns false once the calculator's stream takes no more (a full disk, a closed pipe): the run
// then ends, and the calculator reports it.
struct ModuleSink {
  void* context;
  bool (*write)(void* context, const char* data, std::size_t size);
  bool (*flush)(void* context);
};

// The geo module, libquelvar-geo.so: the calculator loads it only for --from-dem and --from-outlet, so that
// none of its other runs maps GDAL and PROJ. Its one entry point runs the whole --from-dem (or --from-outlet)
// command of the parsed options (options.fromDem set), its output to `out` and its failures and notices to
// `err`, and returns the exit status (0 or 1). The calculator and the module come from one build; the entry
// point's name carries the version of this interface.
inline constexpr const char* kGeoModule = "geo";  // libquelvar-geo.so
inline constexpr const char* kGeoEntryPoint = "quelvar_geo_from_dem_v2";
using GeoEntryPoint = int (*)(const Options* options, const ModuleSink* out, const ModuleSink* err);

}  // namespace quelvar

extern "C" int quelvar_geo_from_dem_v2(const quelvar::Options* options, const quelvar::ModuleSink* out,
                                       const quelvar::ModuleSink* err);
