// quelvar-calc --report: in this process through the calculator's library (which loads the report
// module as the program does), and the real binary without any display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli/calculator.h"
#include "tests/core/temp_folder.h"
#include "tests/report/pdf_tools.h"
#include "tests/report/report_fixture.h"

namespace quelvar {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class CalculatorReport : public ::testing::Test {
 protected:
  CalculatorReport() {
    std::filesystem::current_path(folder_.Path(""));
    folder_.Write("km.txt", test::kGaugeReach);
    folder_.Write("bad.txt", "0 100\r\n1,5 101\r\n");
    std::filesystem::create_directory(folder_.Path("reach"));
    folder_.Write("reach/a.txt", test::kGaugeReach);
    folder_.Write("reach/b.txt", test::LongProfile(60));
    folder_.Write("reach/c.txt", "0 100\r\n1,5 101\r\n");
  }
  ~CalculatorReport() override { std::filesystem::current_path(previous_); }

  static Outcome Calc(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCalculator(args, out, err);
    return {status, out.str(), err.str()};
  }

  // A bash command line in the test's folder, $calc naming the binary.
  Outcome Bash(const std::string& line) const {
    const std::string out = folder_.Path("stdout"), err = folder_.Path("stderr");
    const std::string script = "cd " + test::ShellQuoted(folder_.Path("")) +
                               " && calc=" + test::ShellQuoted(QUELVAR_CALC_PATH) + " && { " + line +
                               "; } >" + test::ShellQuoted(out) + " 2>" + test::ShellQuoted(err);
    const int raw = std::system(("bash -c " + test::ShellQuoted(script)).c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadBytes(out), test::ReadBytes(err)};
  }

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
  EXPECT_NE(text.find("1.1902(‰)"), std::string::npos);
  EXPECT_NE(text.find("垂直比例放大 7 倍"), std::string::npos);
  EXPECT_EQ(test::PdfPages("r.pdf"), 2);
}

TEST_F(CalculatorReport, OverAFolderReportsEveryFileAndItsFailures) {
  const Outcome run = Calc({"--report", "r.pdf", "reach"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "reach/c.txt:2: Invalid numeric input: \"1,5\"\n");
  const std::string first = test::PdfText("r.pdf", "-raw", 1);
  // The folder once, then the names.
  EXPECT_NE(first.find("文件夹：" + folder_.Path("reach")), std::string::npos) << first;
  for (const char* file : {"\n1 a.txt", "\n2 b.txt", "\n3 c.txt"})
    EXPECT_NE(first.find(file), std::string::npos);
  EXPECT_NE(first.find("未能计算：文件第 2 行：不是有效的数字：“1,5”"), std::string::npos) << first;
}

// A second report over the same folder, into it, takes neither the first report nor any PDF or
// OpenDocument text there as a profile.
TEST_F(CalculatorReport, OverItsOwnFolderLeavesReportsOut) {
  folder_.Write("reach/old-report.pdf", "%PDF-1.4 not a profile\n");
  folder_.Write("reach/draft.ODT", "PK not a profile\n");
  const Outcome first = Calc({"--report", "reach/r.pdf", "--project", "某某水库工程", "reach"});
  EXPECT_EQ(first.err, "reach/c.txt:2: Invalid numeric input: \"1,5\"\n");
  const std::string before = test::PdfText("reach/r.pdf", "-raw", 1);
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
  const std::string before = c.untouched ? test::ReadBytes(c.untouched) : "";
  const Outcome run = Calc(c.args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, c.err);
  EXPECT_FALSE(std::filesystem::exists("r.pdf"));
  if (c.untouched) {
    EXPECT_EQ(test::ReadBytes(c.untouched), before);
  }
}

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
                                  "no-folder/r.pdf: Cannot write no-folder/r.pdf\n",
                                  nullptr}),
    test::CaseName());

TEST_F(CalculatorReport, TheProgramWritesItWithoutAnyDisplay) {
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
  const Outcome plain = Bash("LD_DEBUG=files $calc km.txt");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err.find("libQt6"), std::string::npos);
  const Outcome report = Bash("LD_DEBUG=files $calc --report r.pdf km.txt");
  EXPECT_EQ(report.status, 0);
  EXPECT_NE(report.err.find("libquelvar-report.so"), std::string::npos);
  EXPECT_NE(report.err.find("libQt6Gui"), std::string::npos);
}

}  // namespace
}  // namespace quelvar
