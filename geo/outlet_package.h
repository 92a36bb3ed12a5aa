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

// A GeoPackage written beside its final place and renamed into it only once it is complete: never a
// half-written one at `path`. Without `replace` an existing file is refused before anything is written.
class PackageWriter {
 public:
  // Writes the layers outlet (the given and the snapped point), catchment (one polygon, area_km2) and
  // flowpath (one line, length_m) into the temporary file; throws a Failure naming `path`.
  PackageWriter(const std::string& path, const OGRSpatialReference& crs, const OutletPackage& package,
                bool replace);
  // Removes the temporary file unless it was put in place.
  ~PackageWriter();
  PackageWriter(const PackageWriter&) = delete;
  PackageWriter& operator=(const PackageWriter&) = delete;

  // Renames the written file into place.
  void Commit();

 private:
  std::string path_, temporary_;
  bool committed_ = false;
};

}  // namespace quelvar::geo
