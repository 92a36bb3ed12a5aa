#include "cli/options.h"

#include <cmath>
#include <exception>
#include <string>

#include "cli/calculator_texts.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// The modes exclude each other, but a mode given twice is still one mode.
void SetMode(Options& options, Mode mode) {
  if (options.mode != Mode::kResults && options.mode != mode)
    throw ArgumentProblem(texts::kModesExcludeEachOther);
  options.mode = mode;
}

// --unit km|m, or --unit=km|m; `i` moves past a separate value.
void SetUnit(Options& options, const std::vector<std::string>& args, std::size_t& i) {
  std::string unit;
  if (args[i] == "--unit") {
    if (++i == args.size()) throw ArgumentProblem(texts::kUnitNeedsValue);
    unit = args[i];
  } else {
    unit = args[i].substr(std::string("--unit=").size());
  }
  if (unit != "km" && unit != "m") throw ArgumentProblem(texts::UnknownUnit(unit));
  options.metres = unit == "m";
}

// An option's value: "--name VALUE" or "--name=VALUE"; `i` moves past a separate value.
std::string ValueOf(const std::string& name, const std::vector<std::string>& args, std::size_t& i) {
  if (args[i] != name) return args[i].substr(name.size() + 1);
  if (++i == args.size()) throw ArgumentProblem(texts::NeedsValue(name));
  return args[i];
}

bool IsOption(const std::string& arg, const std::string& name) {
  return arg == name || arg.starts_with(name + "=");
}

// A positive, finite decimal number, nothing after it.
double Exaggeration(const std::string& text) {
  std::size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size() || !(value > 0) || !std::isfinite(value))
    throw ArgumentProblem(texts::BadExaggeration(text));
  return value;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool optionsEnd = false;
  bool reportOption = false;  // --title or --exaggeration given
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
      options.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--nodes") {
      SetMode(options, Mode::kNodes);
    } else if (arg == "--sheet") {
      SetMode(options, Mode::kSheet);
    } else if (arg == "--summary") {
      SetMode(options, Mode::kSummary);
    } else if (arg == "--unit" || arg.starts_with("--unit=")) {
      SetUnit(options, args, i);
    } else if (IsOption(arg, "--report")) {
      SetMode(options, Mode::kReport);
      options.reportFile = ValueOf("--report", args, i);
      if (options.reportFile.empty()) throw ArgumentProblem(texts::NeedsValue("--report"));
    } else if (IsOption(arg, "--title")) {
      options.reportTitle = ValueOf("--title", args, i);
      reportOption = true;
    } else if (IsOption(arg, "--exaggeration")) {
      options.exaggeration = Exaggeration(ValueOf("--exaggeration", args, i));
      reportOption = true;
    } else {
      throw ArgumentProblem(texts::UnknownOption(arg));
    }
  }
  if (options.help) return options;
  if (reportOption && options.mode != Mode::kReport) throw ArgumentProblem(texts::kNeedsReport);
  if (options.files.empty()) throw ArgumentProblem(texts::kNoNodeFile);
  if (options.mode == Mode::kSheet && options.files.size() > 1)
    throw ArgumentProblem(texts::kSheetTakesOneFile);
  return options;
}

}  // namespace quelvar
