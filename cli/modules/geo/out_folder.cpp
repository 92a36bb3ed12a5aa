/*
 * Makes the output folder on construction, remembers which folders on its path were missing, and
 * on destruction removes those still empty. A separate check refuses node file paths taken by
 * something other than a regular file.
 */
#include "cli/modules/geo/out_folder.h"

#include "core/failure.h"
#include "core/file_errors.h"
#include "geo/geo_texts.h"

namespace quelvar {

namespace fs = std::filesystem;

OutFolder::OutFolder(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) throw Failure(geo::kOutIsNotAFolder);
    return;
  }
  // Must run before the folders are made, while the missing ones can still be told apart. The
  // deepest comes first: for "a/b/c" with only "a" there, it records "a/b/c", then "a/b".
  for (fs::path missing = fs::path(path).lexically_normal();
       !missing.empty() && missing != missing.root_path(); missing = missing.parent_path()) {
    if (fs::exists(fs::symlink_status(missing, error))) break;
    made_.push_back(missing);
    if (missing.parent_path() == missing) break;
  }
  fs::create_directories(path, error);
  if (error) {
    if (error == std::errc::not_a_directory || error == std::errc::file_exists)
      throw Failure(geo::kOutBehindAFile);  // a file on the way: "a/file/b"
    throw Failure(std::string(geo::kOutCannotBeMade) + ": " +
                  MessageAndReason(FileFailure(error.value(), path)));
  }
}

OutFolder::~OutFolder() {
  for (const fs::path& folder : made_) {
    std::error_code error;  // a folder holding anything stays: only empty ones are removed
    // Once one folder stays, its parents are not empty either, so the loop can stop.
    if (!fs::remove(folder, error)) break;
  }
}

void CheckNodeFilePlace(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status) || fs::is_regular_file(status)) return;
  throw Failure(geo::NodeFileNotAFile(path, fs::is_directory(status)));
}

}  // namespace quelvar
