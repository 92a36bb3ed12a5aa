// The node files --import and --from-dem write: through the one safe writer, created new where
// nothing may be replaced, and a write that fails is reported under the node file's own name.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/attempt.h"
#include "cli/node_file_output.h"
#include "tests/cli/calculator_fixture.h"
#ifndef QUELVAR_WITHOUT_GEO
#include "tests/geo/synthetic_data.h"
#endif

namespace quelvar {
namespace {

using test::Outcome;
using test::ReadBytes;

const std::string kContent = "    0.0  100.0\r\n    1.5  101.75\r\n";

// Files may grow to `bytes` only, while alive: a write beyond fails as on a full disk (EFBIG).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    const rlimit limited{bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*signal_)(int) = nullptr;
};

class NodeFileOutput : public test::CalculatorTest {};

// Without replacing, whatever has the name is left as it is: a file, a link to nowhere (which would
// otherwise make a file where it points), a folder.
TEST_F(NodeFileOutput, CreatesOnlyWhereNothingHasTheName) {
  folder_.Write("file.txt", "0 1\n");
  std::filesystem::create_symlink("nowhere.txt", "link.txt");
  std::filesystem::create_directory("folder.txt");
  for (const char* name : {"file.txt", "link.txt", "folder.txt"})
    EXPECT_FALSE(WriteNodeFileFor(name, kContent, false, "t.csv")) << name;
  EXPECT_EQ(ReadBytes("file.txt"), "0 1\n");
  EXPECT_FALSE(std::filesystem::exists("nowhere.txt"));
  EXPECT_TRUE(std::filesystem::is_directory("folder.txt"));

  EXPECT_TRUE(WriteNodeFileFor("new.txt", kContent, false, "t.csv"));
  EXPECT_EQ(ReadBytes("new.txt"), kContent);
  EXPECT_TRUE(WriteNodeFileFor("file.txt", kContent, true, "t.csv"));
  EXPECT_EQ(ReadBytes("file.txt"), kContent);
}

TEST_F(NodeFileOutput, AFailedWriteIsTheNodeFilesAndSaysWhatItWasFor) {
  try {
    WriteNodeFileFor("missing/a.txt", kContent, false, "t.csv");
    ADD_FAILURE() << "written";
  } catch (const WriteFailure& failure) {
    EXPECT_EQ(failure.File(), "missing/a.txt");
    EXPECT_STREQ(failure.what(), "Invalid filename (writing the node file of t.csv)");
    EXPECT_NE(failure.Reason(), "");  // the writer's own reason goes with it
  }
}

TEST_F(NodeFileOutput, ImportNamesTheNodeFileThatFailed) {
  folder_.Write("t.csv", "0;100\r\n1,5;101,75\r\n");
  const Outcome missing = Calc({"--import", "t.csv", "--out", "missing/a.txt"});
  EXPECT_EQ(missing.status, kSomeFailed);
  EXPECT_EQ(missing.err, "missing/a.txt: Invalid filename (writing the node file of t.csv)\n");

  const std::size_t entries = folder_.EntryCount();
  Outcome full;
  {
    const FileSizeLimit limit(8);
    full = Calc({"--import", "t.csv"});
  }
  EXPECT_EQ(full.status, kSomeFailed);
  EXPECT_EQ(full.out, "");
  EXPECT_EQ(full.err, "t.txt: I/O error 223: File too large (writing the node file of t.csv)\n");
  EXPECT_EQ(folder_.EntryCount(), entries);  // nothing left behind
}

#ifndef QUELVAR_WITHOUT_GEO  // the geo module's commands
TEST_F(NodeFileOutput, FromDemNamesTheNodeFileThatFailed) {
  test::MakeDem("dem.tif", test::DemLayout{}, [](geo::Point p) { return 100 + 0.003 * (p.y - 3998000); });
  test::MakeLines("rivers.gpkg", {{{{{500105, 3998105}, {500105, 3999905}}}, ""}}, 32633, "GPKG");
  std::filesystem::create_directory("p");
  Outcome results, summary;
  {
    const FileSizeLimit limit(64);
    results = Calc({"--from-dem", "dem.tif", "--line", "rivers.gpkg", "--out", "p"});
    summary = Calc({"--summary", "--from-dem", "dem.tif", "--line", "rivers.gpkg", "--out", "p"});
  }
  const std::string message =
      "I/O error 223: File too large (writing the node file of rivers.gpkg, layer rivers, feature 1)";
  EXPECT_EQ(results.status, kSomeFailed);
  EXPECT_EQ(results.out, "");
  EXPECT_EQ(results.err, "p/rivers-1.txt: " + message + "\n");
  EXPECT_EQ(summary.out.substr(summary.out.find("\r\n") + 2),
            "p/rivers-1.txt,,,,,,,,,,,,\"" + message + "\"\r\n");
  EXPECT_TRUE(std::filesystem::is_empty("p"));
}
#endif

}  // namespace
}  // namespace quelvar
