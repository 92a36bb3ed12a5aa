#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

namespace quelvar {

// The calculator's standard output: a buffer onto a file descriptor that keeps why a write failed
// (errno), so that a full disk or a closed pipe is reported as such. After a failed write it takes
// nothing more, and the stream on it goes bad. Onto a terminal each line is written as it ends.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int descriptor);
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  // The errno of the first write that failed, 0 while none has.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  bool Drain();
  bool WriteAll(const char* data, std::size_t size);

  int descriptor_;
  bool byLine_;
  int error_ = 0;
  std::array<char, 64 * 1024> buffer_{};
};

// Why `out` took no more output: the system's reason where its buffer is a DescriptorBuffer
// ("No space left on device"), else "".
std::string WriteFailureReason(const std::ostream& out);

}  // namespace quelvar
