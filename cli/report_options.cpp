// The options that go with --report.
#include <charconv>
#include <cmath>

#include "cli/calculator_texts.h"
#include "cli/options.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// A decimal number within the exaggerations a profile's picture can be drawn at, nothing before or
// after it: beyond them the picture is a line or a wall, and its axis a run of digits.
double Exaggeration(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value) || value < texts::kLeastExaggeration ||
      value > texts::kGreatestExaggeration)
    throw ArgumentProblem(texts::BadExaggeration(text));
  return value;
}

// The title block's fields, each an option of its own.
std::string* Field(ReportFields& fields, const std::string& arg) {
  const std::pair<const char*, std::string*> named[] = {
      {"--project", &fields.project}, {"--stage", &fields.stage},     {"--number", &fields.number},
      {"--river", &fields.river},     {"--section", &fields.section}, {"--datum", &fields.datum},
      {"--source", &fields.source},
  };
  for (const auto& [name, field] : named) {
    if (arg == name || arg.starts_with(std::string(name) + "=")) return field;
  }
  return nullptr;
}

}  // namespace

bool ParseReportOption(Options& options, const std::vector<std::string>& args, std::size_t& i) {
  const std::string& arg = args[i];
  const auto is = [&arg](const std::string& name) { return arg == name || arg.starts_with(name + "="); };
  const auto value = [&](const std::string& name) {
    return OptionValue(args, i, name, texts::NeedsValue(name));
  };
  if (is("--title")) {
    options.reportTitle = value("--title");
  } else if (is("--exaggeration")) {
    options.exaggeration = Exaggeration(value("--exaggeration"));
  } else if (std::string* field = Field(options.reportFields, arg)) {
    *field = value(arg.substr(0, arg.find('=')));
  } else {
    return false;
  }
  options.reportOptions = true;
  return true;
}

void CheckReportOptions(const Options& options) {
  if (options.reportOptions && options.mode != Mode::kReport) throw ArgumentProblem(texts::kNeedsReport);
}

}  // namespace quelvar
