#pragma once

#include <string>
#include <vector>

#include "geo/point.h"

class OGRSpatialReference;

namespace quelvar::geo {

// What the GeoPackage of one outlet holds, in the DEM's coordinate system.
struct OutletPackage {
  std::string name;
  Point given, snapped;
  double snappedMetres = 0;
  std::vector<std::vector<Point>> outline;  // the catchment: outer ring, then holes, each closed
  double areaKm2 = 0;
  long long cells = 0;
  std::vector<Point> path;  // through the cell centres, from the outlet up
  double pathMetres = 0;
};

// The GeoPackage of an outlet without its features, made once for the outlets of one DEM.
class PackageTemplate {
 public:
  // The layers outlet (points: name, kind, snapped_m), catchment (polygons: name, area_km2, cells) and
  // flowpath (lines: name, length_m) in `crs`. Throws a Failure when GDAL cannot make it.
  explicit PackageTemplate(const OGRSpatialReference& crs);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A GeoPackage made whole in memory, then put at its place by the writer of every output
// (core/file_replacement.h): never a half-written one at `path`, an old one kept byte for byte when
// the write fails, and with its links followed, its owner, mode, other names and attributes kept. Without
// `replace` an existing file is refused before anything is written.
class PackageWriter {
 public:
  // Makes the template with its features, the given and the snapped point, the catchment and its
  // longest flow path, in GDAL's memory file system; throws a Failure naming `path`.
  PackageWriter(const std::string& path, const PackageTemplate& empty, const OutletPackage& package,
                bool replace);

  // Writes the file at its place (created, or replaced with `replace`); throws a Failure naming it, or
  // PackageExists for a file made at its name since it was looked at.
  void Commit();

 private:
  std::string path_, bytes_;
  bool replace_;
};

}  // namespace quelvar::geo
