/*
 * Gathers output in a fixed array and passes it to WriteStream when the array is full, when the
 * stream is flushed, or at a newline when writing by line. Both ways out go through WriteAll,
 * where a set error_ stops further writing. The destructor does not drain, so the stream must be
 * flushed before the buffer goes.
 */
#include "cli/descriptor_buffer.h"

#include <cerrno>
#include <cstring>

#include "core/platform/standard_stream.h"

namespace quelvar {

DescriptorBuffer::DescriptorBuffer(int descriptor)
    : descriptor_(descriptor), byLine_(IsTerminal(descriptor) || NeedsConsoleWrite(descriptor)) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  // Called with eof, this is only a request to drain; not_eof keeps success from looking like
  // failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  if (byLine_ && c == '\n' && !Drain()) return traits_type::eof();
  return c;
}

std::streamsize DescriptorBuffer::xsputn(const char* data, std::streamsize size) {
  if (size <= epptr() - pptr()) {
    std::memcpy(pptr(), data, static_cast<std::size_t>(size));
    pbump(static_cast<int>(size));
    if (byLine_ && std::memchr(data, '\n', static_cast<std::size_t>(size)) && !Drain()) return 0;
    return size;
  }
  // More than the room left: what is buffered goes first, then this at once.
  if (!Drain() || !WriteAll(data, static_cast<std::size_t>(size))) return 0;
  return size;
}

int DescriptorBuffer::sync() { return Drain() ? 0 : -1; }

bool DescriptorBuffer::Drain() {
  const bool written = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // The array is emptied even after a failed write, so its unwritten bytes are dropped.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return written;
}

bool DescriptorBuffer::WriteAll(const char* data, std::size_t size) {
  if (error_ != 0) return false;
  return WriteStream(descriptor_, data, size, error_);
}

std::string WriteFailureReason(const std::ostream& out) {
  const auto* buffer = dynamic_cast<const DescriptorBuffer*>(out.rdbuf());
  return buffer && buffer->Error() != 0 ? std::strerror(buffer->Error()) : "";
}

}  // namespace quelvar
