#pragma once

#include <string>

namespace quelvar {

// Puts `content` in the place of the file `name` (symbolic links followed), or creates it, so that a
// failure at any step leaves the old file byte for byte as it was and nothing else behind; the
// failure is thrown with the file's message. Only a regular file is ever replaced ("File access
// denied" for anything else). The new content goes to a temporary file in the same folder, reaches
// the disk, and is renamed over the old one with its owner, group and mode. Where a rename cannot
// keep the file what it is (an owner or group this user cannot give, more than one link, a folder
// this user cannot write) the file is written in place instead: its old contents are kept in
// memory and, where the folder allows, in a temporary copy, and written back if the write fails.
void ReplaceFileContent(const std::string& name, const std::string& content);

}  // namespace quelvar
