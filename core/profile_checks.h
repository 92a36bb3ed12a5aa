#pragma once

#include <optional>
#include <vector>

#include "core/cell_table.h"
#include "core/node_file.h"
#include "core/profile_store.h"

namespace quelvar {

// What in a loaded profile the computation would take other than its author probably meant. Each
// program words these in its own language (the calculator's summary, the window, the report).
enum class ProfileCheck {
  kDistancesNotIncreasing,    // rows: the grid rows whose distance is not above the one before
  kFirstDistanceNotZero,      // the method measures from distance 0
  kStartsAtHighestPoint,      // the method takes the first node as the outlet: listed from the source?
  kDistancesShownOtherwise,   // rows: distances with more decimals than the grid shows (a save rounds them)
  kElevationsShownOtherwise,  // rows: the same for elevations
  kOneNumberLines,            // rows: the file's lines (not grid rows) holding one number, whose
                              // node took its elevation from the next line
  kLooksLikeKilometres,       // metres chosen, but the profile is as short and steep as no channel is
  kLooksLikeMetres,           // kilometres chosen, but the profile is longer than any river
};

struct ProfileWarning {
  ProfileCheck check;
  std::vector<int> rows;  // grid rows (node i is row i + 1), for the checks that name rows
};

// The unit checks' bounds, L the last distance and the rise |H[n-1] - H[0]|. In metres, L under 50 m
// with a rise of more than half of it (500 per mille, 27 degrees): a profile in km read as metres (a
// 3.2 km reach rising 3.9 m is 1,211 per mille over 3.2 m), and steeper than a channel whose mean slope
// is worth computing. In kilometres, L over 7,000 km: longer than any river (the longest is about
// 6,650 km), so the distances are metres. Both are left alone short of that: a wrong unit there cannot
// be told from a real profile (a large river listed at whole kilometres looks like a survey in metres).
inline constexpr int kShortestMetres = 50;
inline constexpr int kLongestKilometres = 7000;

// The warnings of a loaded profile, in the order above: `texts` as the load reported the file's own
// number texts and their lines, `rows` the grid texts it made, `metres` the unit of the distances.
// CheckProfile is CheckProfileData's warnings, which hold for either unit, then CheckUnit's, for a
// caller whose unit may change after the load.
std::vector<ProfileWarning> CheckProfileData(const ProfileStore& store, const std::vector<NodeTexts>& texts,
                                             const CellTable& rows);
std::optional<ProfileCheck> CheckUnit(const ProfileStore& store, bool metres);
std::vector<ProfileWarning> CheckProfile(const ProfileStore& store, const std::vector<NodeTexts>& texts,
                                         const CellTable& rows, bool metres);

}  // namespace quelvar
