#pragma once

#include <memory>
#include <string>
#include <vector>

class GDALDataset;

namespace quelvar::geo {

// GDAL's block cache is held to this; the DEM is read through its own small tile cache on top, so
// a large raster never needs much memory.
inline constexpr long long kGdalCacheBytes = 8LL << 20;

// Registers GDAL's drivers and limits its block cache, once per process. Every opening of a data
// set goes through it.
void UseGdal();

// A data set GDAL opened, closed with it.
struct DatasetCloser {
  void operator()(GDALDataset* dataset) const;
};
using OpenDataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// The files a data set is read from (its main file and those beside it: .aux.xml, .prj, .dbf, ...),
// as GDAL names them; none for a data set that is not in files.
std::vector<std::string> DataSetFiles(GDALDataset& dataset);

// Keeps GDAL from printing its errors while alive (they become the program's own messages), and
// gives the last one.
class GdalErrors {
 public:
  GdalErrors();
  ~GdalErrors();
  GdalErrors(const GdalErrors&) = delete;
  GdalErrors& operator=(const GdalErrors&) = delete;

  // GDAL's last error message since this was made, or `fallback` when it gave none.
  std::string Last(const std::string& fallback) const;
};

}  // namespace quelvar::geo
