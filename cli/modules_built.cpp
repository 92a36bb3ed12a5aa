/*
 * Answers from two flags fixed at compile time which requested option lacks its module. The parsed
 * options decide whether a module is needed; the raw arguments serve only to name the import
 * option given.
 */
#include "cli/modules_built.h"

#include <algorithm>

namespace quelvar {
namespace {

#ifdef QUELVAR_NO_REPORT_MODULE
constexpr bool kReportBuilt = false;
#else
constexpr bool kReportBuilt = true;
#endif
#ifdef QUELVAR_NO_GEO_MODULE
constexpr bool kGeoBuilt = false;
#else
constexpr bool kGeoBuilt = true;
#endif

// The first of `names` given among the options (before "--"), as "--name" or "--name=VALUE".
std::string FirstGiven(const std::vector<std::string>& args, std::initializer_list<const char*> names) {
  const auto end = std::find(args.begin(), args.end(), "--");
  for (auto arg = args.begin(); arg != end; ++arg) {
    for (const std::string name : names) {
      // The added "=" keeps --sheets from matching --sheet. The earliest argument wins, whatever
      // the order of `names`: --layer=a --sheet b gives --layer.
      if (*arg == name || arg->starts_with(name + "=")) return name;
    }
  }
  return "";
}

}  // namespace

std::string OptionNotBuilt(const Options& options, const std::vector<std::string>& args) {
  if (!kReportBuilt && options.mode == Mode::kReport) return "--report";
  if (kGeoBuilt) return "";
  if (options.fromDem) return options.fromDem->outlet ? "--from-outlet" : "--from-dem";
  if (options.mode == Mode::kImport && (options.allSheets || !options.sheet.empty()))
    return FirstGiven(args, {"--sheet", "--layer", "--all-sheets"});
  return "";
}

bool WorkbooksBuilt() { return kGeoBuilt; }

}  // namespace quelvar
