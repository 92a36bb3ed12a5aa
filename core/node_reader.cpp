// Reading the node file. Numbers are runs of characters above code 32; everything of code 32 and
// below separates them, and a Ctrl+Z (never consumed) ends the file.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/node_file.h"
#include "core/number_text.h"

namespace quelvar {
namespace {

constexpr int kEndOfFile = -1;
constexpr int kCtrlZ = 26;
constexpr std::size_t kMaxRun = 64;

class MemoryBytes {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  int Peek() const { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_]) : kEndOfFile; }
  void Skip() { ++at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Reads a file descriptor through a buffer; read errors are thrown with the file's message.
class FileBytes {
 public:
  FileBytes(int fd, const std::string& name) : fd_(fd), name_(name) {}
  int Peek() {
    if (at_ == size_ && !Refill()) return kEndOfFile;
    return static_cast<unsigned char>(buffer_[at_]);
  }
  void Skip() { ++at_; }

 private:
  bool Refill() {
    ssize_t got;
    do {
      got = read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) ThrowFileError(errno, name_);
    at_ = 0;
    size_ = static_cast<std::size_t>(got);
    return size_ > 0;
  }

  int fd_;
  const std::string& name_;
  std::array<char, 65536> buffer_;  // left uninitialised: read() fills what is used
  std::size_t at_ = 0;
  std::size_t size_ = 0;
};

template <class Bytes>
class NodeTextReader {
 public:
  explicit NodeTextReader(Bytes& bytes) : bytes_(bytes) {}

  bool AtEnd() {
    const int c = bytes_.Peek();
    return c == kEndOfFile || c == kCtrlZ;
  }

  void SkipSeparators() {
    while (!AtEnd() && bytes_.Peek() <= ' ') bytes_.Skip();
  }

  // The next number, 0 at the end of the file; `wellFormed` is cleared for a malformed one and
  // for a missing one (the file ends where a number should be). `text`, when given, gets the run.
  Extended ReadNumber(bool& wellFormed, std::string* text) {
    SkipSeparators();
    if (AtEnd()) {
      wellFormed = false;
      if (text) text->clear();
      return Extended();
    }
    std::array<char, kMaxRun> run{};
    std::size_t length = 0;
    while (length < kMaxRun && bytes_.Peek() > ' ') {
      run[length++] = static_cast<char>(bytes_.Peek());
      bytes_.Skip();
    }
    if (text) text->assign(run.data(), length);
    const TextValue number = TextToReal(std::string_view(run.data(), length));
    if (!number.wellFormed) wellFormed = false;
    return number.value;
  }

  // Up to and including the next CR or LF; a CR takes the LF right after it along.
  void SkipRestOfLine() {
    while (!AtEnd()) {
      const int c = bytes_.Peek();
      bytes_.Skip();
      if (c == '\n') return;
      if (c == '\r') {
        if (bytes_.Peek() == '\n') bytes_.Skip();
        return;
      }
    }
  }

 private:
  Bytes& bytes_;
};

template <class Bytes>
void ReadNodes(Bytes& bytes, ProfileStore& store, CellTable& rows, std::vector<NodeTexts>* texts) {
  NodeTextReader<Bytes> reader(bytes);
  if (texts) texts->clear();
  NodeTexts node;
  int count = 0;
  for (;;) {
    reader.SkipSeparators();  // a tail of blanks and line ends holds no node
    if (reader.AtEnd()) break;
    if (count == kProfileCapacity) throw TooManyNodes();
    const auto i = static_cast<std::size_t>(count);
    bool wellFormed = true;
    store.X[i] = Store(reader.ReadNumber(wellFormed, texts ? &node.distance : nullptr));
    store.H[i] = Store(reader.ReadNumber(wellFormed, texts ? &node.elevation : nullptr));
    reader.SkipRestOfLine();
    if (!wellFormed) throw Failure(kInvalidNumericInput);
    if (i > 0) store.DX[i] = Store(store.X[i].ToExtended() - store.X[i - 1].ToExtended());
    if (rows.KeepsTexts()) {  // the texts of stored values never fail, so skipping them changes nothing else
      rows.SetCell(1, count + 1, FormatFixed(store.X[i].ToExtended(), 8, 2));
      rows.SetCell(2, count + 1, FormatFixed(store.H[i].ToExtended(), 8, 3));
    }
    if (texts) texts->push_back(node);
    ++count;
  }
  store.NodeCount = count;
}

// Closes the descriptor on every way out of the load.
class OpenFile {
 public:
  explicit OpenFile(const std::string& name) : fd_(open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) ThrowFileError(errno, name);
  }
  ~OpenFile() { close(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

void LoadNodeText(std::string_view content, ProfileStore& store, CellTable& rows,
                  std::vector<NodeTexts>* texts) {
  MemoryBytes bytes(content);
  ReadNodes(bytes, store, rows, texts);
}

void LoadNodeFile(const std::string& name, ProfileStore& store, CellTable& rows,
                  std::vector<NodeTexts>* texts) {
  const OpenFile file(name);
  FileBytes bytes(file.fd(), name);
  ReadNodes(bytes, store, rows, texts);
}

}  // namespace quelvar
