#pragma once

#include <sys/xattr.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quelvar::test {

// A POSIX ACL's entries as the kernel keeps them in system.posix_acl_access (or _default): a version,
// then tag, permission bits (4 read, 2 write, 1 execute) and user or group id, little-endian, sorted.
inline constexpr std::uint16_t kAclUserObject = 0x01;
inline constexpr std::uint16_t kAclUser = 0x02;
inline constexpr std::uint16_t kAclGroupObject = 0x04;
inline constexpr std::uint16_t kAclMask = 0x10;
inline constexpr std::uint16_t kAclOther = 0x20;
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id;  // for kAclUser only
};

inline bool SetAcl(const std::string& path, const char* attribute, const std::vector<AclEntry>& entries) {
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  for (const AclEntry& entry : entries) {
    put(entry.tag, 2);
    put(entry.permissions, 2);
    put(entry.tag == kAclUser ? entry.id : 0xFFFFFFFFu, 4);
  }
  return setxattr(path.c_str(), attribute, bytes.data(), bytes.size(), 0) == 0;
}

// Every extended attribute of the file (the ACL among them), by name.
using Attributes = std::map<std::string, std::string>;
inline Attributes AttributesOf(const std::string& path) {
  Attributes attributes;
  std::string names(65536, '\0');
  const ssize_t size = listxattr(path.c_str(), names.data(), names.size());
  for (std::size_t at = 0; size > 0 && at < static_cast<std::size_t>(size); at = names.find('\0', at) + 1) {
    const std::string name = names.c_str() + at;
    std::string value(65536, '\0');
    const ssize_t length = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    attributes[name] = value.substr(0, length < 0 ? 0 : static_cast<std::size_t>(length));
  }
  return attributes;
}

}  // namespace quelvar::test
