// The file and process functions every system's build has, tried the same way on each: names in UTF-8
// (Chinese, longer than Windows' old 260 characters), a new file, a replaced one, one made meanwhile, a
// read-only one, and two names of one file.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/failure.h"
#include "core/file_replacement.h"
#include "core/input_file.h"
#include "core/platform/file_path.h"
#include "core/platform/file_status.h"
#include "core/platform/system.h"

namespace quelvar {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own under the system's temporary directory and removes it
// with all its contents afterwards. The tests rely on that when they count entries: a file left
// behind by the code under test shows up as one too many.
class PlatformFiles : public ::testing::Test {
 protected:
  PlatformFiles() {
    // The seed alone does not change from one test to the next in a run, so the address of the
    // fixture is mixed in as a second source of variation.
    std::mt19937 random(static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()) ^
                        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this)));
    folder_ = fs::temp_directory_path() / ("quelvar-platform-" + std::to_string(random()));
    fs::create_directories(folder_);
  }
  ~PlatformFiles() override {
    // With an error_code, remove_all reports a file it cannot remove there instead of throwing; an
    // exception leaving a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // The functions under test take names as strings and the filesystem library takes paths; NameOf
  // and PathOf lead from one to the other.
  std::string Path(const std::string& name) const { return NameOf(folder_) + "/" + name; }
  std::size_t Entries(const std::string& folder) const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(PathOf(folder))) ++count;
    return count;
  }

  fs::path folder_;
};

// A folder under `base` whose files' paths are longer than 260 characters.
const std::string kLongPart = std::string(120, 'a');
// The two parts and their slashes add 242 characters to base, while each part alone stays below
// the 255 that file systems commonly allow for one name.
std::string LongFolder(const std::string& base) {
  const std::string folder = base + "/" + kLongPart + "/" + std::string(120, 'b');
  fs::create_directories(PathOf(folder));
  return folder;
}

TEST_F(PlatformFiles, WriteReplaceAndReadNamesOfEveryKind) {
  const std::string plain = Path("plain");
  fs::create_directories(PathOf(plain));
  const std::string chinese = Path("某河");
  fs::create_directories(PathOf(chinese));
  const std::string deep = LongFolder(Path("long"));
  // The first element spells out the pair type; the braced ones after it take theirs from it.
  for (const auto& [folder, base] : {std::pair{plain, std::string("nodes.txt")},
                                     {chinese, std::string("某河纵断面.txt")},
                                     {deep, std::string(40, 'c') + ".txt"}}) {
    SCOPED_TRACE(folder + "/" + base);
    const std::string name = folder + "/" + base;
    ASSERT_TRUE(CreateFileContent(name, "0 100\r\n1.5 101.75\n"));
    EXPECT_EQ(ReadFileBytes(name, 1 << 20), "0 100\r\n1.5 101.75\n");  // bytes as they are: no CR LF made LF
    EXPECT_FALSE(CreateFileContent(name, "new"));                      // never over what is there
    ReplaceFileContent(name, "0 200\n");
    EXPECT_EQ(ReadFileBytes(name, 1 << 20), "0 200\n");
    EXPECT_TRUE(StatusOf(name).Regular());
    // The first content had 18 bytes, so a size of 6 shows that nothing of it remains behind the
    // shorter one.
    EXPECT_EQ(StatusOf(name).size, 6);
    // A replace also makes a file that is not there yet. This is the second file in each folder,
    // hence the two entries counted at the end.
    ReplaceFileContent(folder + "/new " + base, "made by a replace");
    EXPECT_EQ(ReadFileBytes(folder + "/new " + base, 100), "made by a replace");
  }
  // The 45 are the slash and the 44 characters of the file name, 40 letters and ".txt".
  EXPECT_GT(deep.size() + 45, 260u);
  // The C++ library's own file functions take no path that long on Windows: the folder is looked
  // into, and removed, under a short name.
  fs::rename(PathOf(Path("long") + "/" + kLongPart), PathOf(Path("long/a")));
  for (const std::string& folder : {plain, chinese, Path("long/a/") + std::string(120, 'b')})
    EXPECT_EQ(Entries(folder), 2u) << folder << ": a temporary file stayed";
}

TEST_F(PlatformFiles, RefuseAReadOnlyFileAndKeepIt) {
  const std::string name = Path("kept.txt");
  ASSERT_TRUE(CreateFileContent(name, "old"));
  // On POSIX systems a rename over a file asks for write permission on the folder, not on the
  // file, so a rename by itself would not bring about the refusal expected here.
  fs::permissions(PathOf(name), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  try {
    ReplaceFileContent(name, "new");
    FAIL() << "a read-only file was replaced";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), kFileAccessDenied);
  }
  EXPECT_EQ(ReadFileBytes(name, 100), "old");
  // The refused replace must leave no temporary file beside the old one.
  EXPECT_EQ(Entries(NameOf(folder_)), 1u);
  fs::permissions(PathOf(name), fs::perms::owner_write, fs::perm_options::add);  // so that it can be removed
}

TEST_F(PlatformFiles, SayWhatIsMissing) {
  // Turns the Failure that run throws into its message, so that a case fits on one line; an
  // exception of another type passes through and fails the test.
  const auto message = [](const auto& run) {
    try {
      run();
    } catch (const Failure& failure) {
      return std::string(failure.what());
    }
    return std::string("no failure");
  };
  // A missing file in an existing folder and a missing folder have different messages. A replace
  // can only meet the second, since it makes a missing file.
  EXPECT_EQ(message([&] { ReadFileBytes(Path("none.txt"), 100); }), kFileNotFound);
  EXPECT_EQ(message([&] { ReadFileBytes(Path("none/x.txt"), 100); }), kInvalidFilename);
  EXPECT_EQ(message([&] { ReplaceFileContent(Path("none/x.txt"), "x"); }), kInvalidFilename);
  EXPECT_EQ(StatusOf(Path("none.txt")).type, FileType::kNone);
  EXPECT_EQ(StatusOf(NameOf(folder_)).type, FileType::kFolder);
}

// Both files hold the same ten bytes, so neither size nor content can tell them apart; only the
// identity of the file can.
TEST_F(PlatformFiles, TellTwoNamesOfOneFileFromTwoFiles) {
  const std::string one = Path("one.txt"), other = Path("other.txt"), link = Path("link.txt");
  ASSERT_TRUE(CreateFileContent(one, "0123456789"));
  ASSERT_TRUE(CreateFileContent(other, "0123456789"));
  fs::create_hard_link(PathOf(one), PathOf(link));
  EXPECT_TRUE(SameFile(StatusOf(one), StatusOf(link)));
  EXPECT_FALSE(SameFile(StatusOf(one), StatusOf(other)));
  // Two missing names never count as one file, although their statuses are alike.
  EXPECT_FALSE(SameFile(StatusOf(Path("none")), StatusOf(Path("none"))));
  std::optional<InputFile> file = InputFile::OpenRegular(one);
  ASSERT_TRUE(file);
  EXPECT_TRUE(SameFile(file->Status(), StatusOf(one)));
  char bytes[4] = {};
  // From offset 6 of ten bytes exactly four are left, which fill the buffer without a terminating
  // zero; the string below is therefore given its length.
  EXPECT_EQ(file->ReadAt(bytes, sizeof bytes, 6), 4u);
  EXPECT_EQ(std::string(bytes, 4), "6789");
  EXPECT_FALSE(InputFile::OpenRegular(NameOf(folder_)));
}

TEST(PlatformProcess, KnowsItsOwnFileAndItsProcessors) {
  const std::string own = OwnProgramPath();
  // An absolute path stays right when the working directory changes.
  EXPECT_TRUE(StatusOf(own).Regular()) << own;
  EXPECT_TRUE(PathOf(own).is_absolute()) << own;
  EXPECT_NE(NameOf(PathOf(own).filename()).find("test"), std::string::npos) << own;  // this test program
  EXPECT_GE(ProcessorCount(), 1u);
}

}  // namespace
}  // namespace quelvar
