#include "cli/own_streams.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quelvar {

const char* OwnStreamAt(const std::string& path) {
  struct stat file {};
  if (stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return nullptr;  // only a file is replaced
  for (const auto& [fd, name] :
       {std::pair{STDOUT_FILENO, "standard output"}, {STDERR_FILENO, "standard error"}}) {
    struct stat stream {};
    if (fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev && stream.st_ino == file.st_ino) return name;
  }
  return nullptr;
}

}  // namespace quelvar
