#include "cli/modules/geo/outlets.h"

#include <ogr_spatialref.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "cli/attempt.h"
#include "cli/calculator.h"
#include "cli/calculator_texts.h"
#include "cli/modules/geo/file_id.h"
#include "cli/modules/geo/out_folder.h"
#include "cli/node_file_output.h"
#include "cli/ordered_work.h"
#include "cli/profile_unit.h"
#include "cli/summary.h"
#include "core/extended.h"
#include "core/file_errors.h"
#include "geo/catchment.h"
#include "geo/catchment_outline.h"
#include "geo/crs_transform.h"
#include "geo/dem_grid.h"
#include "geo/dem_origin.h"
#include "geo/dem_profile.h"
#include "geo/dem_raster_pool.h"
#include "geo/filled_surface.h"
#include "geo/outlet_package.h"
#include "geo/outlet_points.h"
#include "geo/outlet_snap.h"
#include "geo/outlet_texts.h"
#include "geo/profile_file.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// An outlet as given, brought into the DEM's coordinate system.
struct GivenOutlet {
  std::string source;  // the file its failures and notices are reported under
  std::string prefix;  // "layer L, feature F: ", or ""
  std::string name;    // names its files
  geo::Point at;
  std::string problem;  // why it cannot be used, found while reading it
  std::string stem;     // its files' name in the folder, without the extension
};

// The DEM conditioned, and what the outlets are computed with.
struct OutletRun {
  const Options& options;
  const DemOptions& dem;
  const OutletOptions& outlet;
  const ModeSteps& mode;
  geo::DemGrid grid;
  std::optional<geo::CellGeometry> geometry;
  std::optional<geo::LineMeasure> measure;
  std::map<FileId, std::string> inputs;         // the DEM's files and the outlets', never written over
  std::optional<geo::PackageTemplate> package;  // each outlet's GeoPackage before its features
  std::optional<geo::DemRasterPool> dems;       // the DEM as it is, for the outlets' profiles
};

void OpenDem(OutletRun& run) {
  std::optional<geo::Extent> extent;
  if (run.outlet.extent) {
    const auto& e = *run.outlet.extent;
    extent = geo::Extent{e[0], e[1], e[2], e[3]};
  }
  auto dem = std::make_unique<geo::DemRaster>(run.dem.dem);
  run.grid = geo::ReadDemGrid(*dem, extent);
  run.geometry =
      geo::CellGeometry::ForRaster(*run.grid.crs, run.grid.place->GeoTransform(), run.grid.flow.height);
  run.measure = geo::LineMeasure::ForCrs(*run.grid.crs);
  geo::ConditionDem(run.grid.flow, *run.geometry);
  geo::AccumulateFlow(run.grid.flow);
  for (const std::string& file : dem->Files())
    if (const std::optional<FileId> id = IdOf(file)) run.inputs.emplace(*id, file);
  run.dems.emplace(run.dem.dem, std::move(dem));
  // The conditioned surface is needed further only for --filled profiles: 4 bytes a cell given back.
  if (!run.outlet.filled) std::vector<float>().swap(run.grid.flow.z);
}

// The outlets, each in the DEM's coordinate system; a layer's failure ends the run.
std::vector<GivenOutlet> ReadOutlets(const OutletRun& run) {
  std::vector<GivenOutlet> outlets;
  if (run.outlet.outlet) {
    const auto [x, y] = *run.outlet.outlet;
    std::vector<geo::Point> at{{x, y}};
    if (!run.outlet.crs.empty()) {
      OGRSpatialReference crs;
      if (crs.SetFromUserInput(run.outlet.crs.c_str()) != OGRERR_NONE)
        throw Failure(geo::BadCrs(run.outlet.crs));
      crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
      geo::CrsTransform(&crs, *run.grid.crs).Apply(at);
    }
    outlets.push_back({run.dem.dem, "", "outlet", at.front(), "", ""});
    return outlets;
  }
  geo::OutletPoints points(run.outlet.points,
                           {run.dem.layer, run.dem.where, std::nullopt, run.dem.nameField});
  const geo::CrsTransform transform(points.Crs(), *run.grid.crs);
  while (std::optional<geo::OutletFeature> feature = points.Next()) {
    GivenOutlet given{run.outlet.points,
                      texts::FeaturePrefix(points.Name(), feature->fid) + ": ",
                      feature->name,
                      feature->at,
                      "",
                      ""};
    if (given.name.empty()) given.name = points.Name() + "-" + std::to_string(feature->fid);
    if (!feature->notPoint.empty()) {
      given.problem = geo::NotAPoint(feature->notPoint);
    } else {
      std::vector<geo::Point> at{feature->at};
      const Outcome moved = Attempt([&](std::ostream&) { transform.Apply(at); });
      if (moved.failure) given.problem = *moved.failure;
      given.at = at.front();
    }
    outlets.push_back(given);
  }
  if (outlets.empty()) throw Failure(texts::LayerPrefix(points.Name()) + ": " + geo::kNoFeatureSelected);
  return outlets;
}

// Each outlet's files' name; an outlet whose files another one before it names cannot be made.
void NameFiles(std::vector<GivenOutlet>& outlets) {
  std::map<std::string, std::string> named;  // stem -> the outlet it names
  for (GivenOutlet& given : outlets) {
    given.stem = geo::FileStem(given.name);
    if (given.stem.empty()) given.stem = "outlet";
    const std::string label =
        given.prefix.empty() ? "the outlet" : given.prefix.substr(0, given.prefix.size() - 2);
    const auto [taken, added] = named.emplace(given.stem, label);
    if (!added && given.problem.empty())
      given.problem = "the files " + given.stem + ".txt and " + given.stem + ".gpkg are named for " +
                      taken->second + " too: name the files by a field whose values differ";
  }
}

std::string InFolder(const OutletRun& run, const std::string& name) {
  return run.dem.folder == "." ? name : (std::filesystem::path(run.dem.folder) / name).string();
}

struct Made {
  std::string nodeFile;
  double areaKm2 = 0;
  geo::SnappedOutlet snapped;
};

// One outlet's files, written whole or not at all.
Made MakeOutlet(OutletRun& run, const GivenOutlet& given, std::vector<std::string>& notices) {
  if (!given.problem.empty()) throw Failure(given.problem);
  const geo::FlowGrid& flow = run.grid.flow;
  const double radius = run.outlet.snap.value_or(2 * run.geometry->ShortestSide());
  const geo::SnappedOutlet snapped =
      geo::SnapOutlet(flow, *run.grid.place, *run.geometry, *run.measure, given.at, radius);
  if (radius > 0 && snapped.metres > 0) notices.push_back(geo::Snapped(given.at, snapped.at, snapped.metres));
  const geo::Catchment catchment = geo::TraceCatchment(flow, *run.geometry, snapped.cell);
  if (catchment.cells.size() == 1) throw Failure(geo::SingleCellCatchment(snapped.at));
  if (catchment.reachesEdge) notices.push_back(geo::kReachesEdge);
  if (catchment.bordersNoData) notices.push_back(geo::kBordersNoData);

  const auto w = static_cast<std::size_t>(flow.width);
  std::vector<geo::Point> path;
  for (const std::uint32_t cell : catchment.path)
    path.push_back(run.grid.place->Centre(static_cast<int>(cell % w), static_cast<int>(cell / w)));
  const geo::ProfileOptions profileOptions{run.dem.step, run.options.metres, true};
  std::optional<geo::FilledSurface> filled;
  if (run.outlet.filled) filled.emplace(run.grid, catchment.path);
  const geo::DemProfile profile = [&] {
    if (filled) return geo::SampleProfile(filled->Raster(), *run.measure, path, profileOptions);
    const geo::DemRasterPool::Lease dem = run.dems->Take();  // outlets are made on several threads
    return geo::SampleProfile(*dem, *run.measure, path, profileOptions);
  }();
  notices.insert(notices.end(), profile.notices.begin(), profile.notices.end());

  const std::string nodeFile = InFolder(run, given.stem + ".txt"),
                    package = InFolder(run, given.stem + ".gpkg");
  for (const std::string& file : {nodeFile, package})
    if (const std::optional<FileId> id = IdOf(file); id && run.inputs.count(*id))
      throw Failure(geo::OutletFileIsAnInput(file, run.inputs.at(*id)));
  if (!run.dem.overwrite &&
      std::filesystem::symlink_status(nodeFile).type() != std::filesystem::file_type::not_found)
    throw Failure(geo::FileExists(nodeFile));

  geo::OutletPackage contents;
  contents.name = given.name;
  contents.given = given.at;
  contents.snapped = snapped.at;
  contents.snappedMetres = snapped.metres;
  for (const std::vector<geo::Point>& ring : geo::CatchmentOutline(flow, catchment)) {
    std::vector<geo::Point>& world = contents.outline.emplace_back();
    for (const geo::Point& p : ring) world.push_back(run.grid.place->ToWorld(p.x, p.y));
  }
  contents.areaKm2 = catchment.area / 1e6;
  contents.cells = static_cast<long long>(catchment.cells.size());
  contents.path = path;
  contents.pathMetres = catchment.pathLength;

  geo::PackageWriter writer(package, *run.package, contents, run.dem.overwrite);
  const std::string madeFor = given.prefix.empty()
                                  ? run.dem.dem
                                  : given.source + ", " + given.prefix.substr(0, given.prefix.size() - 2);
  if (!WriteNodeFileFor(nodeFile, geo::ProfileFileText(profile), run.dem.overwrite, madeFor))
    throw Failure(geo::FileExists(nodeFile));
  ProfileOrigin origin = geo::DemOutletOrigin(run.dem.dem, *run.grid.crs, run.options.metres, snapped.at);
  origin.areaKm2 = geo::text::Number("%.4f", contents.areaKm2);  // F as the result line prints it
  WriteOriginBeside(nodeFile, origin);
  writer.Commit();
  return {nodeFile, contents.areaKm2, snapped};
}

// The mode's output of the node file with the catchment's columns: F on a result line, the four
// added fields at the end of a summary record.
void WriteResult(const OutletRun& run, const Made& made, std::ostream& output) {
  std::ostringstream computed;
  run.mode.file(made.nodeFile, run.options, computed);
  std::string line = computed.str();
  if (run.options.mode == Mode::kSummary) {
    line.insert(line.size() - 2, "," + geo::text::Number("%.6f", made.areaKm2) + "," +
                                     geo::text::Number("%.12g", made.snapped.at.x) + "," +
                                     geo::text::Number("%.12g", made.snapped.at.y) + "," +
                                     geo::text::Number("%.2f", made.snapped.metres));
  } else {
    line.insert(line.size() - 1, "\tF=" + geo::text::Number("%.4f", made.areaKm2) + "(km\xC2\xB2)");
  }
  output << line;
}

void SummaryHeader(const Options& options, std::ostream& out) {
  std::ostringstream header;
  WriteSummaryHeader(options.metres, header);
  std::string record = header.str();
  record.insert(record.size() - 2, ",area_km2,outlet_x,outlet_y,snapped_m");
  out << record;
}

void SummaryFailure(const std::string& file, const std::string& message, std::ostream& out) {
  std::ostringstream record;
  WriteSummaryFailure(file, message, record);
  std::string text = record.str();
  text.insert(text.size() - 2, ",,,,");
  out << text;
}

ModeSteps OutletSteps(const Options& options) {
  ModeSteps steps = StepsOf(options.mode);
  if (options.mode == Mode::kSummary) {
    steps.begin = SummaryHeader;
    steps.failure = SummaryFailure;
  }
  return steps;
}

// Threads for the outlets: as the calculator's files have, but no more than a catchment as large as
// the whole grid on each fits in kOutletMemory beside the grid.
constexpr double kOutletMemory = 1 << 30;
unsigned OutletJobs(const Options& options, const geo::FlowGrid& grid) {
  if (!ExtendedThreadSafe()) return 1;
  const unsigned wanted = options.jobs > 0 ? options.jobs : AvailableCores();
  const double perOutlet = geo::kCatchmentBytesPerCell * static_cast<double>(grid.direction.size());
  return std::clamp(static_cast<unsigned>(kOutletMemory / perOutlet), 1u, wanted);
}

}  // namespace

int RunOutlets(const Options& options, std::ostream& out, std::ostream& err) {
  const ModeSteps mode = OutletSteps(options);
  OutletRun run{options, *options.fromDem, *options.fromDem->outlet, mode, {}, {}, {}, {}, {}, {}};
  if (mode.begin) mode.begin(options, out);
  const Outcome opened = Attempt([&](std::ostream&) { OpenDem(run); });
  for (const std::string& notice : run.grid.notices) err << run.dem.dem << texts::kNotice << notice << '\n';
  if (!Emit(run.dem.dem, opened, mode, out, err)) return kSomeFailed;
  std::vector<GivenOutlet> outlets;
  const std::string source = run.outlet.outlet ? run.dem.dem : run.outlet.points;
  const Outcome read = Attempt([&](std::ostream&) {
    outlets = ReadOutlets(run);
    NameFiles(outlets);
    run.package.emplace(*run.grid.crs);
  });
  if (!run.outlet.points.empty())
    if (const std::optional<FileId> id = IdOf(run.outlet.points)) run.inputs.emplace(*id, run.outlet.points);
  if (!Emit(source, read, mode, out, err)) return kSomeFailed;
  std::optional<OutFolder> folder;  // made now, and removed again at the end if nothing went into it
  if (!Emit(run.dem.folder, Attempt([&](std::ostream&) { folder.emplace(run.dem.folder); }), mode, out, err))
    return kSomeFailed;

  // The outlets of the one conditioned DEM on the jobs' threads, their results in their order.
  std::vector<std::vector<std::string>> notices(outlets.size());
  const unsigned jobs = OutletJobs(options, run.grid.flow);
  bool allSucceeded = true;
  RunInOrder(
      outlets.size(), jobs,
      [&](std::size_t i) {
        return Attempt(
            [&](std::ostream& output) { WriteResult(run, MakeOutlet(run, outlets[i], notices[i]), output); });
      },
      [&](std::size_t i, Outcome& made) {
        const GivenOutlet& given = outlets[i];
        // A node file that could not be written names itself (WriteFailure).
        if (made.failure && made.failedFile.empty()) made.failure = given.prefix + *made.failure;
        made.places.clear();  // the prefix names the place: a node file the module wrote has no bad line
        out.flush();          // a notice stands before its outlet's output
        for (const std::string& notice : notices[i])
          err << given.source << ": "
              << given.prefix.substr(0, given.prefix.empty() ? 0 : given.prefix.size() - 2)
              << (given.prefix.empty() ? "notice: " : texts::kNotice) << notice << '\n';
        if (!Emit(given.source, made, mode, out, err)) allSucceeded = false;
      });
  return allSucceeded ? kAllSucceeded : kSomeFailed;
}

}  // namespace quelvar
