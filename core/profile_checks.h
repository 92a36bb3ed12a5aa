#pragma once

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
};

struct ProfileWarning {
  ProfileCheck check;
  std::vector<int> rows;  // grid rows (node i is row i + 1), for the checks that name rows
};

// The warnings of a loaded profile, in the order above: `texts` as the load reported the file's own
// number texts, `rows` the grid texts it made.
std::vector<ProfileWarning> CheckProfile(const ProfileStore& store, const std::vector<NodeTexts>& texts,
                                         const CellTable& rows);

}  // namespace quelvar
