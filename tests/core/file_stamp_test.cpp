#include "core/file_stamp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/node_file.h"
#include "core/row_table.h"
#include "tests/core/temp_folder.h"

namespace quelvar {
namespace {

class FileStamps : public ::testing::Test {
 protected:
  // Loads the file as the window does, an hour after it was written: its times can be trusted.
  FileStamp LoadedAnHourLater(const std::string& path) {
    SetTimes(path, -3600);
    ProfileStore store;
    RowTable rows;
    FileStamp stamp;
    LoadNodeFile(path, store, rows, nullptr, &stamp);
    return stamp;
  }
  static void SetTimes(const std::string& path, long secondsFromNow) {
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec += secondsFromNow;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  test::TempFolder folder_;
};

TEST_F(FileStamps, TellAChangedFileFromAnUntouchedOne) {
  const std::string path = folder_.Write("p.txt", "0 100\r\n1 110\r\n");
  const FileStamp stamp = LoadedAnHourLater(path);
  EXPECT_TRUE(stamp.present);
  EXPECT_FALSE(ChangedSince(path, stamp));

  folder_.Write("p.txt", "0 100\r\n1 111\r\n");  // the same size, a new time
  EXPECT_TRUE(ChangedSince(path, stamp));
  // The old time put back: the status change time says the file cannot be trusted, the bytes differ.
  const timespec times[] = {stamp.modified, stamp.modified};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_TRUE(ChangedSince(path, stamp));
  // The same bytes again, with the old time: not changed, though it was written.
  folder_.Write("p.txt", "0 100\r\n1 110\r\n");
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_FALSE(ChangedSince(path, stamp));

  std::filesystem::remove(path);
  EXPECT_TRUE(ChangedSince(path, stamp));
  EXPECT_FALSE(ChangedSince(path, FileStamp()));  // missing then and now
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_FALSE(ChangedSince(path, FileStamp()));  // no regular file either
}

// A write within the file system's time granularity of the load may leave the same size and time:
// the bytes decide.
TEST_F(FileStamps, CompareTheBytesOfAFileWrittenJustBeforeTheLoad) {
  const std::string path = folder_.Write("p.txt", "0 100\r\n1 110\r\n");
  ProfileStore store;
  RowTable rows;
  FileStamp stamp;
  LoadNodeFile(path, store, rows, nullptr, &stamp);
  EXPECT_FALSE(ChangedSince(path, stamp));
  const int fd = open(path.c_str(), O_WRONLY);
  ASSERT_EQ(pwrite(fd, "2", 1, 0), 1);  // in place, the same size
  close(fd);
  const timespec times[] = {stamp.modified, stamp.modified};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_TRUE(ChangedSince(path, stamp));
}

}  // namespace
}  // namespace quelvar
