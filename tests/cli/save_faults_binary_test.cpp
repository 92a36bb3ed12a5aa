// The real quelvar-calc under a failing disk: a preloaded library fails each write, pwrite, fsync,
// close, truncation, rename and link of a run in turn (ENOSPC, EIO, EDQUOT), for each output the
// calculator writes. Every run either exits 0 with the whole new file, or exits 1 with a message and
// the old file as it was (absent where there was none) — or, where only the folder's fsync after the
// rename failed, the whole new file — and never leaves a temporary file behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/core/case_name.h"
#include "tests/core/temp_folder.h"
#include "tests/geo/synthetic_data.h"

namespace quelvar {
namespace {

// How a complete output is told from a cut one: node files are the same bytes every run, a report
// holds its date, so it is whole when its format's end is there.
enum class Whole { kSameBytes, kPdf, kOdt };

struct OutputCase {
  const char* name;
  std::vector<std::string> args;
  std::string output;
  std::string old;  // the file there before the run; empty for none
  Whole whole;
  bool report = false;  // needs the report module, which is built with the window only
};

const char* const kCalls[] = {"write",     "pwrite", "fsync",    "fdatasync", "close",
                              "ftruncate", "rename", "renameat", "renameat2", "linkat"};
const int kErrors[] = {ENOSPC, EIO, EDQUOT};

struct Ended {
  int status;
  std::string err;
};

class OutputsUnderFaults : public ::testing::TestWithParam<OutputCase> {
 protected:
  OutputsUnderFaults() {
    folder_.Write("km.txt", "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n");
    folder_.Write("t.csv", "distance;elevation\r\n0;100\r\n1,5;101,75\r\n3,2;103,875\r\n");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path(""));
    test::MakeDem("dem.tif", test::DemLayout{}, [](geo::Point p) { return 100 + 0.003 * (p.y - 3998000); });
    test::MakeLines("rivers.gpkg", {{{{{500105, 3998105}, {500105, 3999905}}}, "creek"}}, 32633, "GPKG");
    std::filesystem::current_path(previous);
  }

  // The run with `call`'s nth call failing with `error` (none for nth 0); `calls` gets how many there were.
  Ended Calc(const char* call, int nth, int error, long* calls = nullptr) const {
    const std::string count = folder_.Path("calls"), err = folder_.Path("stderr");
    std::vector<std::string> args{QUELVAR_CALC_PATH};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<char*> pointers;
    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const int errors = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int nothing = open("/dev/null", O_WRONLY);
      if (errors < 0 || nothing < 0 || dup2(errors, 2) < 0 || dup2(nothing, 1) < 0 ||
          chdir(folder_.Path("").c_str()) != 0)
        _exit(127);
      setenv("LD_PRELOAD", QUELVAR_FAULT_PRELOAD, 1);
      setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);  // the preload comes before the sanitizer
      setenv("QUELVAR_FAULT_CALL", call, 1);
      setenv("QUELVAR_FAULT_NTH", std::to_string(nth).c_str(), 1);
      setenv("QUELVAR_FAULT_ERRNO", std::to_string(error).c_str(), 1);
      setenv("QUELVAR_FAULT_COUNT", count.c_str(), 1);
      execv(pointers[0], pointers.data());
      _exit(127);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    if (calls) *calls = std::atol(test::ReadBytes(count).c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadBytes(err)};
  }

  // The output as it is before each run.
  void Reset() const {
    const OutputCase& c = GetParam();
    std::filesystem::remove(folder_.Path(c.output));
    if (!c.old.empty()) folder_.Write(c.output, c.old);
  }

  bool IsWhole(const std::string& bytes, const std::string& clean) const {
    switch (GetParam().whole) {
      case Whole::kSameBytes:
        return bytes == clean;
      case Whole::kPdf:
        return bytes.rfind("%PDF-", 0) == 0 && bytes.size() > 6 && bytes.ends_with("%%EOF\n");
      case Whole::kOdt:  // the zip's end record, 22 bytes without a comment
        return bytes.rfind("PK\x03\x04", 0) == 0 && bytes.size() > 22 &&
               bytes.compare(bytes.size() - 22, 4, "PK\x05\x06") == 0;
    }
    return false;
  }

  // Temporary files of a save, anywhere in the folder.
  std::vector<std::string> LeftBehind() const {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path("")))
      if (entry.path().filename().string().rfind(".quelvar-", 0) == 0) left.push_back(entry.path().string());
    return left;
  }

  test::TempFolder folder_;
};

TEST_P(OutputsUnderFaults, WriteTheWholeFileOrKeepTheOldOne) {
  const OutputCase& c = GetParam();
#ifndef QUELVAR_REPORT_MODULE
  if (c.report) GTEST_SKIP() << "this build has no report module (the window's Qt is not built)";
#endif
  Reset();
  ASSERT_EQ(Calc("none", 0, 0).status, 0);
  const std::string clean = test::ReadBytes(folder_.Path(c.output));
  ASSERT_TRUE(IsWhole(clean, clean)) << "the run without faults wrote no whole file";
  int failed = 0;
  for (const char* call : kCalls) {
    Reset();
    long calls = 0;
    Calc(call, 0, 0, &calls);
    if (std::string(call) == "write") {
      ASSERT_GT(calls, 0) << "the preloaded library sees no writes";
    }
    for (int nth = 1; nth <= calls; ++nth) {
      Reset();
      const int error = kErrors[nth % 3];
      const Ended run = Calc(call, nth, error);
      const std::string at =
          std::string(call) + " #" + std::to_string(nth) + " failing with " + strerror(error);
      const bool exists = std::filesystem::exists(folder_.Path(c.output));
      const std::string now = exists ? test::ReadBytes(folder_.Path(c.output)) : "";
      EXPECT_EQ(LeftBehind(), std::vector<std::string>{}) << at;
      if (run.status == 0) {
        EXPECT_TRUE(exists && IsWhole(now, clean)) << at << ": exit 0, but the file is not whole";
        continue;
      }
      ++failed;
      EXPECT_EQ(run.status, 1) << at << ": " << run.err;
      EXPECT_NE(run.err, "") << at << ": failed without a message";
      const bool asBefore = c.old.empty() ? !exists : (exists && now == c.old);
      EXPECT_TRUE(asBefore || (exists && IsWhole(now, clean))) << at << ": a cut file after " << run.err;
    }
  }
  EXPECT_GT(failed, 0) << "no fault reached the run";
}

const std::string kOldNodes = "0 1\r\n5 6\r\n";
const std::string kOldPdf = "%PDF-1.4\n% an older report\n%%EOF\n";

INSTANTIATE_TEST_SUITE_P(
    Outputs, OutputsUnderFaults,
    ::testing::Values(
        OutputCase{"import_new", {"--import", "t.csv"}, "t.txt", "", Whole::kSameBytes},
        OutputCase{"import_force", {"--import", "t.csv", "--force"}, "t.txt", kOldNodes, Whole::kSameBytes},
        OutputCase{
            "from_dem_overwrite",
            {"--from-dem", "dem.tif", "--line", "rivers.gpkg", "--name", "name", "--out", ".", "--overwrite"},
            "creek.txt",
            kOldNodes,
            Whole::kSameBytes},
        OutputCase{
            "report_pdf_replaced", {"--report", "r.pdf", "km.txt"}, "r.pdf", kOldPdf, Whole::kPdf, true},
        OutputCase{"report_odt_new", {"--report", "r.odt", "km.txt"}, "r.odt", "", Whole::kOdt, true}),
    test::CaseName{});

}  // namespace
}  // namespace quelvar
