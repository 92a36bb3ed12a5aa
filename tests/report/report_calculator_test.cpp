// quelvar-calc --report: in this process through the calculator's library (which loads the report
// module as the program does), and the real binary without any display.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>

#include "cli/calculator.h"
#include "tests/core/shell_run.h"
#include "tests/core/temp_folder.h"
#include "tests/report/pdf_tools.h"
#include "tests/report/report_fixture.h"

namespace quelvar {
namespace {

using test::Outcome;

// The fixture works inside its own temporary folder, so the tests can pass relative names and
// match messages that print them as given. The destructor's body moves the process back to the
// previous directory before folder_ is destroyed, so the process no longer stands in that folder
// when its member goes.
class CalculatorReport : public ::testing::Test {
 protected:
  CalculatorReport() {
    std::filesystem::current_path(folder_.Path(""));
    folder_.Write("km.txt", test::kGaugeReach);
    // The comma in the second line's distance makes this file fail, so a run over it alone has no
    // computed profile. The reach folder mixes two profiles that compute with the same failure.
    folder_.Write("bad.txt", "0 100\r\n1,5 101\r\n");
    std::filesystem::create_directory(folder_.Path("reach"));
    folder_.Write("reach/a.txt", test::kGaugeReach);
    folder_.Write("reach/b.txt", test::LongProfile(60));
    folder_.Write("reach/c.txt", "0 100\r\n1,5 101\r\n");
  }
  ~CalculatorReport() override { std::filesystem::current_path(previous_); }

  // Runs the calculator in this process, so relative names resolve against the directory the
  // constructor set. The arguments hold no program name, and the two streams are kept apart so
  // that a test can require either to be empty.
  static Outcome Calc(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCalculator(args, out, err);
    return {status, out.str(), err.str()};
  }

  // A bash command line in the test's folder, $calc naming the binary.
  Outcome Bash(const std::string& line) const { return test::RunInBash(folder_, QUELVAR_CALC_PATH, line); }

  // Initialised before the constructor's body changes directory, so it holds the directory to
  // return to.
  const std::filesystem::path previous_ = std::filesystem::current_path();
  test::TempFolder folder_;
};

TEST_F(CalculatorReport, WritesTheReportOfOneProfileAndPrintsNothing) {
  const Outcome run = Calc({"--report", "r.pdf", "--title", "某河计算书", "--exaggeration", "7", "km.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const std::string text = test::PdfText("r.pdf", "-raw");
  EXPECT_NE(text.find("某河计算书"), std::string::npos);
  EXPECT_NE(text.find("km.txt"), std::string::npos);
  // The slope of kGaugeReach by hand: (100 + 101.75) × 1.5 + (101.75 + 103.875) × 1.7 = 652.1875;
  // less 2 × 100 × 3.2 = 640 leaves 12.1875; divided by 3.2² = 10.24 this gives 1.1902.
  EXPECT_NE(text.find("1.1902(‰)"), std::string::npos);
  EXPECT_NE(text.find("垂直比例放大 7 倍"), std::string::npos);
  EXPECT_EQ(test::PdfPages("r.pdf"), 2);
}

TEST_F(CalculatorReport, OverAFolderReportsEveryFileAndItsFailures) {
  const Outcome run = Calc({"--report", "r.pdf", "reach"});
  // One failed file makes the status 1 even though the report is written, so the status alone does
  // not tell whether a report exists.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "reach/c.txt:2: Invalid numeric input: \"1,5\"\n");
  const std::string first = test::PdfText("r.pdf", "-raw", 1);
  // The folder once, then the names.
  EXPECT_NE(first.find("文件夹：" + folder_.Path("reach")), std::string::npos) << first;
  // The leading line end ties each number to the start of a line. The failed c.txt keeps its place
  // as number 3.
  for (const char* file : {"\n1 a.txt", "\n2 b.txt", "\n3 c.txt"})
    EXPECT_NE(first.find(file), std::string::npos);
  EXPECT_NE(first.find("未能计算：文件第 2 行：不是有效的数字：“1,5”"), std::string::npos) << first;
}

// A second report over the same folder, into it, takes neither the first report nor any PDF or
// OpenDocument text there as a profile.
TEST_F(CalculatorReport, OverItsOwnFolderLeavesReportsOut) {
  // If either of these were read as a profile, its failure would add a line to the error output,
  // which is compared whole below. The upper-case extension covers names not written in lower
  // case.
  folder_.Write("reach/old-report.pdf", "%PDF-1.4 not a profile\n");
  folder_.Write("reach/draft.ODT", "PK not a profile\n");
  const Outcome first = Calc({"--report", "reach/r.pdf", "--project", "某某水库工程", "reach"});
  EXPECT_EQ(first.err, "reach/c.txt:2: Invalid numeric input: \"1,5\"\n");
  const std::string before = test::PdfText("reach/r.pdf", "-raw", 1);
  // This time r.pdf already lies in the folder being reported, so the run has to leave it out as
  // input and also replace it as output. The unchanged first page and the count of 3 (a, b and the
  // failed c) show both.
  const Outcome second = Calc({"--report", "reach/r.pdf", "--project", "某某水库工程", "reach"});
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, first.err);
  EXPECT_EQ(test::PdfText("reach/r.pdf", "-raw", 1), before);
  EXPECT_NE(test::Unspaced(before).find("纵断面数：3"), std::string::npos) << before;
  EXPECT_NE(test::Unspaced(before).find("工程名称：某某水库工程"), std::string::npos) << before;
}

TEST_F(CalculatorReport, NamedOdtWritesTheOpenDocumentText) {
  const Outcome run = Calc({"--report", "r.odt", "--river", "清水河", "km.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string text = test::OdtText("r.odt");
  EXPECT_NE(text.find("清水河"), std::string::npos);
  EXPECT_NE(text.find("1.1902(‰)"), std::string::npos) << text;
  // The entry's text is compared whole, so even a trailing line end in mimetype would fail here.
  EXPECT_EQ(test::CommandOutput("unzip -p r.odt mimetype"), "application/vnd.oasis.opendocument.text");
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  std::string err;
  const char* untouched;  // a file that must keep its bytes, or none
};

class CalculatorReportRefusal : public CalculatorReport, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CalculatorReportRefusal, WritesNoReportAndSaysWhy) {
  const RefusalCase& c = GetParam();
  // Read before the run, because afterwards the original bytes could no longer be recovered if the
  // run had replaced them.
  const std::string before = c.untouched ? test::ReadBytes(c.untouched) : "";
  const Outcome run = Calc(c.args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, c.err);
  // The fixture creates no r.pdf, so this holds for each case, including those that name another
  // output.
  EXPECT_FALSE(std::filesystem::exists("r.pdf"));
  if (c.untouched) {
    EXPECT_EQ(test::ReadBytes(c.untouched), before);
  }
}

// The second case spells the same file in two ways, ./km.txt and km.txt, so comparing the names as
// text would not notice the clash. In the first case the profile's own error comes before the line
// about the report.
INSTANTIATE_TEST_SUITE_P(
    Runs, CalculatorReportRefusal,
    ::testing::Values(RefusalCase{"no_profile_computes",
                                  {"--report", "r.pdf", "bad.txt"},
                                  "bad.txt:2: Invalid numeric input: \"1,5\"\nr.pdf: no profile computed, so "
                                  "no report was written\n",
                                  nullptr},
                      RefusalCase{
                          "the_report_would_replace_its_profile",
                          {"--report", "./km.txt", "km.txt"},
                          "./km.txt: the report would overwrite the profile km.txt, so nothing was written\n",
                          "km.txt"},
                      RefusalCase{"the_output_folder_is_missing",
                                  {"--report", "no-folder/r.pdf", "km.txt"},
                                  "no-folder/r.pdf: Invalid filename\n",
                                  nullptr}),
    test::CaseName());

// What stands at OUT: a PDF is replaced; another file only with --force; a FIFO, a device or a file
// nobody may write never (only regular files that may be written are replaced).
struct OutputCase {
  const char* name;
  const char* out;
  // Kept as a function because the cases are built apart from the fixture: its folder is the
  // current directory only once the test object exists, so the test's body calls this.
  std::function<void()> setup;  // makes what stands at OUT, in the test's folder
  bool force;
  std::string err;  // "" when the report is written
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// struct would be shown as raw bytes, since it has no stream operator.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class CalculatorReportOutput : public CalculatorReport, public ::testing::WithParamInterface<OutputCase> {};

// The word struct is needed because the function stat hides the type of that name. stat follows
// links, so a link to /dev/null reports the device. A failed call is recorded without stopping the
// test and returns the zeroed struct.
struct stat StatusOf(const char* path) {
  struct stat status {};
  EXPECT_EQ(stat(path, &status), 0) << path;
  return status;
}

TEST_P(CalculatorReportOutput, ReplacesOnlyWhatItMay) {
  const OutputCase& c = GetParam();
  c.setup();
  // Counted after the setup and before the run, so the target itself is included and a leftover
  // temporary file would show as one entry more.
  const std::size_t entries = folder_.EntryCount();
  const struct stat before = StatusOf(c.out);
  // Only a regular file is read back: opening a FIFO for reading would block until something
  // opened it for writing.
  const bool regular = S_ISREG(before.st_mode);
  const std::string old = regular ? test::ReadBytes(c.out) : "";
  std::vector<std::string> args{"--report", c.out, "km.txt"};
  if (c.force) args.push_back("--force");
  const Outcome run = Calc(args);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, c.err.empty() ? 0 : 1);
  const struct stat after = StatusOf(c.out);
  // st_mode holds the file type together with the permission bits, so one comparison covers both,
  // for replaced and refused targets alike.
  EXPECT_EQ(after.st_mode, before.st_mode) << "what it is, and its mode";
  if (c.err.empty()) {
    // The reader follows the extension of OUT, not the old content, so an OpenDocument text
    // standing at r.pdf has to be replaced by a real PDF.
    const bool odt = std::string_view(c.out).ends_with(".odt");
    const std::string text = odt ? test::OdtText(c.out) : test::PdfText(c.out, "-raw");
    EXPECT_NE(text.find("1.1902(‰)"), std::string::npos);
  } else if (regular) {
    EXPECT_EQ(test::ReadBytes(c.out), old);
    // Equal bytes could also come from a copy put in the file's place; the same inode number shows
    // that the file was left where it was.
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  EXPECT_EQ(folder_.EntryCount(), entries) << "nothing left beside";
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are in the file before the calculator looks at it.
void WriteHere(const char* name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }
std::function<void()> Write(const char* name, const std::string& bytes) {
  // Captures by value because the call comes long after Write has returned. The bytes are copied,
  // but name stays a pointer, so it must outlive the case, as a string literal does.
  return [=] { WriteHere(name, bytes); };
}
// Starts at the colon so that each case can put its own file name in front.
const std::string kNoReport =
    ": exists and is no report (neither a PDF nor an OpenDocument text), so nothing was written: --force "
    "replaces it\n";
// The start of a ZIP whose first entry, stored, is named `name` and holds `content`, as an
// OpenDocument file begins.
std::string ZipStart(const std::string& name, const std::string& content) {
  std::string header("PK\x03\x04", 4);
  // These zeros fill offsets 4 to 25 of the local file header. They include the compression
  // method, where 0 means stored, and also the checksum and sizes, which therefore do not describe
  // the content.
  header += std::string(22, '\0');
  // The name's length is a two-byte little-endian field, and only its low byte is set here, so
  // names must stay below 256 bytes. For "mimetype" it is 08 00; the name then starts at offset 30
  // and the content at 38.
  header += static_cast<char>(name.size());
  header += '\0';
  header += std::string(2, '\0');  // no extra field
  return header + name + content + "PK\x03\x04 the rest";
}
const std::string kOldOdt = ZipStart("mimetype", "application/vnd.oasis.opendocument.text");

// The near misses mark where recognition ends: "%PDF" lacks the hyphen that the accepted
// "%PDF-1.4" has, and the cut ZIP header stops after 6 bytes, given with an explicit length
// because it contains null bytes.
INSTANTIATE_TEST_SUITE_P(
    Targets, CalculatorReportOutput,
    ::testing::Values(
        OutputCase{"an_old_report", "r.pdf", Write("r.pdf", "%PDF-1.4\nold report\n"), false, ""},
        // quelvar-calc --report *.txt: the first profile named as the report
        OutputCase{"a_profile_named_as_the_output", "m.txt", Write("m.txt", "0 100\r\n1 101\r\n"), false,
                   "m.txt" + kNoReport},
        OutputCase{"a_geojson", "creek.geojson", Write("creek.geojson", "{\"type\": \"FeatureCollection\"}"),
                   false, "creek.geojson" + kNoReport},
        OutputCase{"an_empty_file", "r.pdf", Write("r.pdf", ""), false, "r.pdf" + kNoReport},
        OutputCase{"pdf_only_in_its_name", "r.pdf", Write("r.pdf", "%PDF"), false, "r.pdf" + kNoReport},
        OutputCase{"an_old_odt_report", "r.odt", Write("r.odt", kOldOdt), false, ""},
        OutputCase{"an_odt_report_named_pdf", "r.pdf", Write("r.pdf", kOldOdt), false, ""},
        OutputCase{"a_spreadsheet_as_a_zip", "r.odt",
                   Write("r.odt", ZipStart("[Content_Types].xml", "<?xml version=\"1.0\"?>")), false,
                   "r.odt" + kNoReport},
        OutputCase{"an_opendocument_spreadsheet", "r.odt",
                   Write("r.odt", ZipStart("mimetype", "application/vnd.oasis.opendocument.spreadsheet")),
                   false, "r.odt" + kNoReport},
        OutputCase{"a_cut_zip_header", "r.odt", Write("r.odt", std::string("PK\x03\x04\0\0", 6)), false,
                   "r.odt" + kNoReport},
        OutputCase{"another_file_with_force", "m.txt", Write("m.txt", "0 100\r\n"), true, ""},
        OutputCase{"a_fifo", "fifo", [] { ASSERT_EQ(mkfifo("fifo", 0666), 0); }, false,
                   "fifo: File access denied\n"},
        OutputCase{"a_fifo_with_force", "fifo", [] { ASSERT_EQ(mkfifo("fifo", 0666), 0); }, true,
                   "fifo: File access denied\n"},
        OutputCase{"the_null_device_with_force", "/dev/null", [] {}, true, "/dev/null: File access denied\n"},
        OutputCase{"a_link_to_the_null_device", "null",
                   [] { std::filesystem::create_symlink("/dev/null", "null"); }, false,
                   "null: File access denied\n"},
        OutputCase{"a_read_only_report", "r.pdf",
                   [] {
                     // Written before the permissions are taken away, since an ordinary user could
                     // not open the file for writing afterwards.
                     WriteHere("r.pdf", "%PDF-1.4\nold report\n");
                     // Root can open a file for writing whatever its mode says, so when the tests
                     // run as root the refusal cannot come from a failed open.
                     std::filesystem::permissions("r.pdf", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read |
                                                               std::filesystem::perms::others_read);
                   },
                   true, "r.pdf: File access denied\n"}),
    test::CaseName());

// A real full disk: a 64 KiB tmpfs holding an old report and a file that leaves less room than a new
// report needs (one profile's is about 33 KB). Mounting needs root.
class FullDisk {
 public:
  explicit FullDisk(const std::string& folder) : folder_(folder) {
    std::filesystem::create_directory(folder_);
    // The user is checked first, so mount is not even tried without root. If either part fails,
    // the folder stays an ordinary directory and mounted() tells the test to skip.
    mounted_ = geteuid() == 0 && mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~FullDisk() {
    // MNT_DETACH takes the mount out of the tree at once, even if something still uses it, so the
    // folder is an ordinary one again when the fixture's folder is destroyed.
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  // A copy would unmount the same folder a second time.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

TEST_F(CalculatorReport, OnAFullDiskFailsAndLeavesTheOldReport) {
  // Mounted before the files are written; otherwise they would land in the directory underneath
  // and be hidden by the mount. Declared in the test's body, it is also unmounted before the
  // fixture goes.
  const FullDisk disk(folder_.Path("disk"));
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs the tests to run as root";
  const std::string old = "%PDF-1.4\nthe old report\n";
  folder_.Write("disk/r.pdf", old);
  // 40 of the 64 KiB are taken, which leaves at most 24 KiB, less what the old report uses: too
  // little for the new one.
  folder_.Write("disk/filler", std::string(40 * 1024, 'x'));
  const Outcome run = Bash("$calc --report disk/r.pdf km.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "disk/r.pdf: I/O error 112: No space left on device\n");
  EXPECT_EQ(test::ReadBytes(folder_.Path("disk/r.pdf")), old);
  // The two entries are the old report and the filler; a partly written file left beside them
  // would make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path("disk")), {}), 2)
      << "nothing left";
}

TEST_F(CalculatorReport, TheProgramWritesItWithoutAnyDisplay) {
  // Each variable is removed rather than set empty, so the program has to choose a platform that
  // needs no display by itself. The empty error output also rules out warnings from Qt.
  const Outcome run = Bash(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR "
      "$calc --report r.pdf km.txt");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_NE(test::PdfInfo("r.pdf").find("595 x 842 pts (A4)"), std::string::npos);
  EXPECT_NE(test::PdfText("r.pdf", "-raw").find("3.200(km)"), std::string::npos);
}

// Qt costs a run time and memory: only --report loads it, through the module.
TEST_F(CalculatorReport, OnlyAReportLoadsQt) {
  // LD_DEBUG=files makes the dynamic loader list the libraries it loads on standard error, so err
  // is searched here instead of being compared whole.
  const Outcome plain = Bash("LD_DEBUG=files $calc km.txt");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err.find("libQt6"), std::string::npos);
  // The counterpart of the run above: finding libQt6Gui in this output shows that the loader's
  // list does name Qt when it is loaded, so its absence there means something.
  const Outcome report = Bash("LD_DEBUG=files $calc --report r.pdf km.txt");
  EXPECT_EQ(report.status, 0);
  EXPECT_NE(report.err.find("libquelvar-report.so"), std::string::npos);
  EXPECT_NE(report.err.find("libQt6Gui"), std::string::npos);
}

}  // namespace
}  // namespace quelvar
