#include "core/platform/standard_stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace quelvar {

bool IsTerminal(int stream) { return isatty(stream) == 1; }

bool WriteStream(int stream, const char* data, std::size_t size, int& error) {
  while (size > 0) {
    const ssize_t written = write(stream, data, size);
    if (written >= 0) {
      data += written;
      size -= static_cast<std::size_t>(written);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{stream, POLLOUT, 0};  // an output left non-blocking by another program
      poll(&ready, 1, -1);
    } else if (errno != EINTR) {
      error = errno;
      return false;
    }
  }
  return true;
}

bool NeedsConsoleWrite(int) { return false; }  // a terminal takes the UTF-8 bytes

}  // namespace quelvar
