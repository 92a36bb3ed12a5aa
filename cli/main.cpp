// quelvar-calc. --from-dem is run by the DEM helper program (quelvar-calc-dem, beside this program in
// a build, in ../libexec/quelvar when installed) in place of this process: the DEM libraries take
// longer to load than a batch of small files takes to compute, so only that run loads them.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/calculator.h"
#include "cli/calculator_texts.h"

namespace {

// The helper's path, found from this program's own file, never from the environment.
std::string DemHelper() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = self.parent_path();
  for (const std::filesystem::path& helper :
       {folder / "../libexec/quelvar" / quelvar::calculator_texts::kDemHelper,
        folder / quelvar::calculator_texts::kDemHelper}) {
    if (access(helper.c_str(), X_OK) == 0) return helper.string();
  }
  return (folder / "../libexec/quelvar" / quelvar::calculator_texts::kDemHelper).string();
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = quelvar::RunCalculatorWith(
      args, std::cout, std::cerr, [argv](const quelvar::Options&, std::ostream&, std::ostream& err) {
        const std::string helper = DemHelper();
        execv(helper.c_str(), argv);
        err << quelvar::calculator_texts::kProgram << ": " << helper << ": " << std::strerror(errno) << '\n';
        return quelvar::kSomeFailed;
      });
  std::cout.flush();
  return status;
}
