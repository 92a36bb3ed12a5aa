#include <benchmark/benchmark.h>

#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <vector>

#include "geo/dem_profile.h"
#include "geo/dem_raster.h"
#include "geo/gdal_session.h"
#include "geo/line_measure.h"

namespace quelvar {
namespace {

// A 2000 x 2000 DEM of 5 m cells (UTM 33N), tiled 256 x 256, in GDAL's in-memory files: a tilted
// plane with ripples, so that no two cells are alike.
class BenchDem {
 public:
  BenchDem() {
    geo::UseGdal();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    const char* options[] = {"TILED=YES", "BLOCKXSIZE=256", "BLOCKYSIZE=256", nullptr};
    GDALDataset* dataset = driver->Create(kPath, 2000, 2000, 1, GDT_Float32, const_cast<char**>(options));
    double gt[6] = {500000, 5, 0, 4010000, 0, -5};
    dataset->SetGeoTransform(gt);
    OGRSpatialReference crs;
    crs.importFromEPSG(32633);
    dataset->SetSpatialRef(&crs);
    std::vector<float> row(2000);
    for (int r = 0; r < 2000; ++r) {
      for (int c = 0; c < 2000; ++c)
        row[static_cast<std::size_t>(c)] =
            static_cast<float>(100 + 0.01 * c + 0.02 * r + (c * 7 + r * 13) % 17 * 0.01);
      if (dataset->GetRasterBand(1)->RasterIO(GF_Write, 0, r, 2000, 1, row.data(), 2000, 1, GDT_Float32, 0, 0,
                                              nullptr) != CE_None)
        break;
    }
    GDALClose(dataset);
  }
  ~BenchDem() { VSIUnlink(kPath); }
  BenchDem(const BenchDem&) = delete;
  BenchDem& operator=(const BenchDem&) = delete;

  static constexpr const char* kPath = "/vsimem/bench-dem.tif";
};

// 1,000 lines of 5 km along (0.6, 0.8) from starts spread over the DEM: 1,001 samples each at the
// default step, the cell size.
std::vector<std::vector<geo::Point>> ThousandLines() {
  std::vector<std::vector<geo::Point>> lines;
  for (int i = 0; i < 1000; ++i) {
    const double x = 500100 + (i * 397 % 6800), y = 4000100 + (i * 211 % 5800);
    lines.push_back({{x, y}, {x + 3000, y + 4000}});
  }
  return lines;
}

void BM_ProfilesOfAThousandLines(benchmark::State& state) {
  const BenchDem file;
  geo::DemRaster dem(BenchDem::kPath);
  const geo::LineMeasure measure = geo::LineMeasure::ForCrs(dem.Crs());
  const auto lines = ThousandLines();
  for (auto _ : state) {
    std::size_t samples = 0;
    for (const auto& line : lines) samples += geo::SampleProfile(dem, measure, line, {}).nodes.size();
    benchmark::DoNotOptimize(samples);
  }
  state.SetItemsProcessed(state.iterations() * 1000 * 1001);
}
BENCHMARK(BM_ProfilesOfAThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvar
