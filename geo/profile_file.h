#pragma once

#include <string>

#include "core/cell_table.h"
#include "core/file_stem.h"
#include "geo/dem_profile.h"

namespace quelvar::geo {

using quelvar::FileStem;  // a river's name from the layer made into a node file's stem

// The texts the grid shows for node i in row i + 1: column 1 the distance (2 decimals, in the
// profile's unit), column 2 the elevation (3 decimals), exactly as a load of the written file
// shows them. Returns the number of rows.
int FillProfileRows(const DemProfile& profile, CellTable& rows);

// The bytes of the profile's node file, as the node file's own writer makes them (NodeFileText).
std::string ProfileFileText(const DemProfile& profile);

}  // namespace quelvar::geo
