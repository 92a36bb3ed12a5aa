#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calculator.h"
#include "tests/core/case_name.h"
#include "tests/core/shell_run.h"
#include "tests/core/temp_folder.h"

namespace quelvar::test {

// Runs the calculator in this process, from a fresh folder as a script would (so file names read as
// given, "km.txt"), with its output and errors captured.
class CalculatorTest : public ::testing::Test {
 protected:
  CalculatorTest() { std::filesystem::current_path(folder_.Path("")); }
  ~CalculatorTest() override { std::filesystem::current_path(previous_); }

  static Outcome Calc(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCalculator(args, out, err);
    return {status, out.str(), err.str()};
  }

  // Two profiles whose results are the window's example, " 3.200(km)" and "1.1902(‰)".
  void WriteExampleProfiles() const {
    folder_.Write("km.txt", "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n");
    folder_.Write("m.txt", "0 100\n1500 101.75\n3200 103.875\n");
  }

  const std::filesystem::path previous_ = std::filesystem::current_path();
  TempFolder folder_;
};

// The arguments as a shell line would spell them, for messages.
inline std::string Joined(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) line += (line.empty() ? "" : " ") + (arg.empty() ? "''" : arg);
  return line;
}

}  // namespace quelvar::test
