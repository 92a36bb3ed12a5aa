#include "geo/dem_profile.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "core/profile_store.h"
#include "geo/cell_walk.h"
#include "geo/geo_texts.h"
#include "geo/line_walk.h"

namespace quelvar::geo {
namespace {

// Bisection steps between a good and a bad point: far below a millimetre on any line on Earth.
constexpr int kLocateSteps = 60;
// A step rounded by more than this part of itself to the file's 0.01 unit is said in a notice.
constexpr double kNoticedRounding = 0.001;

// Where the line first (from its first point) runs outside the DEM or over cells without data,
// as a Failure, if it does at one of the probed distances or enters a cell without data at
// `noDataEntry`, whichever comes first. Between the last good probe and the first bad one the place
// is found by bisection.
void CheckProbes(DemRaster& dem, LineWalk& walk, std::vector<std::pair<double, SampleStatus>> probes,
                 std::optional<double> noDataEntry) {
  std::sort(probes.begin(), probes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto bad = std::find_if(probes.begin(), probes.end(),
                                [](const auto& probe) { return probe.second != SampleStatus::kValue; });
  if (noDataEntry && (bad == probes.end() || *noDataEntry < bad->first))
    throw Failure(CrossesNoData(*noDataEntry, walk.At(*noDataEntry)));
  if (bad == probes.end()) return;
  double good = bad == probes.begin() ? -1 : std::prev(bad)->first;
  double worst = bad->first;
  if (good >= 0) {
    for (int i = 0; i < kLocateSteps && worst - good > 0; ++i) {
      const double middle = good + (worst - good) / 2;
      if (middle <= good || middle >= worst) break;
      if (dem.At(walk.At(middle)).status == SampleStatus::kValue) {
        good = middle;
      } else {
        worst = middle;
      }
    }
  }
  const Point at = walk.At(worst);
  const bool outside = dem.At(at).status == SampleStatus::kOutside;
  throw Failure(outside ? RunsOutsideDem(worst, at) : CrossesNoData(worst, at));
}

// The step in the file's hundredths: the one asked for, rounded, or larger where the line would need
// more than 1001 nodes; either change is a notice. A step beyond the line's length is the length.
long long StepHundredths(double asked, long long lengthHundredths, double resolution, bool metres,
                         double length, std::vector<std::string>& notices) {
  if (asked >= length) return lengthHundredths;
  const long long fewest = (lengthHundredths + kProfileCapacity - 2) / (kProfileCapacity - 1);
  const long long rounded = std::max(1LL, std::llround(asked / resolution));
  if (rounded < fewest) {
    notices.push_back(StepGrown(asked, static_cast<double>(fewest) * resolution, length));
    return fewest;
  }
  if (std::abs(static_cast<double>(rounded) * resolution - asked) > kNoticedRounding * asked)
    notices.push_back(StepRounded(asked, static_cast<double>(rounded) * resolution, metres));
  return rounded;
}

}  // namespace

double CellSizeMetres(const DemRaster& dem, const LineMeasure& measure, Point near) {
  const auto& gt = dem.GeoTransform();
  const double across = measure.Distance(near, {near.x + gt[1], near.y + gt[4]});
  const double down = measure.Distance(near, {near.x + gt[2], near.y + gt[5]});
  return std::min(across, down);
}

DemProfile SampleProfile(DemRaster& dem, const LineMeasure& measure, const std::vector<Point>& line,
                         const ProfileOptions& options) {
  LineWalk walk(measure, line);
  DemProfile profile;
  profile.metres = options.metres;
  profile.length = walk.Length();
  const double resolution = options.metres ? 0.01 : 10.0;  // metres in the file's 0.01 unit
  const long long lengthHundredths = std::llround(profile.length / resolution);
  if (lengthHundredths < 1) throw Failure(LineTooShort(profile.length, options.metres));

  const Elevation first = dem.At(line.front()), last = dem.At(line.back());
  profile.reversed = !options.keepDirection && first.status == SampleStatus::kValue &&
                     last.status == SampleStatus::kValue && last.value < first.value;

  const double asked =
      options.step.value_or(CellSizeMetres(dem, measure, profile.reversed ? line.back() : line.front()));
  const long long stepHundredths =
      StepHundredths(asked, lengthHundredths, resolution, options.metres, profile.length, profile.notices);
  profile.step = static_cast<double>(stepHundredths) * resolution;

  // Distances from the outlet; the walk measures from the line's first point.
  const auto along = [&](double fromOutlet) {
    return profile.reversed ? profile.length - fromOutlet : fromOutlet;
  };
  std::vector<std::pair<double, SampleStatus>> probes;
  const auto sample = [&](double distance, long long hundredths) {
    const double s =
        hundredths == lengthHundredths ? (profile.reversed ? 0 : profile.length) : along(distance);
    const Point at = walk.At(s);
    const Elevation elevation = dem.At(at);
    probes.emplace_back(s, elevation.status);
    profile.nodes.push_back({distance, hundredths, elevation.value, at});
  };
  for (long long k = 0; k * stepHundredths < lengthHundredths; ++k)
    sample(static_cast<double>(k * stepHundredths) * resolution, k * stepHundredths);
  sample(profile.length, lengthHundredths);

  // The vertices between the samples too: a bend may leave the DEM where no sample falls.
  for (std::size_t i = 1; i + 1 < line.size(); ++i)
    probes.emplace_back(walk.VertexDistance(i), dem.At(line[i]).status);
  CheckProbes(dem, walk, std::move(probes), FirstNoDataEntry(dem, measure, line));
  return profile;
}

}  // namespace quelvar::geo
