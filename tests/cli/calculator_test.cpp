// Runs the real quelvar-calc binary, as a script would.
#include "tests/cli/calculator_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <thread>

namespace quelvar {
namespace {

using test::Outcome;

class Calculator : public test::CalculatorRun {
 protected:
  Calculator() {
    folder_.Write("km.txt", "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n");
    folder_.Write("m.txt", "0 100\n1500 101.75\n3200 103.875\n");
    folder_.Write("one.txt", "0 100\r\n");
    folder_.Write("empty.txt", "");
    folder_.Write("bad.txt", "0 100\r\n1,5 101\r\n");
  }
};

TEST_F(Calculator, PrintsTheResultTextsOfEachFileInUtf8) {
  const Outcome run = Calc("km.txt km.txt");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "km.txt\t 3.200(km)\t1.1902(\xE2\x80\xB0)\nkm.txt\t 3.200(km)\t1.1902(\xE2\x80\xB0)\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Calc("m.txt --unit m").out,
            "m.txt\t 3.200(km)\t1.1902(\xE2\x80\xB0)\n");  // one unit for all files
  EXPECT_EQ(Calc("--unit=m m.txt").out, "m.txt\t 3.200(km)\t1.1902(\xE2\x80\xB0)\n");
  EXPECT_EQ(Calc("--unit km m.txt").out, "m.txt\t3200.000(km)\t0.0012(\xE2\x80\xB0)\n");
}

TEST_F(Calculator, ReportsFailingFilesAndGoesOn) {
  const Outcome run = Calc("bad.txt km.txt missing.txt one.txt empty.txt nowhere/km.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "km.txt\t 3.200(km)\t1.1902(\xE2\x80\xB0)\n");
  EXPECT_EQ(run.err,
            "bad.txt: Invalid numeric input\n"
            "missing.txt: File not found\n"
            "one.txt: A profile needs at least two nodes\n"
            "empty.txt: A profile needs at least two nodes\n"
            "nowhere/km.txt: Invalid filename\n");
}

TEST_F(Calculator, ListsTheNodesAsTheGridShowsThem) {
  const Outcome run = Calc("--nodes km.txt one.txt empty.txt bad.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "1\t    0.00\t 100.000\n2\t    1.50\t 101.750\n3\t    3.20\t 103.875\n"
            "1\t    0.00\t 100.000\n");
  EXPECT_EQ(run.err, "bad.txt: Invalid numeric input\n");
}

TEST_F(Calculator, ExplainsItselfAndRefusesBadArguments) {
  const Outcome help = Calc("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: quelvar-calc", 0), 0u);
  for (const char* bad : {"", "--unit", "--unit ft km.txt", "--verbose km.txt", "--unit= km.txt", "--sheet",
                          "--summary", "--sheet km.txt km.txt", "--sheet --summary km.txt",
                          "--nodes --sheet km.txt", "--summary km.txt --nodes"}) {
    const Outcome run = Calc(bad);
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_EQ(run.out, "") << bad;
    EXPECT_EQ(run.err.rfind("quelvar-calc: ", 0), 0u) << bad;
    EXPECT_NE(run.err.find("Usage:"), std::string::npos) << bad;
  }
  EXPECT_EQ(Calc("-- --unit").err, "--unit: File not found\n");  // after --, every argument is a file
  EXPECT_EQ(Calc("--nodes km.txt --nodes").status, 0);           // a mode given twice is still one mode
  const std::string exclusive = Calc("--summary --nodes km.txt").err;
  EXPECT_EQ(exclusive.rfind("quelvar-calc: --nodes, --sheet and --summary exclude each other\n", 0), 0u);
}

// Devices and folders are refused before they are opened; pipes and FIFOs are read (process
// substitution is a normal use), but endless input without a node is given up.
TEST_F(Calculator, RefusesDevicesAndFoldersAndReadsFifos) {
  std::filesystem::create_directory(folder_.Path("folder"));
  const Outcome run = Calc("/dev/zero folder /dev/null km.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "km.txt\t 3.200(km)\t1.1902(\xE2\x80\xB0)\n");
  EXPECT_EQ(run.err,
            "/dev/zero: Not a node file: a device\nfolder: Not a node file: a folder\n"
            "/dev/null: Not a node file: a device\n");

  ASSERT_EQ(mkfifo(folder_.Path("fifo").c_str(), 0600), 0);
  const auto feed = [this](const std::string& bytes, int times) {
    return std::thread([this, bytes, times] {
      const int fd = open(folder_.Path("fifo").c_str(), O_WRONLY);
      for (int i = 0; i < times && write(fd, bytes.data(), bytes.size()) >= 0; ++i) {
      }
      close(fd);
    });
  };
  const auto previous = std::signal(SIGPIPE, SIG_IGN);  // the calculator stops reading the endless feed
  std::thread writer = feed("0 100\r\n1.5 101.75\r\n3.2 103.875\r\n", 1);
  EXPECT_EQ(Calc("--nodes fifo").out,
            "1\t    0.00\t 100.000\n2\t    1.50\t 101.750\n3\t    3.20\t 103.875\n");
  writer.join();
  writer = feed(std::string(1 << 20, '\0'), 200);
  EXPECT_EQ(Calc("fifo").err, "fifo: Not a node file: 64 MiB without a node\n");
  writer.join();
  std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace quelvar
