// What every system's input file reads alike.
#include "core/input_file.h"

#include <array>

namespace quelvar {

std::string ReadFileBytes(const std::string& name, std::size_t limit) {
  InputFile file(name);
  std::string bytes;
  std::array<char, 65536> buffer;
  while (bytes.size() <= limit) {
    const std::size_t got = file.Read(buffer.data(), buffer.size());
    if (got == 0) break;
    bytes.append(buffer.data(), got);
  }
  return bytes;
}

}  // namespace quelvar
