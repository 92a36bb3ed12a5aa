#pragma once

#include <cstdint>

#include "core/profile_store.h"

namespace quelvar {

// The program-wide state, zero at start: the profile last loaded, the counter of grid rows in use,
// whether the grid was edited since the last load or save, and the cell editor's overwrite mode.
extern ProfileStore Profile;
extern std::int32_t& NodeCount;  // Profile.NodeCount
extern bool Modified;
extern bool Overwrite;

// Back to the start state; a new window in a test begins where the program begins.
void ResetProgramState();

}  // namespace quelvar
