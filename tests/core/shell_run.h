#pragma once

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/core/temp_folder.h"

namespace quelvar::test {

// What a run of the calculator gave: in this process or as a process.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The output of a shell command line.
inline std::string CommandOutput(const std::string& line) {
  std::string output;
#ifdef _WIN32
  // Under Windows no shell runs the line (a failed test's diff): the message says so much.
  output = "(not run on Windows: " + line + ")\n";
#else
  if (FILE* pipe = popen(line.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
#endif
  return output;
}

inline std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A bash command line run in the folder as a script would run it, with $calc naming the program
// `calc`; its two streams are captured in files there ("stdout", "stderr").
#ifndef _WIN32
inline Outcome RunInBash(const TempFolder& folder, const std::string& calc, const std::string& line) {
  const std::string out = folder.Path("stdout"), err = folder.Path("stderr");
  const std::string script = "cd " + ShellQuoted(folder.Path("")) + " && calc=" + ShellQuoted(calc) +
                             " && { " + line + "; } >" + ShellQuoted(out) + " 2>" + ShellQuoted(err);
  const int raw = std::system(("bash -c " + ShellQuoted(script)).c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(out), ReadBytes(err)};
}
#endif

}  // namespace quelvar::test
