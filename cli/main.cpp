#include <unistd.h>

#include <csignal>

#include <iostream>
#include <string>
#include <vector>

#include "cli/calculator.h"
#include "cli/descriptor_buffer.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A file grown past the size limit (ulimit -f) fails its write, as a full disk does, so that the
  // save cleans up and says so, rather than the program being killed in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Standard output through a buffer that keeps why a write failed: the run reports it.
  quelvar::DescriptorBuffer standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  return quelvar::RunCalculator(args, out, std::cerr);
}
