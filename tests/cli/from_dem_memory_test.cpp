// The real quelvar-calc samples a DEM of 40,000 x 40,000 cells along a 100 km line with little memory:
// the raster is read by tiles, never whole. Only the peak memory of the process is measured, not time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/temp_folder.h"
#include "tests/geo/synthetic_data.h"

namespace quelvar {
namespace {

constexpr int kCells = 40000, kTile = 512;
constexpr double kCell = 2.5, kWest = 400000, kNorth = 5000000;  // 100 km square, UTM 33N
constexpr long kPeakLimitKiB = 100 * 1024;

// 1 m/km eastwards and 2 m/km northwards: 1.52 m/km along the line (0.96, 0.28).
float Plane(double x, double y) {
  return static_cast<float>(100 + 0.001 * (x - kWest) + 0.002 * (y - (kNorth - kCells * kCell)));
}

// A tiled, compressed GeoTIFF (6.4 GB of cells) of which only the tiles the line passes are written:
// the others take no room and read as nodata, which would fail the line.
void MakeLargeDem(const std::string& path, geo::Point from, geo::Point to) {
  geo::UseGdal();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
  CPLStringList options;
  for (const char* option : {"TILED=YES", "BLOCKXSIZE=512", "BLOCKYSIZE=512", "COMPRESS=DEFLATE",
                             "PREDICTOR=3", "ZLEVEL=1", "SPARSE_OK=TRUE", "BIGTIFF=YES"})
    options.AddString(option);
  GDALDataset* dataset = driver->Create(path.c_str(), kCells, kCells, 1, GDT_Float32, options.List());
  ASSERT_NE(dataset, nullptr);
  double gt[6] = {kWest, kCell, 0, kNorth, 0, -kCell};
  dataset->SetGeoTransform(gt);
  const OGRSpatialReference crs = test::Epsg(32633);
  dataset->SetSpatialRef(&crs);
  GDALRasterBand* band = dataset->GetRasterBand(1);
  band->SetNoDataValue(-9999);

  // Every tile within two cells of the line.
  std::set<std::pair<int, int>> tiles;
  const double length = std::hypot(to.x - from.x, to.y - from.y) / kCell;
  for (double s = 0; s <= length; s += 1) {
    const double col = (from.x + (to.x - from.x) * s / length - kWest) / kCell;
    const double row = (kNorth - (from.y + (to.y - from.y) * s / length)) / kCell;
    for (const double dc : {-2.0, 2.0})
      for (const double dr : {-2.0, 2.0})
        tiles.emplace(static_cast<int>((col + dc) / kTile), static_cast<int>((row + dr) / kTile));
  }
  std::vector<float> cells(static_cast<std::size_t>(kTile) * kTile);
  for (const auto& [tx, ty] : tiles) {
    for (int r = 0; r < kTile; ++r)
      for (int c = 0; c < kTile; ++c)
        cells[static_cast<std::size_t>(r) * kTile + static_cast<std::size_t>(c)] =
            Plane(kWest + (tx * kTile + c + 0.5) * kCell, kNorth - (ty * kTile + r + 0.5) * kCell);
    ASSERT_EQ(band->WriteBlock(tx, ty, cells.data()), CE_None);
  }
  GDALClose(dataset);
}

#ifndef QUELVAR_SANITIZED
TEST(FromDemMemory, A40000By40000DemAlongA100KmLineNeedsUnder100MiB) {
#else
TEST(FromDemMemory, DISABLED_A40000By40000DemAlongA100KmLineNeedsUnder100MiB) {  // sanitizers' shadow memory
#endif
  const test::TempFolder folder;
  const geo::Point from{402000, 4940000}, to{498000, 4968000};  // 100 km
  MakeLargeDem(folder.Path("large.tif"), from, to);
  test::MakeLines(folder.Path("line.gpkg"), {{{{from, to}}, "long"}}, 32633, "GPKG");

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int out = open(folder.Path("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(folder.Path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || chdir(folder.Path("").c_str()) != 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    execl(QUELVAR_CALC_PATH, "quelvar-calc", "--from-dem", "large.tif", "--line", "line.gpkg", nullptr);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << test::ReadBytes(folder.Path("stderr"));
  EXPECT_EQ(test::ReadBytes(folder.Path("stdout")), "rivers-1.txt\t100.000(km)\t1.5200(\xE2\x80\xB0)\n");
  EXPECT_EQ(test::ReadBytes(folder.Path("stderr")),
            "line.gpkg: layer rivers, feature 1: notice: step 100 m in place of 2.5 m: the line is 100000 m "
            "long and a "
            "profile holds at most 1001 nodes\n");
  EXPECT_LT(usage.ru_maxrss, kPeakLimitKiB) << "peak resident set " << usage.ru_maxrss << " KiB";
  std::printf("peak resident set of quelvar-calc: %ld KiB\n", usage.ru_maxrss);
}

}  // namespace
}  // namespace quelvar
