#pragma once

#include <string>

namespace quelvar {

// English texts of the table import's newer problems and of its notices (TableNotice).

inline constexpr const char* kTableMapCoordinates =
    "X and Y are map coordinates, not distances along the channel: take the profile from a DEM with "
    "--from-dem, or add a distance column";
inline constexpr const char* kTableNoUnit =
    "The table does not name the distances' unit (a header such as \"distance (km)\"), so --to-unit "
    "cannot convert them";

inline std::string TableNotATable(const std::string& kind) { return "The file is not a table but " + kind; }

// A column named by its number from 1 and its header's name: 3 "累距(m)".
inline std::string ColumnText(std::size_t index, const std::string& name) {
  return std::to_string(index + 1) + (name.empty() ? "" : " \"" + name + "\"");
}

inline std::string TableTwoColumns(const char* what, const std::string& first, const std::string& second) {
  return std::string("Two columns could be the ") + what + ": " + first + " and " + second +
         ": choose with --columns DISTANCE,ELEVATION";
}

// A number with one mark, "1.000" or "1,181", read with the mark as the decimal mark and as grouping.
inline std::string TableTwoReadings(char mark, const std::string& asDecimal, const std::string& asGrouping) {
  const std::string quoted = std::string("\"") + mark + "\"";
  return "The number reads as " + asDecimal + " with " + quoted + " the decimal mark, or as " + asGrouping +
         " with " + quoted + " grouping digits: choose with --decimal point or --decimal comma";
}

// The grid's decimals: distances with 2, elevations with 3.
inline constexpr int kDistancePlaces = 2;
inline constexpr int kElevationPlaces = 3;

// The first of them is the notice's text.
inline std::string NearDecimalsTaken(const char* what, std::size_t count, const std::string& decimal) {
  return std::string("numbers: ") + std::to_string(count) + " " + what + (count == 1 ? " was" : "s were") +
         " binary float noise next to a decimal and taken as that decimal, the first as " + decimal;
}

inline std::string SameDistancesTaken(const std::string& first, const std::string& second) {
  return "distance: " + first + " and " + second + " hold the same distances in every row; " + second +
         " taken";
}

inline std::string BedChosen(const std::string& bed, const std::string& other) {
  return "elevation: the bed's column " + bed + " taken, not " + other;
}

}  // namespace quelvar
