#pragma once

#include <gtest/gtest.h>

#include <cpl_vsi.h>

#include <memory>
#include <string>
#include <vector>

#include "geo/dem_profile.h"
#include "geo/dem_raster.h"
#include "geo/line_measure.h"
#include "tests/geo/synthetic_data.h"

namespace quelvar::test {

// A DEM made in GDAL's in-memory file system, and profiles sampled from it.
class ProfileFixture : public ::testing::Test {
 protected:
  ~ProfileFixture() override {
    dem_.reset();
    VSIUnlink(path_.c_str());
  }

  void Make(const DemLayout& layout, const std::function<double(geo::Point)>& z) {
    layout_ = layout;
    dem_.reset();
    MakeDem(path_, layout, z);
    dem_ = std::make_unique<geo::DemRaster>(path_);
    measure_ = std::make_unique<geo::LineMeasure>(geo::LineMeasure::ForCrs(dem_->Crs()));
  }

  geo::DemProfile Sample(const std::vector<geo::Point>& line, geo::ProfileOptions options = {}) {
    return geo::SampleProfile(*dem_, *measure_, line, options);
  }

  std::string path_ =
      "/vsimem/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".tif";
  DemLayout layout_;
  std::unique_ptr<geo::DemRaster> dem_;
  std::unique_ptr<geo::LineMeasure> measure_;
};

// The area-weighted mean slope of the sampled profile in per mille (distances in metres), as the
// calculator forms it but in long double, before any rounding to the node file's texts.
inline long double EqualAreaSlope(const geo::DemProfile& profile) {
  const auto& nodes = profile.nodes;
  long double sum = 0;
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    sum += (static_cast<long double>(nodes[i - 1].elevation) + nodes[i].elevation) *
           (static_cast<long double>(nodes[i].distance) - nodes[i - 1].distance);
  }
  const long double length = nodes.back().distance;
  return (sum - 2 * static_cast<long double>(nodes.front().elevation) * length) / (length * length) * 1000;
}

}  // namespace quelvar::test
