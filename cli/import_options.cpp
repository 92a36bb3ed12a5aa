// The options that go with --import.
#include "cli/calculator_texts.h"
#include "cli/options.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// Each separator has a literal form and word forms. The two characters backslash and t also mean a
// tab, for a shell that passes them on unchanged. Matching is exact, so "Tab" or an empty value
// throws.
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
  // Exactly one comma with text on both sides passes: "2,5" gives columns "2" and "5", while "2",
  // ",5", "2," and "1,2,3" are refused. A header name that itself holds a comma therefore cannot
  // be given here.
  if (comma == std::string::npos || comma == 0 || comma + 1 == value.size() ||
      value.find(',', comma + 1) != std::string::npos)
    throw ArgumentProblem(texts::BadColumns(value));
  return {value.substr(0, comma), value.substr(comma + 1)};
}

}  // namespace

// Returns false with the options unchanged when the argument is none of these, so the caller can
// try it elsewhere. A known option with a bad value throws instead.
bool ParseImportOption(Options& options, const std::vector<std::string>& args, std::size_t& i) {
  const std::string& arg = args[i];
  // Accepts "--columns" and "--columns=2,5" but not "--columnsX". The switches --force and --round
  // are compared whole, so "--force=1" is not taken here.
  const auto is = [&arg](const std::string& name) { return arg == name || arg.starts_with(name + "="); };
  const auto value = [&](const std::string& name) {
    return OptionValue(args, i, name, texts::NeedsValue(name));
  };
  if (is("--columns")) {
    options.table.columns = ColumnsOf(value("--columns"));
  } else if (is("--separator")) {
    options.table.separator = SeparatorOf(value("--separator"));
  } else if (is("--decimal")) {
    const std::string mark = value("--decimal");
    if (mark != "point" && mark != "comma") throw ArgumentProblem(texts::UnknownDecimal(mark));
    options.table.decimal = mark == "point" ? DecimalMark::kPoint : DecimalMark::kComma;
  } else if (is("--to-unit")) {
    const std::string unit = value("--to-unit");
    if (unit != "m" && unit != "km") throw ArgumentProblem(texts::UnknownToUnit(unit));
    options.table.toUnit = unit == "m" ? DistanceUnit::kMetres : DistanceUnit::kKilometres;
  } else if (arg == "--force") {
    options.force = true;
  } else if (arg == "--round") {
    options.round = true;
  } else {
    return false;
  }
  return true;
}

// --sheet and --layer fill the same field, and a second choice is refused whichever spelling it
// uses: "--sheet=A --layer=B" throws at --layer. Only a repeated --all-sheets passes.
bool ParseWorkbookOption(Options& options, const std::vector<std::string>& args, std::size_t& i) {
  const std::string& arg = args[i];
  if (arg == "--all-sheets") {
    if (!options.sheet.empty()) throw ArgumentProblem(texts::kSheetOrAll);
    options.allSheets = true;
    return true;
  }
  for (const char* name : {"--sheet", "--layer"}) {
    if (arg != name && !arg.starts_with(std::string(name) + "=")) continue;
    if (!options.sheet.empty() || options.allSheets) throw ArgumentProblem(texts::kSheetOrAll);
    options.sheet = OptionValue(args, i, name, texts::NeedsValue(name));
    // An empty sheet name stands for "none chosen" in the checks above, so "--sheet=" must not be
    // let through as a choice.
    if (options.sheet.empty()) throw ArgumentProblem(texts::NeedsValue(name));
    return true;
  }
  return false;
}

// Looks at combinations, whatever order the options came in, so it has to run once the mode and
// all options are set.
void CheckImportOptions(const Options& options, bool given) {
  if (given && options.mode != Mode::kImport) throw ArgumentProblem(texts::kImportOptions);
  if (options.allSheets && !options.out.empty()) throw ArgumentProblem(texts::kAllSheetsBeside);
}

}  // namespace quelvar
