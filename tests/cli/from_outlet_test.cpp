// quelvar-calc --from-outlet: a catchment and its longest flow path from a DEM and an outlet, the path's
// node file computed as a given one is.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/node_file.h"
#include "core/profile_origin.h"
#include "core/row_table.h"
#include "tests/cli/calculator_fixture.h"
#include "tests/geo/synthetic_data.h"

namespace quelvar {
namespace {

using geo::Point;
using test::Outcome;

// Runs the calculator on a synthetic valley whose catchments and flow paths can be worked out by
// hand, and checks the results, node files, side files, GeoPackages and messages. The fixture
// writes the valley as dem.tif for each test, and the tests pass an outlet as X,Y or a layer of
// points. One helper lists what a run left in a folder, so a test can show that nothing else was
// written; another reads a GeoPackage's layers back. Where --snap 0 is passed, the outlet stays in
// the cell it was given, which the worked figures depend on.
const std::string kPerMille = "\xE2\x80\xB0", kKm2 = "(km\xC2\xB2)";

// 41 x 60 cells of 10 m by 20 m, UTM 33N: a valley along column 20 whose sides fall 2 m a cell towards
// it and whose floor falls 0.5 m a row southwards.
test::DemLayout ValleyLayout() {
  test::DemLayout layout;
  layout.width = 41;
  layout.height = 60;
  // The origin is the north-west corner and the row step is negative, so row 0 is the northern
  // edge and row numbers grow southwards, down the valley.
  layout.geoTransform = {500000, 10, 0, 4000000, 0, -20};
  layout.type = GDT_Float32;
  return layout;
}
int Col(Point p) { return static_cast<int>(std::floor((p.x - 500000) / 10)); }
int Row(Point p) { return static_cast<int>(std::floor((4000000 - p.y) / 20)); }
// Taking whole columns and rows gives one height across a cell. The outlet's cell, column 20 and
// row 49, is at 100 + 0.5 * 10 = 105 m; the floor at row 0 is at 129.5 m and the sides there reach
// 129.5 + 2 * 20 = 169.5 m.
double Valley(Point p) { return 100 + 2.0 * std::abs(Col(p) - 20) + 0.5 * (59 - Row(p)); }

// The centre of the floor's cell in row 49, and of the one in row 29 above it.
const std::string kOutlet = "500205,3999010";
// It lies on the floor upstream of the first, so its catchment is nested inside the other's.
const std::string kUpstream = "500205,3999410";

std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  // With an error code a folder that is absent gives an empty list; without it the iterator would
  // throw.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Package {
  std::vector<std::string> kinds;
  std::unique_ptr<OGRGeometry> catchment, path;
  double areaKm2 = 0, lengthM = 0;
};

Package ReadPackage(const std::string& path) {
  Package package;
  std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
  // A file that does not open gives an empty package, which the caller's check of kinds then
  // reports.
  if (dataset == nullptr) return package;
  for (auto& feature : *dataset->GetLayerByName("outlet"))
    package.kinds.push_back(feature->GetFieldAsString("kind"));
  // The geometry belongs to its feature, which is freed when the loop moves on, so a clone is
  // kept. It also has to outlive the dataset, closed on return.
  for (auto& feature : *dataset->GetLayerByName("catchment")) {
    package.areaKm2 = feature->GetFieldAsDouble("area_km2");
    package.catchment.reset(feature->GetGeometryRef()->clone());
  }
  for (auto& feature : *dataset->GetLayerByName("flowpath")) {
    package.lengthM = feature->GetFieldAsDouble("length_m");
    package.path.reset(feature->GetGeometryRef()->clone());
  }
  return package;
}

class FromOutlet : public test::CalculatorTest {
 protected:
  FromOutlet() { test::MakeDem("dem.tif", ValleyLayout(), Valley); }
  static Outcome Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--from-outlet", "dem.tif"});
    return Calc(args);
  }
};

// The catchment of either outlet takes in row 0 and both outer columns, so it touches the edge. It
// is a notice and leaves the status at 0.
const std::string kEdgeNotice =
    "dem.tif: notice: the catchment reaches the edge of the DEM, which may not hold all of it: F and L are "
    "lower bounds\n";

TEST_F(FromOutlet, AnOutletGivesItsCatchmentPathNodeFileAndFLJ) {
  const Outcome run = Run({"--outlet", kOutlet, "--snap", "0", "--out", "out"});
  EXPECT_EQ(run.status, 0);
  // Rows 0-49 of all 41 columns, 200 m² each; 49 rows up the floor (20 m, 0.5 m each) then 20 cells
  // across (10 m, 2 m each): J = 2 * (980 * 24.5 / 2 + 200 * (24.5 + 64.5) / 2) / 1180² = 30.0273 ‰.
  EXPECT_EQ(run.out, "out/outlet.txt\t 1.180(km)\t30.0273(" + kPerMille + ")\tF=0.4100" + kKm2 + "\n");
  EXPECT_EQ(run.err, kEdgeNotice);
  // The whole folder is compared, so a temporary file left behind would fail the test.
  EXPECT_EQ(Files("out"), (std::vector<std::string>{"outlet.gpkg", "outlet.txt", "outlet.txt.quelvar"}));
  // The side file says the distances are metres and where the profile came from.
  const OriginRead origin = ReadProfileOrigin("out/outlet.txt");
  EXPECT_EQ(origin.state, OriginState::kFound);
  EXPECT_EQ(origin.origin.metres, std::optional<bool>(true));
  EXPECT_EQ(origin.origin.source, "outlet");
  EXPECT_FALSE(origin.origin.dem.empty());
  EXPECT_FALSE(origin.origin.outlet.empty());

  ProfileStore store;
  RowTable rows;
  LoadNodeFile("out/outlet.txt", store, rows);
  EXPECT_EQ(store.NodeCount, 119);  // every 10 m
  EXPECT_EQ(rows.Cell(1, 1) + rows.Cell(2, 1), "    0.00 105.000");
  // The path turns at 980 m, where the floor meets row 0: 49 rows of 20 m up from the outlet. Node
  // 99 is there, since node 1 is at 0 m, and 20 nodes further the path ends on the valley's outer
  // column.
  EXPECT_EQ(rows.Cell(1, 99) + rows.Cell(2, 99), "  980.00 129.500");
  EXPECT_EQ(rows.Cell(1, 119) + rows.Cell(2, 119), " 1180.00 169.500");

  const Package package = ReadPackage("out/outlet.gpkg");
  // Both points are written even with --snap 0, when they are the same place.
  EXPECT_EQ(package.kinds, (std::vector<std::string>{"given", "snapped"}));
  ASSERT_NE(package.catchment, nullptr);
  EXPECT_EQ(wkbFlatten(package.catchment->getGeometryType()), wkbPolygon);
  EXPECT_TRUE(package.catchment->IsValid());
  EXPECT_NEAR(package.catchment->toPolygon()->get_Area(), 410000, 1e-6);
  EXPECT_DOUBLE_EQ(package.areaKm2, 0.41);
  EXPECT_DOUBLE_EQ(package.lengthM, 1180);
  ASSERT_NE(package.path, nullptr);
  EXPECT_DOUBLE_EQ(package.path->toLineString()->get_Length(), 1180);
  // The first vertex is the outlet itself. The path's upper end is in an outer column, at x 500005
  // or 500405, so this also fixes the direction the line is drawn in.
  EXPECT_EQ(package.path->toLineString()->getX(0), 500205);
}

TEST_F(FromOutlet, OutletsOfALayerAreEachComputedAndSummarised) {
  folder_.Write("sections.csv", "name,X,Y\ndam," + kOutlet + "\nbridge," + kUpstream + "\n");
  const Outcome run = Run({"--outlets", "sections.csv", "--name", "name", "--summary", "--snap", "0"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string header =
      "file,nodes,first distance (m),last distance (m),H first (m),H min (m),H max (m),length,slope,"
      "end-to-end slope (" +
      kPerMille + "),10-85 slope (" + kPerMille +
      "),warnings,failure,area_km2,outlet_x,"
      "outlet_y,snapped_m\r\n";
  ASSERT_TRUE(run.out.starts_with(header)) << run.out;
  const std::string records = run.out.substr(header.size());
  EXPECT_TRUE(records.starts_with("dam.txt,119,0.00,1180.00,105.000,105.000,169.500, 1.180(km),30.0273("))
      << records;
  // The empty field before the area is the failure; the outlet and the distance it moved follow.
  // From row 29 the path is 29 * 20 + 20 * 10 = 780 m long, which makes 79 nodes 10 m apart, and
  // the 30 rows drained hold 30 * 41 * 200 = 246,000 m².
  EXPECT_NE(records.find(",,0.410000,500205,3999010,0.00\r\nbridge.txt,79,"), std::string::npos) << records;
  EXPECT_NE(records.find(",,0.246000,500205,3999410,0.00\r\n"), std::string::npos)
      << records;  // nested: 30 rows
  EXPECT_EQ(Files("."),
            (std::vector<std::string>{"bridge.gpkg", "bridge.txt", "bridge.txt.quelvar", "dam.gpkg",
                                      "dam.txt", "dam.txt.quelvar", "dem.tif", "sections.csv"}));
}

TEST_F(FromOutlet, TwoOutletsNamingOneFileAreNotBothWritten) {
  folder_.Write("sections.csv", "name,X,Y\ndam," + kOutlet + "\ndam," + kUpstream + "\n");
  // With two jobs the outlets can be worked on at once, yet the expected text is fixed: feature 1
  // gets the name and feature 2 is refused, whichever ends first.
  const Outcome run = Run({"--outlets", "sections.csv", "--name", "name", "--snap", "0", "--jobs", "2"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "dam.txt\t 1.180(km)\t30.0273(" + kPerMille + ")\tF=0.4100" + kKm2 + "\n");
  EXPECT_NE(
      run.err.find("sections.csv: layer sections, feature 2: the files dam.txt and dam.gpkg are named for "
                   "layer sections, feature 1 too: name the files by a field whose values differ\n"),
      std::string::npos)
      << run.err;
}

TEST_F(FromOutlet, TheOutletSnapsToTheLargestAccumulationNearbyAndSaysHowFar) {
  // Two cells east of the floor: the default snap is two cells of the shorter side, 20 m.
  const Outcome run = Run({"--outlet", "500225,3999010"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "outlet.txt\t 1.180(km)\t30.0273(" + kPerMille + ")\tF=0.4100" + kKm2 + "\n");
  EXPECT_EQ(
      run.err,
      "dem.tif: notice: outlet moved 20 m from (x 500225, y 3999010) to (x 500205, y 3999010), the cell of "
      "largest flow accumulation within --snap\n" +
          kEdgeNotice);
  // Not moved, it drains its own row eastwards: 19 cells.
  std::filesystem::remove("outlet.txt");
  std::filesystem::remove("outlet.gpkg");
  // The first run's node file and GeoPackage are gone by now, as without --overwrite they would
  // stop this one. Columns 22 to 40 drain here: 19 cells of 200 m² are 0.0038 km², and 18 steps of
  // 10 m rising 2 m each give 180 m at 200 ‰.
  EXPECT_EQ(Run({"--outlet", "500225,3999010", "--snap", "0"}).out,
            "outlet.txt\t 0.180(km)\t200.0000(" + kPerMille + ")\tF=0.0038" + kKm2 + "\n");
}

TEST_F(FromOutlet, AnOutletInAnotherCoordinateSystemIsBroughtOver) {
  OGRSpatialReference utm = test::Epsg(32633), wgs84 = test::Epsg(4326);
  std::unique_ptr<OGRCoordinateTransformation> toLonLat(OGRCreateCoordinateTransformation(&utm, &wgs84));
  double x = 500205, y = 3999010;
  ASSERT_TRUE(toLonLat->Transform(1, &x, &y));
  char lonLat[64];
  // Twelve decimals of a degree round by far less than the 5 m between the cell's centre and its
  // nearest side, so with --snap 0 the point still falls in the same cell.
  std::snprintf(lonLat, sizeof lonLat, "%.12f,%.12f", x, y);
  const Outcome run = Run({"--outlet", lonLat, "--crs", "EPSG:4326", "--snap", "0"});
  EXPECT_EQ(run.out, "outlet.txt\t 1.180(km)\t30.0273(" + kPerMille + ")\tF=0.4100" + kKm2 + "\n");
}

TEST_F(FromOutlet, AnExtentReadsAWindowOfTheDem) {
  // Rows 0 to 29 only: the outlet on the window's last row drains 30 rows.
  const Outcome run =
      Run({"--outlet", kUpstream, "--snap", "0", "--extent", "500000,3999400,500410,4000000"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The window starts at y 3999400, so it holds (4000000 - 3999400) / 20 = 30 rows: 30 * 41 * 200
  // m² = 0.246 km², the same area as on the whole DEM.
  EXPECT_NE(run.out.find("\tF=0.2460" + kKm2), std::string::npos) << run.out;
}

TEST_F(FromOutlet, FilledTakesTheConditionedSurface) {
  // A pit of 10 m in the floor at rows 20-22: filled, the profile never falls.
  test::MakeDem("pit.tif", ValleyLayout(), [](Point p) {
    // Going upstream, the floor drops from 118 m at row 23 to 118.5 - 10 = 108.5 m at row 22, a
    // fall of 9.5 m within 20 m.
    const bool pit = Col(p) == 20 && Row(p) >= 20 && Row(p) <= 22;
    return Valley(p) - (pit ? 10 : 0);
  });
  // Finds the smallest change between neighbouring nodes, which is negative when the profile falls
  // anywhere on its way up.
  const auto lowest = [](const std::string& file) {
    ProfileStore store;
    RowTable rows;
    LoadNodeFile(file, store, rows);
    double lowestRise = 1e9;
    for (int i = 1; i < store.NodeCount; ++i)
      lowestRise = std::min(lowestRise, std::stod(rows.Cell(2, i + 1)) - std::stod(rows.Cell(2, i)));
    return lowestRise;
  };
  ASSERT_EQ(Calc({"--from-outlet", "pit.tif", "--outlet", kOutlet, "--snap", "0", "--out", "dem"}).status, 0);
  ASSERT_EQ(
      Calc({"--from-outlet", "pit.tif", "--outlet", kOutlet, "--snap", "0", "--out", "filled", "--filled"})
          .status,
      0);
  // Shared by two steps of 10 m, the fall of 9.5 m is 4.75 m a step, which is below -4. Filled,
  // the pit can be flat, so 0 is allowed.
  EXPECT_LT(lowest("dem/outlet.txt"), -4);
  EXPECT_GE(lowest("filled/outlet.txt"), 0);
}

// A raster of `bands` bands whose first band has this colour interpretation; a colour table for a palette.
void MakeImage(const std::string& path, int bands, GDALColorInterp first, int width = 20, int height = 20) {
  geo::UseGdal();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
  // Blocks that are never written take no room in a sparse file, so even the raster of 100 million
  // cells costs little to make.
  const char* sparse[] = {"SPARSE_OK=TRUE", nullptr};
  std::unique_ptr<GDALDataset> dataset(
      driver->Create(path.c_str(), width, height, bands, GDT_Byte, const_cast<char**>(sparse)));
  std::array<double, 6> gt{500000, 10, 0, 4000000, 0, -10};
  dataset->SetGeoTransform(gt.data());
  const OGRSpatialReference crs = test::Epsg(32633);
  dataset->SetSpatialRef(&crs);
  if (first == GCI_PaletteIndex) {
    GDALColorTable table;
    const GDALColorEntry black{0, 0, 0, 255};
    table.SetColorEntry(0, &black);
    dataset->GetRasterBand(1)->SetColorTable(&table);
  }
  dataset->GetRasterBand(1)->SetColorInterpretation(first);
}

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  // 1 when the input cannot be used, 2 when the command line itself is wrong; then the message
  // starts with the program's name, not a file's.
  int status;
  std::string err;  // what standard error starts with
};

// These entries copy kOutlet when the program starts, so it has to be defined above them. The
// colour images cover 200 m each way and do not reach that outlet, yet the message expected is
// about the band: the band is judged before the outlet's place.
const BadCase kBadCases[] = {
    {"OutletOutsideTheDem",
     {"--from-outlet", "dem.tif", "--outlet", "400000,3999010"},
     1,
     "dem.tif: the outlet (x 400000, y 3999010) lies outside the DEM\n"},
    {"OutletOnNoData",
     {"--from-outlet", "holes.tif", "--outlet", kOutlet},
     1,
     "holes.tif: the outlet (x 500205, y 3999010) lies on a cell without data\n"},
    {"DemWithoutCoordinateSystem",
     {"--from-outlet", "nocrs.tif", "--outlet", kOutlet},
     1,
     "nocrs.tif: the DEM has no coordinate system, so distances in metres cannot be measured on it\n"},
    {"ColourBand",
     {"--from-outlet", "rgb.tif", "--outlet", kOutlet},
     1,
     "rgb.tif: band 1 of the DEM holds colours (Red), not elevations: give the DEM itself, whose band 1 "
     "holds "
     "the elevations\n"},
    {"PaletteBand",
     {"--from-outlet", "palette.tif", "--outlet", kOutlet},
     1,
     "palette.tif: band 1 of the DEM holds colours (Palette), not elevations"},
    {"SingleCellCatchment",
     {"--from-outlet", "dem.tif", "--outlet", "500005,3999990", "--snap", "0"},
     1,
     "dem.tif: the catchment of the outlet (x 500005, y 3999990) is a single cell: no flow reaches it; put "
     "the "
     "outlet on the channel, or let --snap move it there\n"},
    {"SnapNegative",
     {"--from-outlet", "dem.tif", "--outlet", kOutlet, "--snap", "-1"},
     2,
     "quelvar-calc: --snap needs a distance in metres, 0 or more (0 leaves the outlet where it is), not "
     "'-1'\n"},
    {"SnapAbsurd",
     {"--from-outlet", "dem.tif", "--outlet", kOutlet, "--snap", "1000"},
     1,
     "dem.tif: --snap 1000 m is 100 cells of this DEM, which would move the outlet onto another stream: give "
     "at "
     "most 500 m (50 cells)\n"},
    {"TooManyCells",
     {"--from-outlet", "huge.tif", "--outlet", kOutlet},
     1,
     "huge.tif: the DEM is 10001 x 10000 = 100010000 cells, more than the 100000000 this command holds in "
     "memory "
     "(about 10 bytes a cell): read a window of it with --extent XMIN,YMIN,XMAX,YMAX\n"},
    {"PointLayerThatIsNotPoints",
     {"--from-outlet", "dem.tif", "--outlets", "mixed.geojson", "--snap", "0"},
     1,
     "mixed.geojson: layer mixed, feature 0: the feature holds a Line String, not a point\n"},
    {"DecimalCommaOutlet",
     {"--from-outlet", "dem.tif", "--outlet", "500205,5,3999010,5"},
     2,
     "quelvar-calc: --outlet needs X,Y: two numbers with decimal points, separated by a comma, not "
     "'500205,5,3999010,5'\n"},
    {"NoOutlet",
     {"--from-outlet", "dem.tif"},
     2,
     "quelvar-calc: --from-outlet needs --outlet X,Y or --outlets POINTS\n"},
    {"BothCommands",
     {"--from-dem", "dem.tif", "--from-outlet", "dem.tif", "--outlet", kOutlet},
     2,
     "quelvar-calc: --from-dem and --from-outlet exclude each other\n"},
    {"OutletWithoutCommand",
     {"--outlet", kOutlet, "x.txt"},
     2,
     "quelvar-calc: --outlet, --outlets, --crs, --snap, --filled and --extent go with --from-outlet DEM\n"},
    {"LineWithOutlet",
     {"--from-outlet", "dem.tif", "--outlet", kOutlet, "--line", "x.gpkg"},
     2,
     "quelvar-calc: --line, --feature and --keep-direction go with --from-dem, not --from-outlet\n"},
};

class BadInput : public FromOutlet, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, IsRefusedWithAMessageAndNothingWritten) {
  test::DemLayout holes = ValleyLayout();
  holes.noData = -9999;
  test::MakeDem("holes.tif", holes, [](Point p) { return Col(p) == 20 && Row(p) == 49 ? NAN : Valley(p); });
  test::DemLayout noCrs = ValleyLayout();
  noCrs.epsg = 0;
  test::MakeDem("nocrs.tif", noCrs, Valley);
  MakeImage("rgb.tif", 3, GCI_RedBand);
  MakeImage("palette.tif", 1, GCI_PaletteIndex);
  MakeImage("huge.tif", 1, GCI_GrayIndex, 10001, 10000);
  folder_.Write("mixed.geojson",
                R"({"type": "FeatureCollection", "name": "mixed",
                    "crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::32633"}},
                    "features": [
                      {"type": "Feature", "properties": {}, "geometry": {"type": "LineString",
                       "coordinates": [[500205, 3999010], [500205, 3999410]]}},
                      {"type": "Feature", "properties": {}, "geometry": {"type": "Point",
                       "coordinates": [500205, 3999010]}}]})");
  // Listed after the inputs are made and before the run. Each case passes --out out, so a refused
  // run that left even an empty folder would change the list.
  const auto before = Files(".");
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--out", "out"});
  const Outcome run = Calc(args);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_TRUE(run.err.starts_with(GetParam().err)) << run.err;
  // The line in the layer fails but the point after it is still computed, so here files are
  // expected.
  if (std::string(GetParam().name) == "PointLayerThatIsNotPoints") {
    EXPECT_EQ(Files("out"), (std::vector<std::string>{"mixed-1.gpkg", "mixed-1.txt",
                                                      "mixed-1.txt.quelvar"}));  // the point is made
  } else {
    EXPECT_EQ(Files("."), before);
  }
}

INSTANTIATE_TEST_SUITE_P(FromOutlet, BadInput, ::testing::ValuesIn(kBadCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FromOutlet, SeveralBandsSayWhichIsUsed) {
  geo::UseGdal();
  const auto driver = [](const char* name) { return GetGDALDriverManager()->GetDriverByName(name); };
  std::unique_ptr<GDALDataset> dem(GDALDataset::Open("dem.tif"));
  std::unique_ptr<GDALDataset> two(
      driver("MEM")->CreateCopy("", dem.get(), false, nullptr, nullptr, nullptr));
  two->AddBand(GDT_Float32, nullptr);
  // The returned dataset is destroyed at the end of the statement, which closes it and writes it
  // out before the calculator opens the file.
  std::unique_ptr<GDALDataset>(
      driver("GTiff")->CreateCopy("two.tif", two.get(), false, nullptr, nullptr, nullptr));
  const Outcome run = Calc({"--from-outlet", "two.tif", "--outlet", kOutlet, "--snap", "0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.starts_with("two.tif: notice: the DEM has 2 bands; band 1 is used as the elevations\n"))
      << run.err;
}

TEST_F(FromOutlet, ExistingFilesAreKeptAndNothingIsHalfWritten) {
  folder_.Write("outlet.gpkg", "old");
  Outcome run = Run({"--outlet", kOutlet, "--snap", "0"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            kEdgeNotice + "dem.tif: the GeoPackage outlet.gpkg exists already (--overwrite replaces it)\n");
  // No outlet.txt: the node file is not written when its GeoPackage is refused.
  EXPECT_EQ(Files("."), (std::vector<std::string>{"dem.tif", "outlet.gpkg"}));

  // A folder in the GeoPackage's place: refused before the node file is written.
  std::filesystem::remove("outlet.gpkg");
  std::filesystem::create_directory("outlet.gpkg");
  run = Run({"--outlet", kOutlet, "--snap", "0", "--overwrite"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.err.find("dem.tif: the GeoPackage outlet.gpkg cannot be replaced: it is not a regular file\n"),
      std::string::npos)
      << run.err;
  EXPECT_EQ(Files("."), (std::vector<std::string>{"dem.tif", "outlet.gpkg"}));

  // A folder in the node file's place: the GeoPackage written beside it is taken away again.
  std::filesystem::remove("outlet.gpkg");
  std::filesystem::create_directory("outlet.txt");
  run = Run({"--outlet", kOutlet, "--snap", "0", "--overwrite"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Files("."), (std::vector<std::string>{"dem.tif", "outlet.txt"}));
}

// --overwrite replaces the GeoPackage as every save replaces a file: a link at its name is followed
// and stays, the file's mode and its other names are kept.
TEST_F(FromOutlet, OverwriteKeepsThePackagesLinkModeAndOtherNames) {
  folder_.Write("kept.gpkg", "old");
  ASSERT_EQ(chmod("kept.gpkg", 0640), 0);
  std::filesystem::create_symlink("kept.gpkg", "outlet.gpkg");
  std::filesystem::create_hard_link("kept.gpkg", "other.gpkg");
  const Outcome run = Run({"--outlet", kOutlet, "--snap", "0", "--overwrite"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink("outlet.gpkg"));
  EXPECT_TRUE(test::ReadBytes("kept.gpkg").starts_with("SQLite format 3")) << "the link's target is replaced";
  // A hard link shares the file's data. Equal bytes under both names show that the package was
  // written into the same file; a new file moved over kept.gpkg would leave the old text here.
  EXPECT_EQ(test::ReadBytes("other.gpkg"), test::ReadBytes("kept.gpkg"));
  EXPECT_EQ(test::ModeOf("kept.gpkg"), 0640u);
  EXPECT_EQ(Files("."), (std::vector<std::string>{"dem.tif", "kept.gpkg", "other.gpkg", "outlet.gpkg",
                                                  "outlet.txt", "outlet.txt.quelvar"}));
}

}  // namespace
}  // namespace quelvar
