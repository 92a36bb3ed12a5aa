// --from-outlet and the options only it takes.
#include <charconv>
#include <cmath>

#include "cli/calculator_texts.h"
#include "cli/options.h"
#include "cli/outlet_texts.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// Finite numbers separated by commas, exactly `count` of them; nothing for any other text (a decimal
// comma would make more of them, so "12,5,40,3" is not taken as two).
template <std::size_t count>
std::optional<std::array<double, count>> Numbers(const std::string& text) {
  std::array<double, count> numbers{};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < count; ++i) {
    // from_chars takes no leading blank or plus sign and ignores the locale, so "12, 5" fails at
    // the blank. It does read "inf" and "nan", which is why isfinite is asked as well.
    const auto [stop, error] = std::from_chars(at, end, numbers[i]);
    if (error != std::errc() || !std::isfinite(numbers[i])) return std::nullopt;
    at = stop;
    if (i + 1 < count) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
  }
  // Text left over refuses the whole value: with two numbers wanted, "12,5,40,3" stops at the
  // comma after 5 and gives nothing.
  if (at != end) return std::nullopt;
  return numbers;
}

}  // namespace

bool ParseOutletOption(Options& options, const std::vector<std::string>& args, std::size_t& i) {
  const std::string& arg = args[i];
  // The "=" keeps names that begin alike apart: "--outlets=P" is not taken for "--outlet".
  const auto is = [&arg](const std::string& name) { return arg == name || arg.starts_with(name + "="); };
  const auto value = [&](const std::string& name) {
    return OptionValue(args, i, name, texts::NeedsValue(name));
  };
  if (!is("--from-outlet") && !is("--outlet") && !is("--outlets") && !is("--crs") && !is("--snap") &&
      arg != "--filled" && !is("--extent"))
    return false;
  // Reached only for an option of this family, so any other argument leaves fromDem unset.
  DemOptions& dem = options.fromDem ? *options.fromDem : options.fromDem.emplace();
  // Made by whichever option comes first, so --outlet may stand before --from-outlet;
  // CheckOutletOptions later refuses a set that never got the command.
  const auto outlet = [&dem]() -> OutletOptions& { return dem.outlet ? *dem.outlet : dem.outlet.emplace(); };
  if (is("--from-outlet")) {
    // A DEM already named without `command` did not come from --from-outlet. Giving --from-outlet
    // twice passes, and the later DEM replaces the earlier.
    if (!dem.dem.empty() && !(dem.outlet && dem.outlet->command))
      throw ArgumentProblem(texts::kFromDemOrFromOutlet);
    dem.dem = value("--from-outlet");
    if (dem.dem.empty()) throw ArgumentProblem(texts::NeedsValue("--from-outlet"));
    outlet().command = true;
  } else if (is("--outlet")) {
    const std::string text = value("--outlet");
    const auto point = Numbers<2>(text);
    if (!point) throw ArgumentProblem(texts::BadOutlet(text));
    outlet().outlet = *point;
  } else if (is("--outlets")) {
    outlet().points = value("--outlets");
    if (outlet().points.empty()) throw ArgumentProblem(texts::NeedsValue("--outlets"));
  } else if (is("--crs")) {
    outlet().crs = value("--crs");
    if (outlet().crs.empty()) throw ArgumentProblem(texts::NeedsValue("--crs"));
  } else if (is("--snap")) {
    const std::string text = value("--snap");
    const auto metres = Numbers<1>(text);
    // Zero passes and is kept as a set value, distinct from the option not being given.
    if (!metres || (*metres)[0] < 0) throw ArgumentProblem(texts::BadSnap(text));
    outlet().snap = (*metres)[0];
  } else if (arg == "--filled") {
    outlet().filled = true;
  } else {
    const std::string text = value("--extent");
    const auto extent = Numbers<4>(text);
    // The order is XMIN, YMIN, XMAX, YMAX, and equal bounds are refused too: "0,5,10,5" fails
    // because 5 >= 5.
    if (!extent || (*extent)[0] >= (*extent)[2] || (*extent)[1] >= (*extent)[3])
      throw ArgumentProblem(texts::BadExtent(text));
    outlet().extent = *extent;
  }
  return true;
}

// Both fromDem and its outlet must be set before the call, as they are dereferenced unchecked. The
// missing command is tested first, so that a stray --crs is told about --from-outlet rather than
// about --outlet.
void CheckOutletOptions(const Options& options) {
  const DemOptions& dem = *options.fromDem;
  const OutletOptions& outlet = *dem.outlet;
  if (!outlet.command) throw ArgumentProblem(texts::kOutletOptionsNeedFromOutlet);
  if (!dem.lines.empty() || dem.feature || dem.keepDirection)
    throw ArgumentProblem(texts::kLineOptionsGoWithFromDem);
  // This test and the next together leave exactly one source of outlets, which the two tests after
  // them rely on.
  if (!outlet.outlet && outlet.points.empty()) throw ArgumentProblem(texts::kFromOutletNeedsOutlet);
  if (outlet.outlet && !outlet.points.empty()) throw ArgumentProblem(texts::kOutletOrOutlets);
  if (!outlet.crs.empty() && !outlet.outlet) throw ArgumentProblem(texts::kCrsGoesWithOutlet);
  // These three act on a layer, and a single X,Y has none.
  if (outlet.outlet && (!dem.layer.empty() || !dem.where.empty() || !dem.nameField.empty()))
    throw ArgumentProblem(texts::kLayerOptionsGoWithOutlets);
}

}  // namespace quelvar
