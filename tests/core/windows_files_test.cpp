// What only the Windows build's files meet: attributes that keep a file, and a file another program
// holds open without sharing it (as a spreadsheet holds the profile it shows).
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/failure.h"
#include "core/file_replacement.h"
#include "core/input_file.h"

namespace quelvar {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and removes it afterwards. The folder is named by process id
// alone, so tests of one process share the name and rely on running one after another.
class WindowsFiles : public ::testing::Test {
 protected:
  WindowsFiles()
      : folder_(fs::temp_directory_path() / ("quelvar-windows-" + std::to_string(GetCurrentProcessId()))) {
    fs::create_directories(folder_);
  }
  // Attributes are cleared first, as a read-only file can resist deletion and keep the folder in
  // place.
  ~WindowsFiles() override {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder_, ignored))
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(folder_, ignored);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }

  fs::path folder_;
};

// Turns the outcome into one string, message and reason joined by " | ". A replacement that
// succeeds gives "replaced", so a test that expects a refusal fails on it.
std::string FailureOf(const std::string& name, const std::string& content) {
  try {
    ReplaceFileContent(name, content);
  } catch (const Failure& failure) {
    return std::string(failure.what()) + " | " + failure.Reason();
  }
  return "replaced";
}

TEST_F(WindowsFiles, RefuseReadOnlyHiddenAndSystemFiles) {
  for (const DWORD attribute : {FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM}) {
    SCOPED_TRACE(attribute);
    // The attribute's value is part of the name, so each round has its own file: kept1.txt,
    // kept2.txt and kept4.txt.
    const std::string name = Path("kept" + std::to_string(attribute) + ".txt");
    ASSERT_TRUE(CreateFileContent(name, "old"));
    ASSERT_TRUE(SetFileAttributesW(fs::path(name).c_str(), attribute));
    EXPECT_TRUE(FailureOf(name, "new").starts_with(kFileAccessDenied));
    EXPECT_EQ(ReadFileBytes(name, 100), "old");
    // Masked, because the file may carry other attributes too.
    EXPECT_EQ(GetFileAttributesW(fs::path(name).c_str()) & attribute, attribute);
  }
  // The three kept files and nothing more: a temporary file left by a refused replacement would
  // raise the count.
  EXPECT_EQ(Entries(), 3u);
}

TEST_F(WindowsFiles, RefuseAFileHeldOpenWithoutSharingByName) {
  const std::string name = Path("open elsewhere.txt");
  ASSERT_TRUE(CreateFileContent(name, "old"));
  // Opened as a spreadsheet opens what it edits: reading shared, nothing else.
  HANDLE held = CreateFileW(fs::path(name).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string failure = FailureOf(name, "new");
  // Closed before the checks, since the handle would also block the reading and the second
  // replacement below.
  CloseHandle(held);
  // 32 is Windows' ERROR_SHARING_VIOLATION.
  EXPECT_TRUE(failure.starts_with(IoErrorMessage(32) + " | the file is open in another program")) << failure;
  EXPECT_EQ(ReadFileBytes(name, 100), "old");
  EXPECT_EQ(Entries(), 1u) << "a temporary file stayed";
  ReplaceFileContent(name, "new");  // once the other program lets it go
  EXPECT_EQ(ReadFileBytes(name, 100), "new");
}

TEST_F(WindowsFiles, ReadAndReplaceAFileAnotherProgramWritesSharingIt) {
  const std::string name = Path("shared.txt");
  ASSERT_TRUE(CreateFileContent(name, "0 100\n"));
  // Without FILE_SHARE_DELETE, others may read and write the file but not remove or rename it
  // while this handle is open.
  HANDLE writer = CreateFileW(fs::path(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  // This works only if the reader itself shares writing, because the open handle already has write
  // access.
  EXPECT_EQ(ReadFileBytes(name, 100), "0 100\n");
  const std::string failure = FailureOf(name, "0 200\n");  // shared for writing, not for removing
  CloseHandle(writer);
  EXPECT_TRUE(failure.starts_with(IoErrorMessage(32))) << failure;
  // The same call succeeds once the handle is closed, which shows that the handle alone caused the
  // refusal.
  ReplaceFileContent(name, "0 200\n");
  EXPECT_EQ(ReadFileBytes(name, 100), "0 200\n");
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace
}  // namespace quelvar
