#include "core/input_file.h"

#include <windows.h>

#include <utility>

#include "core/file_errors.h"
#include "core/platform/windows/file_status.h"
#include "core/platform/windows/wide_path.h"
#include "core/platform/windows/windows_errors.h"

namespace quelvar {
namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Shared every way, as a spreadsheet shares what it has open: reading never stops another program.
HANDLE OpenForReading(const std::string& name) {
  return CreateFileW(WidePath(name).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The end of a pipe whose writer is gone, and the end of a file, are both the end.
bool AtEnd(DWORD code) { return code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF; }

}  // namespace

// Pipes on Windows have no names in folders, so nothing is waited on: `pipeWait` has no use here.
InputFile::InputFile(const std::string& name, const FileStatus*, std::chrono::milliseconds)
    : handle_(reinterpret_cast<std::intptr_t>(OpenForReading(name))), name_(name) {
  if (Handle(handle_) == INVALID_HANDLE_VALUE) ThrowWindowsError(GetLastError(), name);
}

InputFile::~InputFile() {
  if (Handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(Handle(handle_));
}

InputFile::InputFile(InputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE))),
      name_(std::move(other.name_)) {}

std::optional<InputFile> InputFile::OpenRegular(const std::string& name, int* openError) {
  HANDLE handle = OpenForReading(name);
  if (openError) *openError = handle == INVALID_HANDLE_VALUE ? ErrnoOf(GetLastError()) : 0;
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  InputFile file(Opened{}, reinterpret_cast<std::intptr_t>(handle), name);
  if (!StatusOfHandle(handle).Regular()) return std::nullopt;
  return file;
}

std::size_t InputFile::Read(char* into, std::size_t size) {
  DWORD got = 0;
  const DWORD asked = size > 1u << 30 ? 1u << 30 : static_cast<DWORD>(size);
  if (ReadFile(Handle(handle_), into, asked, &got, nullptr)) return got;
  const DWORD code = GetLastError();
  if (AtEnd(code)) return 0;
  ThrowWindowsError(code, name_);
}

std::size_t InputFile::ReadAt(char* into, std::size_t size, std::int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  DWORD got = 0;
  const DWORD asked = size > 1u << 30 ? 1u << 30 : static_cast<DWORD>(size);
  if (ReadFile(Handle(handle_), into, asked, &got, &at)) return got;
  const DWORD code = GetLastError();
  if (AtEnd(code)) return 0;
  ThrowWindowsError(code, name_);
}

FileStatus InputFile::Status() const {
  const FileStatus status = StatusOfHandle(Handle(handle_));
  if (status.type == FileType::kNone) ThrowFileError(status.error, name_);
  return status;
}

}  // namespace quelvar
