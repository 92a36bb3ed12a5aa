// Standard output is part of the result: a run whose output did not all get written (a full disk, a
// closed pipe) reports it on standard error and exits 1, in every mode, and ends there.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/descriptor_buffer.h"
#include "tests/cli/calculator_fixture.h"
#include "tests/geo/synthetic_data.h"

namespace quelvar {
namespace {

using test::Outcome;

// Takes `room` bytes, then refuses every one, as a disk that fills up does; the stream then goes bad.
class FillingBuffer : public std::streambuf {
 public:
  explicit FillingBuffer(std::size_t room) : room_(room) {}
  std::string taken;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (taken.size() >= room_) return traits_type::eof();
    taken += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t room_;
};

const char* const kNoSpace = "quelvar-calc: cannot write standard output: No space left on device\n";

class StandardOutput : public test::CalculatorTest {
 protected:
  StandardOutput() {
    WriteExampleProfiles();
    folder_.Write("reach.csv", "distance;elevation\r\n0;100\r\n1,5;101,75\r\n3,2;103,875\r\n");
  }

  // A DEM and 20 lines on it, for the runs of --from-dem.
  static void MakeDemAndLines() {
    test::MakeDem("dem.tif", test::DemLayout{}, [](geo::Point p) { return 100 + 0.003 * (p.y - 3998000); });
    std::vector<test::LineShape> lines;
    for (int i = 0; i < 20; ++i)
      lines.push_back({{{{500105.0 + 30 * i, 3998105}, {500105.0 + 30 * i, 3999905}}}, ""});
    test::MakeLines("rivers.gpkg", lines, 32633, "GPKG");
  }

  static Outcome Into(std::streambuf& buffer, const std::vector<std::string>& args) {
    std::ostream out(&buffer);
    std::ostringstream err;
    const int status = RunCalculator(args, out, err);
    return {status, "", err.str()};
  }

  // The run's output into a file descriptor, through the buffer the program's main uses.
  static Outcome IntoDescriptor(int descriptor, const std::vector<std::string>& args) {
    DescriptorBuffer buffer(descriptor);
    return Into(buffer, args);
  }
};

struct ModeCase {
  const char* name;
  std::vector<std::string> args;
};

class EveryMode : public StandardOutput, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EveryMode, FailsWithTheReasonWhenOutputCannotBeWritten) {
  const std::vector<std::string>& args = GetParam().args;
  if (args.back() == "profiles") MakeDemAndLines();
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const Outcome run = IntoDescriptor(full, args);
  close(full);
  EXPECT_EQ(run.status, kSomeFailed) << test::Joined(args);
  EXPECT_EQ(run.err, kNoSpace) << test::Joined(args);
}

TEST_P(EveryMode, FailsWhenOutputIsCutShort) {
  const std::vector<std::string>& args = GetParam().args;
  if (args.back() == "profiles") MakeDemAndLines();
  for (const std::size_t room : {0, 7}) {
    std::filesystem::remove_all("profiles");
    std::filesystem::remove("reach.txt");
    FillingBuffer buffer(room);
    const Outcome run = Into(buffer, args);
    EXPECT_EQ(run.status, kSomeFailed) << test::Joined(args) << " room " << room;
    EXPECT_EQ(run.err, "quelvar-calc: cannot write standard output\n") << test::Joined(args);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EveryMode,
    ::testing::Values(
        ModeCase{"results", {"km.txt"}}, ModeCase{"nodes", {"--nodes", "km.txt"}},
        ModeCase{"sheet", {"--sheet", "km.txt"}}, ModeCase{"summary", {"--summary", "km.txt"}},
        ModeCase{"help", {"--help"}}, ModeCase{"import", {"--import", "reach.csv"}},
        ModeCase{"from_dem", {"--from-dem", "dem.tif", "--line", "rivers.gpkg", "--out", "profiles"}},
        ModeCase{"from_dem_summary",
                 {"--summary", "--from-dem", "dem.tif", "--line", "rivers.gpkg", "--out", "profiles"}}),
    test::CaseName());

// A closed pipe with SIGPIPE ignored (as many a service runs): EPIPE, "Broken pipe".
TEST_F(StandardOutput, FailsIntoAPipeClosedEarly) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  const Outcome run = IntoDescriptor(ends[1], {"km.txt", "m.txt"});
  std::signal(SIGPIPE, previous);
  close(ends[1]);
  EXPECT_EQ(run.status, kSomeFailed);
  EXPECT_EQ(run.err, "quelvar-calc: cannot write standard output: Broken pipe\n");
}

// Onto a terminal each line shows as it ends; elsewhere the output is written in large blocks.
TEST_F(StandardOutput, ATerminalGetsEachLineAsItEnds) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const int screen = open(ptsname(terminal), O_WRONLY | O_NOCTTY);
  ASSERT_GE(screen, 0);
  {
    DescriptorBuffer buffer(screen);
    std::ostream out(&buffer);
    out << "km.txt\t 3.200(km)\n"
        << "m.t";
    char shown[64] = {};
    pollfd ready{terminal, POLLIN, 0};  // a line not written would never come: wait a bounded time
    ASSERT_EQ(poll(&ready, 1, 5000), 1);
    const ssize_t got = read(terminal, shown, sizeof shown);
    EXPECT_EQ(std::string(shown, got > 0 ? static_cast<std::size_t>(got) : 0), "km.txt\t 3.200(km)\r\n");
  }
  close(screen);
  close(terminal);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  fcntl(ends[0], F_SETFL, O_NONBLOCK);
  {
    DescriptorBuffer buffer(ends[1]);
    std::ostream out(&buffer);
    out << "km.txt\t 3.200(km)\n";
    char none[8];
    EXPECT_EQ(read(ends[0], none, sizeof none), -1);  // nothing yet
  }
  close(ends[0]);
  close(ends[1]);
}

// Once the output takes no more, nothing more is processed: no later file's failure is reported,
// no later table or line is written, at any number of jobs.
TEST_F(StandardOutput, EndsTheRunWhereTheOutputStopped) {
  std::vector<std::string> files(200, "km.txt");
  files.push_back("missing.txt");
  for (const char* jobs : {"1", "4"}) {
    std::vector<std::string> args = {"--jobs", jobs};
    args.insert(args.end(), files.begin(), files.end());
    FillingBuffer buffer(100);
    const Outcome run = Into(buffer, args);
    EXPECT_EQ(run.status, kSomeFailed);
    EXPECT_EQ(run.err, "quelvar-calc: cannot write standard output\n") << jobs;
    EXPECT_EQ(buffer.taken.size(), 100u);
  }

  folder_.Write("second.csv", "0;100\r\n1,5;101,75\r\n");
  FillingBuffer importBuffer(5);
  EXPECT_EQ(Into(importBuffer, {"--import", "reach.csv", "second.csv"}).status, kSomeFailed);
  EXPECT_TRUE(std::filesystem::exists("reach.txt"));
  EXPECT_FALSE(std::filesystem::exists("second.txt"));

  MakeDemAndLines();
  FillingBuffer demBuffer(5);
  const Outcome dem =
      Into(demBuffer, {"--from-dem", "dem.tif", "--line", "rivers.gpkg", "--out", "profiles"});
  EXPECT_EQ(dem.status, kSomeFailed);
  EXPECT_EQ(dem.err, "quelvar-calc: cannot write standard output\n");
  EXPECT_TRUE(std::filesystem::exists("profiles/rivers-1.txt"));
  EXPECT_FALSE(std::filesystem::exists("profiles/rivers-2.txt"));
}

// Standard error that takes nothing cannot say so, but the status does.
TEST_F(StandardOutput, ALostStandardErrorFailsTheRunToo) {
  MakeDemAndLines();
  FillingBuffer errors(0);
  std::ostringstream out;
  std::ostream err(&errors);
  EXPECT_EQ(RunCalculator({"--from-dem", "dem.tif", "--line", "rivers.gpkg", "--step", "1", "--out", "p"},
                          out, err),
            kSomeFailed);  // its notices went nowhere
  EXPECT_NE(out.str(), "");
}

// The real program, as a shell runs it.
class StandardOutputOfTheProgram : public StandardOutput {
 protected:
  // Runs quelvar-calc with standard output on `descriptor` and SIGPIPE ignored, files limited to
  // `fileBytes` when given; standard error through a pipe, which no limit cuts.
  static Outcome Run(int descriptor, const std::vector<std::string>& args,
                     std::optional<rlim_t> fileBytes = {}) {
    std::vector<std::string> argv = {QUELVAR_CALC_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    int errors[2];
    if (pipe(errors) != 0) return {-1, "", "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
      if (dup2(descriptor, STDOUT_FILENO) < 0 || dup2(errors[1], STDERR_FILENO) < 0) _exit(127);
      close(errors[0]);
      signal(SIGPIPE, SIG_IGN);  // ignored signals stay ignored in the program
      const rlimit limit{fileBytes.value_or(RLIM_INFINITY), RLIM_INFINITY};
      if (fileBytes && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
      execv(pointers[0], pointers.data());
      _exit(127);
    }
    close(errors[1]);
    std::string err;
    char chunk[4096];
    for (ssize_t got; (got = read(errors[0], chunk, sizeof chunk)) > 0;)
      err.append(chunk, static_cast<std::size_t>(got));
    close(errors[0]);
    int raw = 0;
    waitpid(child, &raw, 0);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", err};
  }
};

TEST_F(StandardOutputOfTheProgram, ExitsOneIntoAFullDeviceOrAClosedPipe) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"km.txt"}, std::vector<std::string>{"--summary", "km.txt", "m.txt"}}) {
    const Outcome run = Run(full, args);
    EXPECT_EQ(run.status, 1) << test::Joined(args);
    EXPECT_EQ(run.err, kNoSpace) << test::Joined(args);
  }
  close(full);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  const Outcome piped = Run(ends[1], {"--nodes", "km.txt"});
  close(ends[1]);
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.err, "quelvar-calc: cannot write standard output: Broken pipe\n");
}

// A file size limit (ulimit -f) fails a write as a full disk does: the program is not killed in the
// middle of a save, and neither a node file nor the save's temporary file is left.
TEST_F(StandardOutputOfTheProgram, ExitsOneAtTheFileSizeLimit) {
  const int out = open(folder_.Path("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(out, 0);
  const std::size_t entries = folder_.EntryCount();
  const Outcome imported = Run(out, {"--import", "reach.csv"}, 0);
  EXPECT_EQ(imported.status, 1);
  EXPECT_EQ(imported.err, "reach.txt: I/O error 223: File too large (writing the node file of reach.csv)\n");
  EXPECT_EQ(folder_.EntryCount(), entries);
  const Outcome results = Run(out, {"km.txt"}, 0);
  EXPECT_EQ(results.status, 1);
  EXPECT_EQ(results.err, "quelvar-calc: cannot write standard output: File too large\n");
  close(out);
}

}  // namespace
}  // namespace quelvar
