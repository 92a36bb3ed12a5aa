#include "geo/gdal_session.h"

#include <cpl_error.h>
#include <gdal.h>
#include <gdal_priv.h>
#include <sqlite3.h>

#include <mutex>

namespace quelvar::geo {

void UseGdal() {
  static std::once_flag once;
  std::call_once(once, [] {
    // SQLite's memory statistics take one process-wide lock on every allocation: with the outlets'
    // GeoPackages made on several threads, that lock was most of their time. Only possible before
    // SQLite starts, so before any driver touches it.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    GDALAllRegister();
    GDALSetCacheMax64(kGdalCacheBytes);
  });
}

void DatasetCloser::operator()(GDALDataset* dataset) const { GDALClose(dataset); }

std::vector<std::string> DataSetFiles(GDALDataset& dataset) {
  std::vector<std::string> files;
  char** list = dataset.GetFileList();
  for (char** file = list; file != nullptr && *file != nullptr; ++file) files.emplace_back(*file);
  CSLDestroy(list);
  return files;
}

GdalErrors::GdalErrors() {
  CPLPushErrorHandler(CPLQuietErrorHandler);
  CPLErrorReset();
}

GdalErrors::~GdalErrors() { CPLPopErrorHandler(); }

std::string GdalErrors::Last(const std::string& fallback) const {
  const char* message = CPLGetLastErrorMsg();
  return message != nullptr && *message != '\0' ? std::string(message) : fallback;
}

}  // namespace quelvar::geo
