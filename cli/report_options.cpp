// The options that go with --report.
#include <charconv>
#include <cmath>

#include "cli/calculator_texts.h"
#include "cli/options.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// A positive, finite decimal number, nothing before or after it.
double Exaggeration(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value) || value <= 0)
    throw ArgumentProblem(texts::BadExaggeration(text));
  return value;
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
