/*
 * Checks the elevations a DEM raster gives at points against functions whose value is known
 * everywhere. A test writes a function into a small raster file, samples the raster opened on it
 * and compares the value or the status. The fixture holds the open raster in dem_ and the place of
 * its file in path_, and the tests that change or delete the file depend on the order of closing
 * and opening.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/failure.h"
#include "geo/dem_raster_pool.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"
#include "tests/core/temp_folder.h"
#include "tests/geo/profile_fixture.h"

namespace quelvar {
namespace {

using geo::Elevation;
using geo::Point;
using geo::SampleStatus;
using test::DemLayout;
using test::FailureOf;

// 1 m cells from (0, 0) to (64, 64).
DemLayout Small() {
  // The transform puts the upper left corner at (0, 64) and lets y fall by 1 a row, so column 10
  // of row 60 has its centre at (10.5, 3.5).
  DemLayout layout;
  layout.width = layout.height = 64;
  layout.geoTransform = {0, 1, 0, 64, 0, -1};
  return layout;
}

// x * y is bilinear: the interpolation between cell centres gives it exactly.
double Saddle(Point p) { return p.x * p.y; }

class DemRasterTest : public test::ProfileFixture {};

TEST_F(DemRasterTest, BetweenCellCentresTheValueIsBilinear) {
  Make(Small(), Saddle);
  // (7, 7) is a corner shared by four cells, where the mean of 42.25, 48.75, 48.75 and 56.25 is
  // again 49.
  for (const Point p :
       {Point{0.5, 0.5}, Point{10.25, 3.75}, Point{31.9, 40.1}, Point{63.5, 63.5}, Point{7, 7}}) {
    const Elevation e = dem_->At(p);
    ASSERT_EQ(e.status, SampleStatus::kValue);
    EXPECT_NEAR(e.value, Saddle(p), 1e-12) << p.x << " " << p.y;
  }
}

TEST_F(DemRasterTest, BeyondTheOuterCentresTheNearestCellIsTaken) {
  // Nearest holds for both axes: (0.2, 10.25) gives 0.5 * 10.5 = 5.25, where interpolating along y
  // alone would give 5.125.
  Make(Small(), Saddle);
  // The outer half cell, and the corners and edges themselves, which are still inside.
  EXPECT_DOUBLE_EQ(dem_->At({0.2, 10.25}).value, Saddle({0.5, 10.5}));
  EXPECT_DOUBLE_EQ(dem_->At({0, 0}).value, Saddle({0.5, 0.5}));
  EXPECT_DOUBLE_EQ(dem_->At({64, 64}).value, Saddle({63.5, 63.5}));
  EXPECT_EQ(dem_->At({64.01, 3}).status, SampleStatus::kOutside);
  EXPECT_EQ(dem_->At({3, -0.01}).status, SampleStatus::kOutside);
}

TEST_F(DemRasterTest, NotANumberIsNoDataToo) {
  DemLayout layout = Small();
  layout.type = GDT_Float32;  // no nodata value set
  // Column 32, with its centre at 32.5, is the hole: 32.2 lies in it, while 31.8 lies in column 31
  // but between the centres of both.
  Make(layout, [](Point p) { return p.x > 32 && p.x < 33 ? std::nan("") : 5.0; });
  EXPECT_EQ(dem_->At({32.2, 10}).status, SampleStatus::kNoData);
  EXPECT_DOUBLE_EQ(dem_->At({31.8, 10}).value, 5.0);  // bilinear with a NaN neighbour: the nearest
}

TEST_F(DemRasterTest, ScaleAndOffsetOfTheBandApply) {
  DemLayout layout = Small();
  layout.type = GDT_Int16;
  Make(layout, [](Point p) { return std::floor(p.x); });
  // The raster is closed before the file is opened for update, and GDALClose must come before the
  // reopening, since it writes the scale and offset out.
  dem_.reset();
  GDALDataset* dataset = GDALDataset::Open(path_.c_str(), GDAL_OF_RASTER | GDAL_OF_UPDATE);
  ASSERT_NE(dataset, nullptr);
  dataset->GetRasterBand(1)->SetScale(0.5);
  dataset->GetRasterBand(1)->SetOffset(100);
  GDALClose(dataset);
  dem_ = std::make_unique<geo::DemRaster>(path_);
  EXPECT_DOUBLE_EQ(dem_->At({10.5, 3}).value, 105);
  // A quarter of the way from centre 10.5 to 11.5 the stored value is 10.25, and 10.25 * 0.5 + 100
  // = 105.125.
  EXPECT_DOUBLE_EQ(dem_->At({10.75, 3}).value, 105.125);
}

struct LayoutCase {
  const char* name;
  std::vector<std::string> options;
  std::size_t cacheBytes;
  int tileWidth, tileHeight;
};

class TileLayouts : public test::ProfileFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Sampled all over, with a cache too small for the raster, the tiles come and go and every value
// is still the one at its place.
TEST_P(TileLayouts, ReadByTilesIntoABoundedCache) {
  DemLayout layout;
  layout.width = layout.height = 256;
  layout.geoTransform = {0, 1, 0, 256, 0, -1};
  layout.options = GetParam().options;
  layout.type = GDT_Float32;
  // x stays below 1000, so no two cells share a value and a tile put in the wrong place shows. The
  // largest value, 255755.5, is still exact in a Float32.
  MakeDem(path_, layout, [](Point p) { return p.x + 1000 * p.y; });
  geo::DemRaster dem(path_, GetParam().cacheBytes);
  EXPECT_EQ(dem.Cache().TileWidth(), GetParam().tileWidth);
  EXPECT_EQ(dem.Cache().TileHeight(), GetParam().tileHeight);
  // Four is expected even for the budget of 1 byte in the strips case: a bilinear sample at a
  // corner between tiles needs four of them at once.
  EXPECT_EQ(dem.Cache().Capacity(), 4u);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 500; ++i) {
      const Point p{0.5 + (i * 37 % 255), 0.5 + (i * 91 % 255)};
      EXPECT_DOUBLE_EQ(dem.At(p).value, p.x + 1000 * p.y) << i;
    }
  }
  EXPECT_GT(dem.Cache().TilesRead(), 4);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TileLayouts,
                         ::testing::Values(LayoutCase{"Tiled",
                                                      {"TILED=YES", "BLOCKXSIZE=16", "BLOCKYSIZE=16",
                                                       "COMPRESS=DEFLATE"},
                                                      4 * 16 * 16 * 8,
                                                      16,
                                                      16},
                                           LayoutCase{"Strips", {"BLOCKYSIZE=2"}, 1, 256, 2}),
                         test::CaseName());

TEST(DemRasterOpen, RefusesWhatCannotBeSampledInMetres) {
  const test::TempFolder folder;
  EXPECT_EQ(FailureOf([&] {
              geo::DemRaster(folder.Write("notes.txt", "a river\n"));
            }).rfind("not a raster GDAL can read: ", 0),
            0u);
  EXPECT_EQ(
      FailureOf([&] { geo::DemRaster(folder.Path("missing.tif")); }).rfind("not a raster GDAL can read: ", 0),
      0u);
  DemLayout layout = Small();
  layout.epsg = 0;
  test::MakeDem(folder.Path("local.tif"), layout, Saddle);
  EXPECT_EQ(FailureOf([&] { geo::DemRaster(folder.Path("local.tif")); }),
            "the DEM has no coordinate system, so distances in metres cannot be measured on it");
}

// Threads reading at once each get a raster of their own; one given back serves the next without
// opening the DEM again, which is seen here by the DEM being gone by then.
TEST_F(DemRasterTest, APoolOpensTheDemOnlyWhenEveryRasterIsInUse) {
  Make(Small(), Saddle);
  geo::DemRaster* const first = dem_.get();
  geo::DemRasterPool pool(path_, std::move(dem_));
  {
    const geo::DemRasterPool::Lease a = pool.Take();
    const geo::DemRasterPool::Lease b = pool.Take();
    EXPECT_EQ(&*a, first);
    EXPECT_NE(&*b, first);
    EXPECT_DOUBLE_EQ((*b).At({10.5, 3.5}).value, Saddle({10.5, 3.5}));
  }
  // Both rasters are back in the pool once the block above ends, so the file can go: the next two
  // leases need no opening, and the third Take fails because it does.
  VSIUnlink(path_.c_str());
  {
    const geo::DemRasterPool::Lease a = pool.Take();
    const geo::DemRasterPool::Lease b = pool.Take();
    EXPECT_NE(&*a, &*b);
    EXPECT_EQ(FailureOf([&] { pool.Take(); }).rfind("not a raster GDAL can read: ", 0), 0u);
  }
  EXPECT_DOUBLE_EQ((*pool.Take()).At({31.5, 40.5}).value, Saddle({31.5, 40.5}));
}

}  // namespace
}  // namespace quelvar
