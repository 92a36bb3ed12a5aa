// quelvar-calc --jobs: files processed on several threads give the bytes of one thread, in the order
// of the arguments, failures included, in every mode.
#include <string>
#include <vector>

#include "tests/cli/calculator_fixture.h"

namespace quelvar {
namespace {

using test::Outcome;

// Profiles of every size up to full, each with its own result, and between them files that fail in
// each way a file can: malformed, missing, too short, a zero length, too many nodes, a folder.
class Jobs : public test::CalculatorTest {
 protected:
  Jobs() {
    for (int f = 0; f < 150; ++f) {
      const std::string name = "p" + std::to_string(f) + ".txt";
      std::string text;
      const int nodes = f % 10 == 0 ? 1001 : 2 + (f * 37) % 120;
      for (int i = 0; i < nodes; ++i)
        text += std::to_string(i * (f + 3)) + "." + std::to_string(i % 100) + "  " +
                std::to_string(100 + (i * f) % 71) + ".125\r\n";
      switch (f % 13) {
        case 3:
          text += "1,5 100\r\n";
          break;
        case 5:
          text = "0 100\r\n";
          break;
        case 7:
          text += "0 120\r\n";
          break;
        case 11:
          for (int i = 0; i < 1001; ++i) text += "1 1\r\n";
          break;
        default:
          break;
      }
      folder_.Write(name, text);
      files_.push_back(name);
      if (f % 17 == 4) files_.push_back("missing" + std::to_string(f) + ".txt");
      if (f % 29 == 9) files_.push_back(".");
    }
  }
  std::vector<std::string> files_;
};

TEST_F(Jobs, GiveTheBytesOfOneThreadInTheOrderOfTheArgumentsInEveryMode) {
  for (const std::vector<std::string>& mode : std::vector<std::vector<std::string>>{
           {}, {"--unit", "m"}, {"--nodes"}, {"--summary"}, {"--summary", "--unit", "m"}}) {
    std::vector<std::string> args = mode;
    args.insert(args.end(), files_.begin(), files_.end());
    std::vector<std::string> one = args;
    one.push_back("--jobs=1");
    const Outcome sequential = Calc(one);
    EXPECT_EQ(sequential.status, 1) << test::Joined(mode);
    EXPECT_NE(sequential.err.find("p3.txt:114: Invalid numeric input: \"1,5\"\n"), std::string::npos);
    EXPECT_LT(sequential.err.find("p3.txt:"), sequential.err.find("missing4.txt:"));
    for (const char* jobs : {"2", "3", "8", "64"}) {
      std::vector<std::string> parallel = args;
      parallel.insert(parallel.begin(), {"--jobs", jobs});
      const Outcome run = Calc(parallel);
      EXPECT_EQ(run.status, sequential.status) << test::Joined(mode) << " --jobs " << jobs;
      EXPECT_EQ(run.out, sequential.out) << test::Joined(mode) << " --jobs " << jobs;
      EXPECT_EQ(run.err, sequential.err) << test::Joined(mode) << " --jobs " << jobs;
    }
  }
}

// A folder of the summary expands in place, among the other arguments; its files and a failing folder
// keep their places too.
TEST_F(Jobs, KeepFoldersInTheirPlaceInTheSummary) {
  std::filesystem::create_directory(folder_.Path("reach"));
  for (int f = 0; f < 40; ++f) folder_.Write("reach/r" + std::to_string(100 + f) + ".txt", "0 1\r\n2 3\r\n");
  const std::vector<std::string> args = {"--summary", "p1.txt", "reach", "p3.txt", "nowhere", "p2.txt"};
  std::vector<std::string> one = args;
  one.push_back("--jobs=1");
  const Outcome sequential = Calc(one);
  EXPECT_EQ(sequential.err, "p3.txt:114: Invalid numeric input: \"1,5\"\nnowhere: File not found\n");
  EXPECT_LT(sequential.out.find("reach/r139.txt"), sequential.out.find("p3.txt"));
  std::vector<std::string> parallel = args;
  parallel.push_back("--jobs=5");
  const Outcome run = Calc(parallel);
  EXPECT_EQ(run.out, sequential.out);
  EXPECT_EQ(run.err, sequential.err);
  EXPECT_EQ(run.status, sequential.status);
}

}  // namespace
}  // namespace quelvar
