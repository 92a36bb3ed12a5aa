// Catchments and longest flow paths on synthetic DEMs whose answers are known exactly.
#include <geodesic.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <set>

#include "geo/catchment.h"
#include "geo/catchment_outline.h"
#include "tests/geo/flow_grid_fixture.h"

namespace quelvar {
namespace {

using test::GridDem;

// On WGS 84.
geod_geodesic Wgs84() {
  geod_geodesic wgs84{};
  geod_init(&wgs84, 6378137, 1 / 298.257223563);
  return wgs84;
}

// 1 arc-second cells from 40.02 degrees north down.
const std::array<double, 6> kArcSeconds{10, 1 / 3600.0, 0, 40.02, 0, -1 / 3600.0};

double Geodesic(double lat1, double lon1, double lat2, double lon2) {
  const geod_geodesic wgs84 = Wgs84();
  double metres = 0;
  geod_inverse(&wgs84, lat1, lon1, lat2, lon2, &metres, nullptr, nullptr);
  return metres;
}

// The area of an arc-second cell of row `row`, as the polygon of its corners on the ellipsoid.
double ArcSecondCellArea(int row) {
  const geod_geodesic wgs84 = Wgs84();
  const double top = kArcSeconds[3] + row * kArcSeconds[5], bottom = top + kArcSeconds[5];
  const double w = kArcSeconds[0], e = w + kArcSeconds[1];
  double lats[] = {top, top, bottom, bottom}, lons[] = {w, e, e, w};
  double area = 0;
  geod_polygonarea(&wgs84, lats, lons, 4, &area, nullptr);
  return std::abs(area);
}

double ArcSecondCentreLat(int row) { return kArcSeconds[3] + (row + 0.5) * kArcSeconds[5]; }

struct CatchmentCase {
  const char* name;
  GridDem dem;
  int col, row;  // the outlet
  long long cells;
  double area;    // square metres
  double length;  // metres
  bool reachesEdge;
};

GridDem Valley(const std::function<double(int)>& floor) {
  GridDem dem;
  dem.z = [floor](int col, int row) { return test::Valley(col, row, floor); };
  return dem;
}

// The valley with its floor flat from row 10 to row 30: the flat drains along the floor.
double FlatFloor(int row) {
  return row >= 30 ? test::Falling(row) : row >= 10 ? test::Falling(30) : test::Falling(30) + 10 - row;
}

GridDem Pitted() {
  GridDem dem = Valley(test::Falling);
  dem.z = [](int col, int row) {
    const double z = test::Valley(col, row, test::Falling);
    return col == 20 && row >= 20 && row <= 22 ? z - 10 : z;
  };
  return dem;
}

GridDem Plane() {
  GridDem dem;
  dem.width = 30;
  dem.height = 40;
  dem.geoTransform = {500000, 10, 0, 4000000, 0, -10};
  dem.z = [](int, int row) { return 0.01 * (39 - row) * 10; };
  return dem;
}

GridDem Geographic() {
  GridDem dem = Valley(test::Falling);
  dem.geoTransform = kArcSeconds;
  dem.epsg = 4326;
  return dem;
}

// Rows 0 to `last` of the arc-second valley, every column.
double ArcSecondArea(int last) {
  double area = 0;
  for (int row = 0; row <= last; ++row) area += 41 * ArcSecondCellArea(row);
  return area;
}

// Across row 0 from column 0 to the valley's floor, then down it to row `last`.
double ArcSecondPath(int last) {
  double length = 20 * Geodesic(ArcSecondCentreLat(0), 10, ArcSecondCentreLat(0), 10 + kArcSeconds[1]);
  for (int row = 1; row <= last; ++row)
    length += Geodesic(ArcSecondCentreLat(row - 1), 10, ArcSecondCentreLat(row), 10);
  return length;
}

// The valley's outlet on its floor at row R drains rows 0 to R of all 41 columns; the path comes
// 20 cells across row 0 (10 m each) and R rows down the floor (20 m each).
const CatchmentCase kCases[] = {
    {"InclinedPlaneDrainsTheColumnAbove", Plane(), 12, 39, 40, 40 * 100.0, 39 * 10.0, true},
    {"ValleyAlongAGridAxis", Valley(test::Falling), 20, 49, 50 * 41, 50 * 41 * 200.0, 200 + 49 * 20.0, true},
    {"NestedOutletUpTheSameValley", Valley(test::Falling), 20, 29, 30 * 41, 30 * 41 * 200.0, 200 + 29 * 20.0,
     true},
    {"PitInTheFloorIsFilledAndDrainsThrough", Pitted(), 20, 49, 50 * 41, 50 * 41 * 200.0, 200 + 49 * 20.0,
     true},
    {"FlatValleyFloorDrainsToItsLowerEdge", Valley(FlatFloor), 20, 49, 50 * 41, 50 * 41 * 200.0,
     200 + 49 * 20.0, true},
    {"GeographicGridOnTheEllipsoid", Geographic(), 20, 49, 50 * 41, ArcSecondArea(49), ArcSecondPath(49),
     true},
    {"OutletOnTheSideDrainsItsRowOutwards", Valley(test::Falling), 25, 10, 16, 16 * 200.0, 15 * 10.0, true},
};

class Catchments : public ::testing::TestWithParam<CatchmentCase> {};

TEST_P(Catchments, AreaAndLongestFlowPathAreExact) {
  const CatchmentCase& c = GetParam();
  const test::Conditioned made = test::Condition(c.dem);
  const geo::Catchment catchment =
      geo::TraceCatchment(made.grid, made.geometry, made.grid.Index(c.col, c.row));
  EXPECT_EQ(static_cast<long long>(catchment.cells.size()), c.cells);
  EXPECT_NEAR(catchment.area, c.area, c.area * 1e-10);
  EXPECT_NEAR(catchment.pathLength, c.length, c.length * 1e-10);
  EXPECT_EQ(catchment.reachesEdge, c.reachesEdge);
  EXPECT_FALSE(catchment.bordersNoData);
  // The path runs from the outlet up through cells of the catchment, one D8 step at a time.
  ASSERT_FALSE(catchment.path.empty());
  EXPECT_EQ(catchment.path.front(), made.grid.Index(c.col, c.row));
  const std::set<std::uint32_t> cells(catchment.cells.begin(), catchment.cells.end());
  for (std::size_t i = 1; i < catchment.path.size(); ++i) {
    const std::uint32_t up = catchment.path[i];
    EXPECT_TRUE(cells.count(up));
    std::size_t down = 0;
    const auto w = static_cast<std::uint32_t>(made.grid.width);
    ASSERT_TRUE(made.grid.Neighbour(int(up % w), int(up / w), made.grid.direction[up], down));
    EXPECT_EQ(down, catchment.path[i - 1]);
  }
}

INSTANTIATE_TEST_SUITE_P(SyntheticDems, Catchments, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Catchments, NestedOutletsEachGetTheirOwnAndTheInnerLiesInTheOuter) {
  const test::Conditioned made = test::Condition(Valley(test::Falling));
  const geo::Catchment outer = geo::TraceCatchment(made.grid, made.geometry, made.grid.Index(20, 49));
  const geo::Catchment inner = geo::TraceCatchment(made.grid, made.geometry, made.grid.Index(20, 29));
  const std::set<std::uint32_t> outerCells(outer.cells.begin(), outer.cells.end());
  for (const std::uint32_t cell : inner.cells) EXPECT_TRUE(outerCells.count(cell));
  EXPECT_LT(inner.cells.size(), outer.cells.size());
}

// Outlines made from sets of cells: one valid polygon with the cells' area.
struct OutlineCase {
  const char* name;
  std::vector<std::pair<int, int>> cells;
  int holes;
};

const OutlineCase kOutlines[] = {
    {"OneCell", {{2, 2}}, 0},
    {"CornerContactIsOnePolygon", {{2, 2}, {3, 3}}, 0},
    {"StaircaseOfCorners", {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 1}}, 0},
    {"RingAroundAHole", {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}, 1},
    {"HoleMeetingTheOutsideAtACornerStaysAHole", {{1, 1}, {2, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}, 1},
};

class Outlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Outlines, AreOneValidPolygonOfTheCellsArea) {
  const OutlineCase& c = GetParam();
  geo::FlowGrid grid;
  grid.width = grid.height = 7;
  grid.direction.assign(49, geo::kToOutside);
  geo::Catchment catchment;
  for (const auto& [col, row] : c.cells)
    catchment.cells.push_back(static_cast<std::uint32_t>(grid.Index(col, row)));
  const std::vector<std::vector<geo::Point>> rings = geo::CatchmentOutline(grid, catchment);
  ASSERT_EQ(static_cast<int>(rings.size()), 1 + c.holes);
  OGRPolygon polygon;
  for (const auto& points : rings) {
    OGRLinearRing ring;
    for (const geo::Point& p : points) ring.addPoint(p.x, p.y);
    polygon.addRing(&ring);
  }
  EXPECT_TRUE(polygon.IsValid());
  EXPECT_NEAR(polygon.get_Area(), double(c.cells.size()), 0.01);  // the corners pushed apart add a little
}

INSTANTIATE_TEST_SUITE_P(CellSets, Outlines, ::testing::ValuesIn(kOutlines),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quelvar
