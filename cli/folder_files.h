#pragma once

#include <string>
#include <vector>

namespace quelvar {

// The regular files directly in `folder` (symbolic links followed, sub-folders left out), as
// folder/name, sorted by name byte for byte. Throws the file-system failure of an unreadable folder.
std::vector<std::string> FolderFiles(const std::string& folder);

}  // namespace quelvar
