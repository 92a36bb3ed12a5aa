// --from-dem and the options that go with it.
#include <charconv>
#include <cmath>

#include "cli/calculator_texts.h"
#include "cli/options.h"
#include "cli/outlet_texts.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// Takes the whole text as one number or gives nothing. from_chars skips no blanks and accepts no
// plus sign, and comparing stop with end turns away leftovers: "10" gives 10, while "10m", " 10"
// and "" give nothing.
template <class Number>
std::optional<Number> NumberIn(const std::string& text) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

long long FeatureId(const std::string& text) {
  const std::optional<long long> fid = NumberIn<long long>(text);
  if (!fid) throw ArgumentProblem(texts::BadFeatureId(text));
  return *fid;
}

double Step(const std::string& text) {
  const std::optional<double> metres = NumberIn<double>(text);
  // from_chars also reads "inf" and "nan" as doubles, so finiteness needs its own test: a NaN
  // would pass the comparison with 0.
  if (!metres || !std::isfinite(*metres) || *metres <= 0) throw ArgumentProblem(texts::BadStep(text));
  return *metres;
}

}  // namespace

bool ParseDemOption(Options& options, const std::vector<std::string>& args, std::size_t& i) {
  if (ParseOutletOption(options, args, i)) return true;
  const std::string& arg = args[i];
  // Matches "--step" and "--step=10" but not "--steps". The flags without a value compare arg
  // directly, so "--overwrite=1" ends in return false.
  const auto is = [&arg](const std::string& name) { return arg == name || arg.starts_with(name + "="); };
  const auto value = [&](const std::string& name) {
    return OptionValue(args, i, name, texts::NeedsValue(name));
  };
  // The first of these options creates fromDem and the later ones fill the same object. An option
  // given without a DEM creates it too: "--step 10" alone leaves dem empty, which CheckDemOptions
  // then refuses.
  const auto dem = [&options]() -> DemOptions& {
    return options.fromDem ? *options.fromDem : options.fromDem.emplace();
  };
  if (is("--from-dem")) {
    if (dem().outlet && dem().outlet->command) throw ArgumentProblem(texts::kFromDemOrFromOutlet);
    dem().dem = value("--from-dem");
  } else if (is("--line")) {
    dem().lines = value("--line");
  } else if (is("--layer")) {
    dem().layer = value("--layer");
  } else if (is("--where")) {
    dem().where = value("--where");
  } else if (is("--feature")) {
    dem().feature = FeatureId(value("--feature"));
  } else if (is("--name")) {
    dem().nameField = value("--name");
  } else if (is("--step")) {
    dem().step = Step(value("--step"));
  } else if (arg == "--keep-direction") {
    dem().keepDirection = true;
  } else if (arg == "--overwrite") {
    dem().overwrite = true;
  } else {
    return false;
  }
  return true;
}

// Needs fromDem to be set, since it is dereferenced at once. As dem is a reference, the tests
// after CheckOutletOptions see any change that call makes to the options.
void CheckDemOptions(Options& options, bool unitGiven) {
  const DemOptions& dem = *options.fromDem;
  if (dem.outlet) CheckOutletOptions(options);
  if (dem.dem.empty()) throw ArgumentProblem(texts::kDemOptionsNeedFromDem);
  if (dem.lines.empty() && !dem.outlet) throw ArgumentProblem(texts::kFromDemNeedsLine);
  if (!dem.where.empty() && dem.feature) throw ArgumentProblem(texts::kWhereOrFeature);
  if (options.mode == Mode::kNodes || options.mode == Mode::kSheet || options.mode == Mode::kReport ||
      options.mode == Mode::kImport)
    throw ArgumentProblem(dem.outlet ? texts::kFromOutletModes : texts::kFromDemModes);
  if (!options.files.empty()) throw ArgumentProblem(texts::FromDemTakesNoFiles(options.files.front()));
  if (dem.folder.empty()) throw ArgumentProblem(texts::NeedsValue("--out"));
  // Profiles from a DEM hold their distances to 0.01 m; to 0.01 km, nodes finer than 10 m would merge.
  if (!unitGiven) options.metres = true;
}

}  // namespace quelvar
