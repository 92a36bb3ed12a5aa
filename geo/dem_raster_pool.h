#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "geo/dem_raster.h"

namespace quelvar::geo {

// The one DEM opened for several threads: each takes a raster no other thread is reading and gives it
// back for the next, so a run opens the DEM (its header, its coordinate system) once per thread, not
// once per use.
class DemRasterPool {
 public:
  // `first` is the DEM at `path`, opened already.
  DemRasterPool(std::string path, std::unique_ptr<DemRaster> first);

  // A raster for one thread, given back to the pool when the lease ends.
  class Lease {
   public:
    Lease(DemRasterPool& pool, std::unique_ptr<DemRaster> raster) : pool_(pool), raster_(std::move(raster)) {}
    ~Lease() { pool_.GiveBack(std::move(raster_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    DemRaster& operator*() const { return *raster_; }

   private:
    DemRasterPool& pool_;
    std::unique_ptr<DemRaster> raster_;
  };

  // One not in use, or the DEM opened anew when every one is; throws a Failure as DemRaster does.
  Lease Take();

 private:
  void GiveBack(std::unique_ptr<DemRaster> raster);

  std::string path_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<DemRaster>> idle_;
};

}  // namespace quelvar::geo
