#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/core/temp_folder.h"

namespace quelvar::test {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the real quelvar-calc binary in a fresh folder, as a script would.
class CalculatorRun : public ::testing::Test {
 protected:
  // Arguments go through the shell as written: quote names that need it with Quoted.
  Outcome Calc(const std::string& args) {
    const std::string out = folder_.Path("stdout"), err = folder_.Path("stderr");
    const std::string command =
        "cd " + Quoted(folder_.Path("")) + " && " QUELVAR_CALC_PATH " " + args + " >" + out + " 2>" + err;
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(out), ReadBytes(err)};
  }

  static std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }

  TempFolder folder_;
};

}  // namespace quelvar::test
