/*
 * Builds the record of where a sampled profile came from. FromDem fills the part common to both
 * kinds, and the two public functions add the source and either the line or the outlet.
 */
#include "geo/dem_origin.h"

#include <ogr_spatialref.h>

#include <filesystem>

#include "geo/geo_texts.h"

namespace quelvar::geo {
namespace {

std::string Absolute(const std::string& path) {
  if (path.starts_with("/vsi")) return path;  // GDAL's own file systems
  std::error_code ignored;                    // without a place, the name as given
  const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
  // Normalising works on the text alone, so the file need not exist and symbolic links stay:
  // /data/run/../dem.tif becomes /data/dem.tif.
  return absolute.empty() ? path : absolute.lexically_normal().string();
}

ProfileOrigin FromDem(const std::string& dem, const OGRSpatialReference& demCrs, bool metres) {
  ProfileOrigin origin;
  origin.metres = metres;
  origin.dem = Absolute(dem);
  origin.crs = CrsName(demCrs);
  return origin;
}

}  // namespace

std::string CrsName(const OGRSpatialReference& crs) {
  // A null key asks for the identifier of the whole system, not of one of its parts such as the
  // datum.
  const char* authority = crs.GetAuthorityName(nullptr);
  const char* code = crs.GetAuthorityCode(nullptr);
  if (authority != nullptr && code != nullptr) return std::string(authority) + ":" + code;
  const char* name = crs.GetName();
  return name != nullptr ? name : "";
}

ProfileOrigin DemLineOrigin(const std::string& dem, const OGRSpatialReference& demCrs, bool metres,
                            const std::string& lines, const std::string& layer, long long fid) {
  ProfileOrigin origin = FromDem(dem, demCrs, metres);
  origin.source = "dem";
  origin.line = Absolute(lines) + " " + layer + " " + std::to_string(fid);
  return origin;
}

ProfileOrigin DemOutletOrigin(const std::string& dem, const OGRSpatialReference& demCrs, bool metres,
                              Point outlet) {
  ProfileOrigin origin = FromDem(dem, demCrs, metres);
  origin.source = "outlet";
  // Ten significant digits keep millimetres in a seven-digit northing: 5512345.678 is written in
  // full.
  origin.outlet = text::Number("%.10g", outlet.x) + "," + text::Number("%.10g", outlet.y);
  return origin;
}

}  // namespace quelvar::geo
