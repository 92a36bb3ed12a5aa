#pragma once

#include <string>

#include "core/platform/posix/file_descriptor.h"

namespace quelvar {

// Where a file is written: its folder, open, so that every later step names the same folder, and its
// name in it.
struct FilePlace {
  Descriptor folder;
  bool syncable = false;  // the folder is open for reading, so fsync can be asked of it
  std::string base;       // the file's name in the folder
  std::string path;       // the folder's path and that name, for the copies named in messages

  // Puts the folder's entries on the disk (a rename in it); false with errno set when that fails.
  bool Sync() const;
};

// The place of `path` itself: a link there is the file. Failures name `name`, the name the user gave.
FilePlace PlaceOf(const std::string& path, const std::string& name);

// The place `name` stands for: symbolic links followed as the kernel's open() follows them, so the link
// stays and its target is written (also a missing target, which is created). Like the kernel
// (fs.protected_symlinks), a link in a sticky folder that anyone may write is followed only when it
// belongs to this user or to the folder's owner: another user cannot send the save elsewhere.
FilePlace FollowedPlace(const std::string& name);

}  // namespace quelvar
