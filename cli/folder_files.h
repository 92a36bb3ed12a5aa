#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quelvar {

// The regular files directly in `folder` (symbolic links followed, sub-folders left out), as
// folder/name, sorted by name byte for byte, but those `leftOut` says are not for the run. Throws the
// file-system failure of an unreadable folder.
using LeftOut = std::function<bool(const std::string& file)>;
std::vector<std::string> FolderFiles(const std::string& folder, const LeftOut& leftOut = {});

}  // namespace quelvar
