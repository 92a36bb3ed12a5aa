/*
 * Holds the wording for arguments refused around --from-outlet. The fixed messages tell which
 * options exclude or need one another, while the functions build a message around a value that
 * could not be used, quoting it as it was typed. The option parser and its later check throw these
 * texts as ArgumentProblem, so a changed rule there needs its sentence changed here.
 */
#pragma once

#include <string>

// The calculator's argument problems of --from-outlet, printed as the others are (calculator_texts.h).
namespace quelvar::calculator_texts {

inline constexpr const char* kFromDemOrFromOutlet = "--from-dem and --from-outlet exclude each other";
// The list matches the options ParseOutletOption accepts besides --from-outlet itself; one added
// there belongs here too.
inline constexpr const char* kOutletOptionsNeedFromOutlet =
    "--outlet, --outlets, --crs, --snap, --filled and --extent go with --from-outlet DEM";
inline constexpr const char* kFromOutletNeedsOutlet = "--from-outlet needs --outlet X,Y or --outlets POINTS";
inline constexpr const char* kOutletOrOutlets = "--outlet and --outlets exclude each other";
inline constexpr const char* kCrsGoesWithOutlet =
    "--crs goes with --outlet X,Y (the layer of --outlets carries its own coordinate system)";
inline constexpr const char* kLayerOptionsGoWithOutlets =
    "--layer, --where and --name go with --outlets POINTS";
inline constexpr const char* kLineOptionsGoWithFromDem =
    "--line, --feature and --keep-direction go with --from-dem, not --from-outlet";
inline constexpr const char* kFromOutletModes =
    "--from-outlet gives results or a --summary, not --nodes, --sheet, --report or --import";
inline std::string BadOutlet(const std::string& text) {
  return "--outlet needs X,Y: two numbers with decimal points, separated by a comma, not '" + text + "'";
}
// Covers both a value that is not four numbers and one whose bounds are out of order, so the text
// states both conditions.
inline std::string BadExtent(const std::string& text) {
  return "--extent needs XMIN,YMIN,XMAX,YMAX: four numbers with decimal points, separated by commas, the "
         "minimum of each below its maximum, not '" +
         text + "'";
}
inline std::string BadSnap(const std::string& text) {
  return "--snap needs a distance in metres, 0 or more (0 leaves the outlet where it is), not '" + text + "'";
}

}  // namespace quelvar::calculator_texts
