#include "core/platform/standard_stream.h"

#include <windows.h>

#include <string>

#include "core/platform/windows/wide_path.h"
#include "core/platform/windows/windows_errors.h"

namespace quelvar {
namespace {

HANDLE StreamHandle(int stream) { return GetStdHandle(stream == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE); }

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// The length of `bytes` without a UTF-8 sequence its end cuts short, which waits for the next write.
std::size_t WholeCharacters(const std::string& bytes) {
  std::size_t start = bytes.size();
  for (int back = 0; start > 0 && back < 4; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[start - 1]);
    if ((byte & 0xC0) != 0x80) {  // the lead byte (or a byte of its own) of the last sequence
      const std::size_t need = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      return start - 1 + need <= bytes.size() ? bytes.size() : start - 1;
    }
    --start;
  }
  return bytes.size();
}

bool WriteConsole(HANDLE handle, int stream, const char* data, std::size_t size, int& error) {
  static std::string pending[3];  // a character's bytes split between two writes, per stream
  std::string& text = pending[stream == 2 ? 2 : 1];
  text.append(data, size);
  const std::size_t whole = WholeCharacters(text);
  std::wstring wide = Wide(text.substr(0, whole));
  text.erase(0, whole);
  for (const wchar_t* at = wide.data(); at < wide.data() + wide.size();) {
    const auto left = static_cast<DWORD>(std::min<std::size_t>(wide.data() + wide.size() - at, 16384));
    DWORD written = 0;
    if (!WriteConsoleW(handle, at, left, &written, nullptr)) {
      error = ErrnoOf(GetLastError());
      return false;
    }
    at += written;
  }
  return true;
}

}  // namespace

bool IsTerminal(int stream) { return IsConsole(StreamHandle(stream)); }

bool WriteStream(int stream, const char* data, std::size_t size, int& error) {
  HANDLE handle = StreamHandle(stream);
  if (IsConsole(handle)) return WriteConsole(handle, stream, data, size, error);
  // The bytes as they are, past the C runtime and its text mode.
  while (size > 0) {
    DWORD written = 0;
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!WriteFile(handle, data, asked, &written, nullptr)) {
      error = ErrnoOf(GetLastError());
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

bool NeedsConsoleWrite(int stream) { return IsTerminal(stream); }

}  // namespace quelvar
