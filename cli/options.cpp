#include "cli/options.h"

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

// The value of "--name VALUE" or "--name=VALUE"; `i` moves past a separate value.
std::string ValueOf(const std::vector<std::string>& args, std::size_t& i, const std::string& name) {
  if (args[i] == name) {
    if (++i == args.size()) throw ArgumentProblem(texts::NeedsValue(name));
    return args[i];
  }
  return args[i].substr(name.size() + 1);
}

bool IsOption(const std::string& arg, const std::string& name) {
  return arg == name || arg.starts_with(name + "=");
}

Separator SeparatorOf(const std::string& value) {
  if (value == "," || value == "comma") return Separator::kComma;
  if (value == ";" || value == "semicolon") return Separator::kSemicolon;
  if (value == "\t" || value == "\\t" || value == "tab") return Separator::kTab;
  if (value == " " || value == "blanks" || value == "blank" || value == "space") return Separator::kBlanks;
  throw ArgumentProblem(texts::UnknownSeparator(value));
}

// A,B: the distance column and the elevation column, each a position from 1 or a header's name.
TableColumns ColumnsOf(const std::string& value) {
  const std::size_t comma = value.find(',');
  if (comma == std::string::npos || comma == 0 || comma + 1 == value.size() ||
      value.find(',', comma + 1) != std::string::npos)
    throw ArgumentProblem(texts::BadColumns(value));
  return {value.substr(0, comma), value.substr(comma + 1)};
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool optionsEnd = false;
  bool importOptions = false;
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
    } else if (arg == "--import") {
      SetMode(options, Mode::kImport);
    } else if (arg == "--unit" || arg.starts_with("--unit=")) {
      SetUnit(options, args, i);
    } else if (IsOption(arg, "--out")) {
      options.out = ValueOf(args, i, "--out");
      if (options.out.empty()) throw ArgumentProblem(texts::NeedsValue("--out"));
      importOptions = true;
    } else if (IsOption(arg, "--columns")) {
      options.table.columns = ColumnsOf(ValueOf(args, i, "--columns"));
      importOptions = true;
    } else if (IsOption(arg, "--separator")) {
      options.table.separator = SeparatorOf(ValueOf(args, i, "--separator"));
      importOptions = true;
    } else if (arg == "--force" || arg == "--round") {
      (arg == "--force" ? options.force : options.round) = true;
      importOptions = true;
    } else {
      throw ArgumentProblem(texts::UnknownOption(arg));
    }
  }
  if (options.help) return options;
  if (options.files.empty())
    throw ArgumentProblem(options.mode == Mode::kImport ? texts::kNoTable : texts::kNoNodeFile);
  if (options.mode == Mode::kSheet && options.files.size() > 1)
    throw ArgumentProblem(texts::kSheetTakesOneFile);
  if (importOptions && options.mode != Mode::kImport) throw ArgumentProblem(texts::kImportOptions);
  if (!options.out.empty() && options.files.size() > 1) throw ArgumentProblem(texts::kOutTakesOneTable);
  return options;
}

}  // namespace quelvar
