#pragma once

#include <string>

namespace quelvar {

// Puts `content` in the place of the file `name` (symbolic links followed as the kernel follows them:
// file_place.h), or creates it. A failure before the new content is in place leaves the old file byte
// for byte as it was and nothing else behind, with one exception below (a write in place whose old
// bytes cannot be put back); the failure is thrown with the file's message and the system's reason
// (Failure::Reason()). Only a regular file is ever replaced ("File access denied" for anything else).
// The new content goes to a temporary file in the same folder, reaches the disk, and is renamed over
// the old one with its owner, group, mode, extended attributes and ACL. A file made at the name while
// the save runs is replaced as such, never as a new file. Where a rename cannot keep the file what it
// is (an owner, group or attribute this user cannot give, more than one link, a folder this user
// cannot write) the file is written in place instead: its old contents are kept in memory and, where
// the folder allows, in a temporary copy, and written back if the write fails. Where even that fails
// (OldContentsNotWrittenBack) the file may hold part of the new content or none, and the copy, if one
// was made, stays and is named in the message: the old bytes are only there, or lost without one.
// Two failures come after the new content is in place: the folder's entries failing to reach the disk
// (the file's message: the save is not durable), and the copy of a write in place failing to be
// removed (OldCopyNotRemoved, naming the copy).
void ReplaceFileContent(const std::string& name, const std::string& content);

// Creates the new file `name` with `content`, whole or not at all, as ReplaceFileContent writes a file:
// false, having written nothing there, when anything has the name already (a file, a folder, a link,
// also one made after any earlier look: the rename into place never replaces). A link at the name is
// never followed. Other failures are thrown as ReplaceFileContent's are. The rename is renameat2's
// RENAME_NOREPLACE, or a hard link where the file system lacks it; where it has neither, the file is
// made under its own name (O_EXCL), and removed again if writing it fails.
bool CreateFileContent(const std::string& name, const std::string& content);

}  // namespace quelvar
