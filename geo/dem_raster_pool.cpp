/*
 * Lends out open rasters under a mutex, and opens another only when none is idle. The pool must
 * outlive its leases, whose destructors call GiveBack.
 */
#include "geo/dem_raster_pool.h"

namespace quelvar::geo {

DemRasterPool::DemRasterPool(std::string path, std::unique_ptr<DemRaster> first) : path_(std::move(path)) {
  idle_.push_back(std::move(first));
}

DemRasterPool::Lease DemRasterPool::Take() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<DemRaster> raster = std::move(idle_.back());
      idle_.pop_back();
      // A Lease can be neither copied nor moved; it is built in the caller's place, so each raster
      // goes back once.
      return Lease(*this, std::move(raster));
    }
  }
  // Opened outside the lock: the other threads' leases come and go meanwhile.
  return Lease(*this, std::make_unique<DemRaster>(path_));
}

void DemRasterPool::GiveBack(std::unique_ptr<DemRaster> raster) {
  const std::lock_guard<std::mutex> lock(mutex_);
  idle_.push_back(std::move(raster));
}

}  // namespace quelvar::geo
