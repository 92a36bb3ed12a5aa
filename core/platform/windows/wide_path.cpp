/*
 * Converts text between UTF-8 and UTF-16 for the wide Windows functions and gives long paths a
 * form those functions accept. Each conversion calls the system twice, first for the length and
 * then for the text itself. WidePath converts first, passes short or already prefixed names
 * through, and makes the rest absolute before it prefixes them.
 */
#include "core/platform/windows/wide_path.h"

#include <windows.h>

#include <algorithm>

namespace quelvar {
namespace {

constexpr std::size_t kOldLimit = 260;  // MAX_PATH, with its terminating zero

bool Absolute(const std::wstring& path) {
  return (path.size() > 2 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) ||
         (path.size() > 1 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/'));
}

}  // namespace

std::wstring Wide(const std::string& text) {
  // The system call fails on a size of 0, so empty text is answered before it.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::wstring WidePath(const std::string& path) {
  std::wstring wide = Wide(path);
  // With 260 - 12, a name of 247 units passes unchanged and one of 248 goes on.
  if (wide.size() < kOldLimit - 12 || wide.starts_with(L"\\\\?\\"))
    return wide;  // room for a temporary's name
  // The \\?\ form takes the path as it is: no "." or ".." resolved, no forward slashes.
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return wide;
  // The first length counts the terminating zero and the second does not, so the resize drops it.
  std::wstring full(length, L'\0');
  full.resize(GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
  if (!Absolute(full)) return wide;
  std::replace(full.begin(), full.end(), L'/', L'\\');
  // \\server\share becomes \\?\UNC\server\share, without its own two leading backslashes.
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace quelvar
