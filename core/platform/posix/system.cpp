#include "core/platform/system.h"

#include <sched.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

namespace quelvar {

std::string SystemErrorText(int error) {
  const char* description = strerrordesc_np(error);  // unlike strerror, safe on any thread
  return description ? description : "";
}

std::tm UtcTime(std::time_t time) {
  std::tm utc{};
  gmtime_r(&time, &utc);
  return utc;
}

std::string OwnProgramPath() {
  std::error_code unknown;
  return std::filesystem::canonical("/proc/self/exe", unknown).string();
}

unsigned ProcessorCount() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
    return static_cast<unsigned>(CPU_COUNT(&cores));
  const unsigned all = std::thread::hardware_concurrency();
  return all > 0 ? all : 1;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void PrepareProcess() {
  // A file grown past the size limit (ulimit -f) fails its write, as a full disk does, so that the
  // save cleans up and says so, rather than the program being killed in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace quelvar
