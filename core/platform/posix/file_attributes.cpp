// Copying a file's extended attributes and ACL onto the file that replaces it.
#include "core/platform/posix/file_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/file_errors.h"

namespace quelvar {
namespace {

// Errors that say this attribute cannot be given to the new file, rather than that the disk failed.
bool CannotCopy(int error) {
  return error == EPERM || error == EACCES || error == ENOTSUP || error == ERANGE || error == E2BIG ||
         error == EINVAL;
}

// Reads a list or a value whose size may change between asking and reading: asks again until it fits.
template <typename Read>
bool ReadSized(std::string& bytes, Read read) {
  for (;;) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0 : read(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

std::vector<std::string> NamesOf(int fd, const std::string& name) {
  std::string list;
  if (!ReadSized(list, [fd](char* buffer, std::size_t size) { return flistxattr(fd, buffer, size); })) {
    if (errno == ENOTSUP) return {};  // a file system without extended attributes
    ThrowFileError(errno, name);
  }
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = list.find('\0', at);
    names.push_back(list.substr(at, end - at));
    at = end == std::string::npos ? list.size() : end + 1;
  }
  return names;
}

}  // namespace

bool CopyExtendedAttributes(int from, int to, const std::string& name) {
  const std::vector<std::string> wanted = NamesOf(from, name);
  for (const std::string& attribute : NamesOf(to, name)) {
    if (std::find(wanted.begin(), wanted.end(), attribute) != wanted.end()) continue;
    if (fremovexattr(to, attribute.c_str()) != 0 && errno != ENODATA) {
      if (CannotCopy(errno)) return false;
      ThrowFileError(errno, name);
    }
  }
  for (const std::string& attribute : wanted) {
    std::string value;
    const auto read = [&](char* buffer, std::size_t size) {
      return fgetxattr(from, attribute.c_str(), buffer, size);
    };
    if (!ReadSized(value, read)) {
      if (errno == ENODATA) continue;  // removed since the listing
      if (CannotCopy(errno)) return false;
      ThrowFileError(errno, name);
    }
    if (fsetxattr(to, attribute.c_str(), value.data(), value.size(), 0) != 0) {
      if (CannotCopy(errno)) return false;
      ThrowFileError(errno, name);
    }
  }
  return true;
}

}  // namespace quelvar
