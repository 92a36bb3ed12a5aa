#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/workbook_sheets.h"

namespace quelvar {

struct Options;

// The geo module, libquelvar-geo.so: what needs GDAL and PROJ, loaded only for --from-dem,
// --from-outlet and the import of a workbook or GIS table (the calculator's and the window's), so that
// no other run maps those libraries. The programs and the module come from one build.
class GeoModule {
 public:
  virtual ~GeoModule() = default;

  // The whole --from-dem (or --from-outlet) command of the parsed options (options.fromDem set), its
  // output to `out` and its failures and notices to `err`. Returns the exit status (0 or 1).
  virtual int RunFromDem(const Options& options, std::ostream& out, std::ostream& err) const = 0;

  // A workbook's sheets or a GIS data set's attribute tables as rows of cells (geo/workbook_reader.h):
  // all of them, or only the one named `only` when it is not empty. Throws Failure when the file
  // does not read.
  virtual std::vector<WorkbookSheet> ReadWorkbook(const std::string& path, const std::string& only) const = 0;
};

inline constexpr const char* kGeoModule = "geo";  // libquelvar-geo.so
// The module's factory; the name carries the version of this interface.
inline constexpr const char* kGeoFactory = "quelvar_geo_module_v3";

}  // namespace quelvar

extern "C" const quelvar::GeoModule* quelvar_geo_module_v3();
