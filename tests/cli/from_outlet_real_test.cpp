// quelvar-calc --from-outlet on a real DEM against GRASS GIS's figures for the same outlet: the
// 3-arc-second SRTM DEM of the Jacksboro fault that Debian's python3-matplotlib ships
// (dems/jacksboro.tif: bench/jacksboro_dem.py's grid, then gdal_translate -ot Int16 -co
// COMPRESS=DEFLATE -a_srs EPSG:4326). GRASS 8.2.1 (r.watershed -s, r.water.outlet, r.stats -a; the
// longest path traced from its drainage directions by bench/outlet_grass_trace.py, as
// bench/outlet_real_vs_grass.sh does) gave the basin 106.156382 km² and the path 28108.58 m. Where the
// two parts (a fifth of the path, in depressions of the channel's bed), the filled surface is flat
// and drains by the fewest D8 steps, while GRASS routes through the unfilled bed: the paths differ by
// 1.3 %.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>
#include <string>

#include "tests/cli/calculator_fixture.h"

namespace quelvar {
namespace {

constexpr double kGrassAreaKm2 = 106.156382, kGrassPathM = 28108.58;

double LastField(const std::string& csv, int fromEnd) {
  std::string record = csv.substr(csv.rfind('\n', csv.size() - 3) + 1);
  for (int i = 0; i < fromEnd; ++i) record.erase(record.rfind(','));
  return std::stod(record.substr(record.rfind(',') + 1));
}

class FromOutletOnARealDem : public test::CalculatorTest {};

TEST_F(FromOutletOnARealDem, AreaAndPathAgreeWithGrass) {
  const std::string dem = std::string(QUELVAR_DEM_FIXTURES) + "/jacksboro.tif";
  const test::Outcome run =
      Calc({"--from-outlet", dem, "--outlet", "-84.17333333333333,36.5775", "--snap", "0", "--summary"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");                     // the catchment lies inside the DEM, clear of its edge
  const double area = LastField(run.out, 3);  // area_km2, outlet_x, outlet_y, snapped_m
  EXPECT_NEAR(area, kGrassAreaKm2, 0.01 * kGrassAreaKm2);

  std::unique_ptr<GDALDataset> package(GDALDataset::Open("outlet.gpkg", GDAL_OF_VECTOR));
  ASSERT_NE(package, nullptr);
  OGRLayer* flowpath = package->GetLayerByName("flowpath");
  ASSERT_NE(flowpath, nullptr);
  const std::unique_ptr<OGRFeature> path(flowpath->GetNextFeature());
  ASSERT_NE(path, nullptr);
  const double length = path->GetFieldAsDouble("length_m");
  EXPECT_NEAR(length, kGrassPathM, 0.02 * kGrassPathM);
  // The node file runs the path's length, to the 0.01 m it holds.
  EXPECT_NE(run.out.find("outlet.txt,373,0.00,27735.72,"), std::string::npos) << run.out;
  EXPECT_NEAR(length, 27735.72, 0.005);
}

}  // namespace
}  // namespace quelvar
