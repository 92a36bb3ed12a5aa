/*
 * Defines the shared program state; resetting assigns into Profile, so the NodeCount reference
 * stays valid.
 */
#include "ui/program_state.h"

namespace quelvar {

ProfileStore Profile;
std::int32_t& NodeCount = Profile.NodeCount;
bool Modified = false;
bool Overwrite = false;

void ResetProgramState() {
  Profile = ProfileStore();
  Modified = false;
  Overwrite = false;
}

}  // namespace quelvar
