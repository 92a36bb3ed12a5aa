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

// A GeoPackage written beside its final place and renamed into it only once it is complete: never a
// half-written one at `path`. Without `replace` an existing file is refused before anything is written.
class PackageWriter {
 public:
  // Writes the template with its features, the given and the snapped point, the catchment and its
  // longest flow path, into the temporary file; throws a Failure naming `path`.
  PackageWriter(const std::string& path, const PackageTemplate& empty, const OutletPackage& package,
                bool replace);
  // Removes the temporary file unless it was put in place.
  ~PackageWriter();
  PackageWriter(const PackageWriter&) = delete;
  PackageWriter& operator=(const PackageWriter&) = delete;

  // Puts the written file in place through the one writer of the program's files (links followed,
  // the old file's owner, mode, links and attributes kept), and removes the temporary file.
  void Commit();

 private:
  std::string path_, temporary_;
  bool replace_;
  bool committed_ = false;
};

}  // namespace quelvar::geo
