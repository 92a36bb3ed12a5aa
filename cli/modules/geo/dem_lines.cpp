#include "cli/modules/geo/dem_lines.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>

#include "cli/attempt.h"
#include "cli/calculator.h"
#include "cli/calculator_texts.h"
#include "cli/modules/geo/file_id.h"
#include "cli/modules/geo/out_folder.h"
#include "cli/node_file_output.h"
#include "cli/own_streams.h"
#include "cli/profile_unit.h"
#include "core/file_errors.h"
#include "core/table_text.h"
#include "geo/crs_transform.h"
#include "geo/dem_origin.h"
#include "geo/dem_profile.h"
#include "geo/dem_raster.h"
#include "geo/geo_texts.h"
#include "geo/line_layer.h"
#include "geo/line_parts.h"
#include "geo/profile_file.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// What the lines are sampled from and where their files go, once the DEM and the layer are open.
struct DemRun {
  const Options& options;
  const DemOptions& dem;
  const ModeSteps& mode;
  std::unique_ptr<geo::DemRaster> raster;
  std::optional<geo::LineMeasure> measure;
  std::unique_ptr<geo::LineLayer> layer;
  std::unique_ptr<geo::CrsTransform> transform;
  std::map<std::string, long long> written;  // node file -> the feature it was written for
  std::map<FileId, long long> writtenIds;    // the same files, however they are named
  std::map<FileId, std::string> inputs;      // the files of the DEM and of the lines
};

// The run never writes over what it reads: the DEM's and the lines' files, those beside them too.
void NoteInputs(DemRun& run) {
  std::vector<std::string> files = run.raster->Files();
  const std::vector<std::string> lineFiles = run.layer->Files();
  files.insert(files.end(), lineFiles.begin(), lineFiles.end());
  files.insert(files.end(), {run.dem.dem, run.dem.lines});
  for (const std::string& file : files) {
    if (const std::optional<FileId> id = IdOf(file)) run.inputs.emplace(*id, file);
  }
}

// Refuses a node file that is one of the run's inputs, or one already written under another name.
void CheckNodeFile(const DemRun& run, const std::string& file) {
  if (const auto taken = run.written.find(file); taken != run.written.end())
    throw Failure(geo::NameTaken(file, taken->second));
  const std::optional<FileId> id = IdOf(file);
  if (!id) return;
  if (const auto input = run.inputs.find(*id); input != run.inputs.end())
    throw Failure(geo::NodeFileIsAnInput(file, input->second));
  if (const char* stream = OwnStreamAt(file)) throw Failure(texts::OutputIsOwnStream(file, stream));
  if (const auto taken = run.writtenIds.find(*id); taken != run.writtenIds.end())
    throw Failure(geo::NameTaken(file, taken->second));
}

void OpenDem(DemRun& run) {
  run.raster = std::make_unique<geo::DemRaster>(run.dem.dem);
  run.measure = geo::LineMeasure::ForCrs(run.raster->Crs());
}

void OpenLayer(DemRun& run) {
  const DemOptions& dem = run.dem;
  run.layer = std::make_unique<geo::LineLayer>(
      dem.lines, geo::LineSelection{dem.layer, dem.where, dem.feature, dem.nameField});
  run.transform = std::make_unique<geo::CrsTransform>(run.layer->Crs(), run.raster->Crs());
  NoteInputs(run);
}

// The node file of a feature: named after its name field's value, or LAYER-FID.
std::string NodeFilePath(const DemRun& run, const geo::LineFeature& feature) {
  std::string stem = geo::FileStem(feature.name);
  if (stem.empty()) stem = geo::FileStem(run.layer->Name() + "-" + std::to_string(feature.fid));
  const std::string name = stem + ".txt";
  return run.dem.folder == "." ? name : (std::filesystem::path(run.dem.folder) / name).string();
}

// One feature's profile, written and then computed as the mode computes any node file.
void ProfileOf(DemRun& run, const geo::LineFeature& feature, std::vector<std::string>& notices,
               std::ostream& output) {
  if (!feature.notLine.empty()) throw Failure(geo::NotALine(feature.notLine));
  std::vector<geo::Point> line = geo::JoinParts(feature.parts);
  run.transform->Apply(line);
  const geo::ProfileOptions profileOptions{run.dem.step, run.options.metres, run.dem.keepDirection};
  const geo::DemProfile profile = geo::SampleProfile(*run.raster, *run.measure, line, profileOptions);
  notices = profile.notices;
  const std::string file = NodeFilePath(run, feature);
  CheckNodeFile(run, file);
  CheckNodeFilePlace(file);
  std::vector<std::string> inputs;
  for (const auto& [id, input] : run.inputs) inputs.push_back(input);
  CheckOriginIsNoInput(file, inputs);
  const std::string madeFor = run.dem.lines + ", " + texts::FeaturePrefix(run.layer->Name(), feature.fid);
  if (!WriteNodeFileFor(file, geo::ProfileFileText(profile), run.dem.overwrite, madeFor))
    throw Failure(geo::FileExists(file));
  WriteOriginBeside(file, geo::DemLineOrigin(run.dem.dem, run.raster->Crs(), run.options.metres,
                                             run.dem.lines, run.layer->Name(), feature.fid));
  run.written.emplace(file, feature.fid);
  if (const std::optional<FileId> id = IdOf(file)) run.writtenIds.emplace(*id, feature.fid);
  run.mode.file(file, run.options, output);
}

Outcome Prefixed(Outcome outcome, const std::string& prefix) {
  // A node file that could not be written names its line itself (WriteFailure).
  if (outcome.failure && outcome.failedFile.empty()) outcome.failure = prefix + ": " + *outcome.failure;
  outcome.places.clear();  // the prefix names the place: a node file the module wrote has no bad line
  return outcome;
}

}  // namespace

int RunDemLines(const Options& options, std::ostream& out, std::ostream& err) {
  DemRun run{options, *options.fromDem, StepsOf(options.mode), {}, {}, {}, {}, {}, {}, {}};
  const DemOptions& dem = run.dem;
  if (run.mode.begin) run.mode.begin(options, out);
  const auto attempt = [&run](void (*step)(DemRun&)) { return Attempt([&](std::ostream&) { step(run); }); };
  if (!Emit(dem.dem, attempt(OpenDem), run.mode, out, err)) return kSomeFailed;
  if (!Emit(dem.lines, attempt(OpenLayer), run.mode, out, err)) return kSomeFailed;
  if (!run.layer->Choice().empty()) {
    out.flush();
    err << dem.lines << texts::kNotice << run.layer->Choice() << '\n';
  }
  std::optional<OutFolder> folder;  // made now, and removed again at the end if nothing went into it
  if (!Emit(dem.folder, Attempt([&](std::ostream&) { folder.emplace(dem.folder); }), run.mode, out, err))
    return kSomeFailed;

  const std::string layerName = texts::LayerPrefix(run.layer->Name());
  bool allSucceeded = true, any = false;
  for (;;) {
    std::optional<geo::LineFeature> feature;
    const Outcome next = Prefixed(Attempt([&](std::ostream&) { feature = run.layer->Next(); }), layerName);
    if (!Emit(dem.lines, next, run.mode, out, err)) return kSomeFailed;
    if (!feature) break;
    any = true;
    const std::string featureName = texts::FeaturePrefix(run.layer->Name(), feature->fid);
    std::vector<std::string> notices;
    const Outcome made = Prefixed(
        Attempt([&](std::ostream& output) { ProfileOf(run, *feature, notices, output); }), featureName);
    out.flush();  // a notice stands before its line's output
    for (const std::string& notice : notices)
      err << PrintableText(dem.lines + ": " + featureName + texts::kNotice + notice) << '\n';
    if (!Emit(dem.lines, made, run.mode, out, err)) allSucceeded = false;
    if (!out) return kSomeFailed;  // the calculator says that its output took no more
  }
  if (!any) {
    Emit(dem.lines, Outcome{"", layerName + ": " + geo::kNoFeatureSelected}, run.mode, out, err);
    return kSomeFailed;
  }
  return allSucceeded ? kAllSucceeded : kSomeFailed;
}

}  // namespace quelvar
