#include <iostream>
#include <string>
#include <vector>

#include "cli/calculator.h"
#include "cli/descriptor_buffer.h"
#include "core/platform/standard_stream.h"
#include "core/platform/system.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  quelvar::PrepareProcess();
  const std::vector<std::string> args = quelvar::ProgramArguments(argc, argv);
  // Standard output through a buffer that keeps why a write failed: the run reports it.
  quelvar::DescriptorBuffer standardOutput(1);
  std::ostream out(&standardOutput);
  // A console that takes characters gets the messages as characters too, so that names show.
  quelvar::DescriptorBuffer standardError(2);
  if (quelvar::NeedsConsoleWrite(2)) std::cerr.rdbuf(&standardError);
  return quelvar::RunCalculator(args, out, std::cerr);
}
