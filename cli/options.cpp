/*
 * Turns the argument list into Options in two stages: one pass takes the arguments in order, then
 * checks look at combinations, since options may come in any order. OptionValue reads a value in
 * either spelling and advances the caller's index past a separate one. Arguments not handled here
 * are offered to the import, DEM and report parsers in turn, until one accepts. A bad argument
 * found here is thrown as ArgumentProblem.
 */
#include "cli/options.h"

#include <algorithm>

#include <optional>

#include "cli/calculator_texts.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// The modes exclude each other, but a mode given twice is still one mode.
void SetMode(Options& options, Mode mode) {
  // kResults counts as no mode chosen yet, so the first mode option passes.
  if (options.mode != Mode::kResults && options.mode != mode)
    throw ArgumentProblem(texts::kModesExcludeEachOther);
  options.mode = mode;
}

// --unit km|m, or --unit=km|m; `i` moves past a separate value.
void SetUnit(Options& options, const std::vector<std::string>& args, std::size_t& i) {
  const std::string unit = OptionValue(args, i, "--unit", texts::kUnitNeedsValue);
  if (unit != "km" && unit != "m") throw ArgumentProblem(texts::UnknownUnit(unit));
  options.metres = unit == "m";
}

// --jobs N, or --jobs=N: a whole number from 1 to kMaxJobs; `i` moves past a separate value.
void SetJobs(Options& options, const std::vector<std::string>& args, std::size_t& i) {
  const std::string jobs = OptionValue(args, i, "--jobs", texts::kJobsNeedsValue);
  unsigned long long n = 0;
  for (const char c : jobs) {
    // The limit is tested before each multiplication, so n stops growing soon after passing
    // kMaxJobs and a long run of digits cannot wrap round to a valid number.
    if (c < '0' || c > '9' || n > texts::kMaxJobs) throw ArgumentProblem(texts::BadJobs(jobs));
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  // Catches --jobs= and 0, and a number whose last digit took it past the limit, which the loop
  // tests only before a further digit.
  if (jobs.empty() || n < 1 || n > texts::kMaxJobs) throw ArgumentProblem(texts::BadJobs(jobs));
  options.jobs = static_cast<unsigned>(n);
}

}  // namespace

std::string OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                        const std::string& missing) {
  // Callers must have matched the name or name= already: --unit=km loses its first 7 characters
  // and gives km, while --unit= gives an empty value without the `missing` message.
  if (args[i] != name) return args[i].substr(name.size() + 1);
  if (++i == args.size()) throw ArgumentProblem(missing);
  return args[i];
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  options.files.reserve(args.size());
  bool optionsEnd = false, unitGiven = false, importGiven = false;
  std::optional<std::string> out;  // the node file of --import or the folder of --from-dem
  const auto end = std::find(args.begin(), args.end(), "--");
  // Looked up ahead of the pass so that ParseWorkbookOption gets each option before the --sheet
  // mode does, even where --import comes later.
  const bool importing = std::find(args.begin(), end, "--import") != end;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
      options.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (importing && ParseWorkbookOption(options, args, i)) {
      importGiven = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--nodes") {
      SetMode(options, Mode::kNodes);
    } else if (arg == "--sheet") {
      SetMode(options, Mode::kSheet);
    } else if (arg == "--summary") {
      SetMode(options, Mode::kSummary);
    } else if (arg == "--import") {
      SetMode(options, Mode::kImport);
    } else if (arg == "--report" || arg.starts_with("--report=")) {
      SetMode(options, Mode::kReport);
      options.reportFile = OptionValue(args, i, "--report", texts::NeedsValue("--report"));
      if (options.reportFile.empty()) throw ArgumentProblem(texts::NeedsValue("--report"));
    } else if (arg == "--unit" || arg.starts_with("--unit=")) {
      SetUnit(options, args, i);
      unitGiven = options.unitGiven = true;
    } else if (arg == "--jobs" || arg.starts_with("--jobs=")) {
      SetJobs(options, args, i);
    } else if (arg == "--out" || arg.starts_with("--out=")) {
      out = OptionValue(args, i, "--out", texts::NeedsValue("--out"));
      if (out->empty()) throw ArgumentProblem(texts::NeedsValue("--out"));
    } else if (arg == "--force") {
      options.force = true;
    } else if (ParseImportOption(options, args, i)) {
      importGiven = true;
    } else if (!ParseDemOption(options, args, i) && !ParseReportOption(options, args, i)) {
      throw ArgumentProblem(texts::UnknownOption(arg));
    }
  }
  // Help skips the combination checks, but an argument refused during the pass has already thrown.
  if (options.help) return options;
  // --out waits until here because --from-dem, which makes it a folder, may follow it.
  if (out && options.fromDem) options.fromDem->folder = *out;
  if (out && !options.fromDem && options.mode != Mode::kImport) throw ArgumentProblem(texts::kOutNeedsMode);
  if (out && !options.fromDem) options.out = *out;
  CheckImportOptions(options, importGiven);
  if (options.force && options.mode != Mode::kImport && options.mode != Mode::kReport)
    throw ArgumentProblem(texts::kForceNeedsMode);
  CheckReportOptions(options);
  // A DEM run leaves before the checks below, so it needs no node file among the arguments.
  if (options.fromDem) {
    CheckDemOptions(options, unitGiven);
    return options;
  }
  if (options.files.empty())
    throw ArgumentProblem(options.mode == Mode::kImport ? texts::kNoTable : texts::kNoNodeFile);
  if (options.mode == Mode::kSheet && options.files.size() > 1)
    throw ArgumentProblem(texts::kSheetTakesOneFile);
  if (!options.out.empty() && options.files.size() > 1) throw ArgumentProblem(texts::kOutTakesOneTable);
  return options;
}

}  // namespace quelvar
