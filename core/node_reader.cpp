// Reading the node file. Numbers are runs of characters above code 32; everything of code 32 and
// below separates them, and a Ctrl+Z (never consumed) ends the file.
#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>

#include "core/extended_precision.h"
#include "core/failure.h"
#include "core/file_errors.h"
#include "core/input_file.h"
#include "core/node_file.h"
#include "core/number_text.h"
#include "core/table_text.h"
#include "core/text_encoding.h"

namespace quelvar {
namespace {

constexpr int kEndOfFile = -1;
constexpr int kCtrlZ = 26;
constexpr std::size_t kMaxRun = 64;
// A file (or a pipe) that goes on this long without a node is not a node file: /dev/zero through a
// pipe would otherwise be read for ever.
constexpr std::size_t kMaxBytesWithoutANode = std::size_t{64} << 20;

class MemoryBytes {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  int Peek() const { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_]) : kEndOfFile; }
  void Skip(std::size_t count = 1) { at_ += count; }
  std::string_view Head(std::size_t length) const { return bytes_.substr(at_, length); }
  std::string_view Ahead() const { return bytes_.substr(at_); }  // the bytes from the next on

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Reads a file descriptor through a buffer; read errors are thrown with the file's message.
class FileBytes {
 public:
  // With `hash`, every byte read is hashed into it. `size` is the length of a regular file as it was
  // seen before opening (-1 for a pipe or when unknown): a read that comes back short with exactly
  // that much read in all has reached the end, so no further call is needed to be told so. Anything
  // else (more bytes, fewer, a file replaced meanwhile) reads on until a read gives nothing.
  FileBytes(InputFile& file, std::uint64_t* hash, std::int64_t size)
      : file_(file), hash_(hash), left_(size) {}
  int Peek() {
    if (at_ == size_ && (ended_ || !Refill())) return kEndOfFile;
    return static_cast<unsigned char>(buffer_[at_]);
  }
  void Skip(std::size_t count = 1) { at_ += count; }
  // The bytes from the next on that are in the buffer (after a Peek, at least that one).
  std::string_view Ahead() const { return std::string_view(buffer_.data() + at_, size_ - at_); }
  // Up to `length` bytes from here on, fewer only at the end (a pipe may deliver them in pieces).
  std::string_view Head(std::size_t length) {
    length = std::min(length, buffer_.size());
    if (size_ - at_ < length) {
      std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(at_),
                buffer_.begin() + static_cast<std::ptrdiff_t>(size_), buffer_.begin());
      size_ -= at_;
      at_ = 0;
      while (size_ < length && !ended_ && Read(size_) > 0) {
      }
    }
    return std::string_view(buffer_.data() + at_, std::min(length, size_ - at_));
  }
  // Reads what is left, for the hash.
  void Drain() {
    while (Refill()) {
    }
  }

 private:
  // Reads into the buffer from `from` on; returns the bytes read, 0 at the end.
  std::size_t Read(std::size_t from) {
    const std::size_t got = file_.Read(buffer_.data() + from, buffer_.size() - from);
    if (hash_) *hash_ = HashBytes(*hash_, std::string_view(buffer_.data() + from, got));
    const bool shortRead = got < buffer_.size() - from;
    size_ = from + got;
    const auto read = static_cast<std::int64_t>(got);
    if (left_ >= 0) left_ = read <= left_ ? left_ - read : -1;  // longer than seen: read to the end
    // The end is remembered: asking again would cost a call on every look.
    ended_ = got == 0 || (left_ == 0 && shortRead);
    return got;
  }
  bool Refill() {
    at_ = 0;
    size_ = 0;
    return Read(0) > 0;
  }

  InputFile& file_;
  std::uint64_t* hash_;
  std::array<char, 65536> buffer_;  // left uninitialised: read() fills what is used
  std::size_t at_ = 0;
  std::size_t size_ = 0;
  std::int64_t
      left_;  // of a regular file, what is still to come as it was seen; -1 when only a read can tell
  bool ended_ = false;
};

// The reader counts the lines it passes (CR LF, LF or CR ends one) at the line ends it meets anyway,
// so that a failure can name the line it was met on; the text there is kept only when it fails.
// A value too large to store, at a line with its text. Out of line: the stores stay small enough to
// be inlined into the loop.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowOverflow(int line, std::string_view text) {
  throw LineFailure({{line, FileTextAsUtf8(text), kFloatingPointOverflow}});
}

template <class Bytes>
class NodeTextReader {
 public:
  explicit NodeTextReader(Bytes& bytes) : bytes_(bytes) {}

  bool AtEnd() {
    const int c = bytes_.Peek();
    return c == kEndOfFile || c == kCtrlZ;
  }

  void SkipSeparators() {
    for (;;) {
      const int c = bytes_.Peek();
      if (c > ' ' || c == kEndOfFile || c == kCtrlZ) return;
      Skip();
      if (c < ' ' && (c == '\n' || (c == '\r' && bytes_.Peek() != '\n'))) ++line_;
    }
  }

  // The line the next byte is on.
  int Line() const { return line_; }

  // A node was read: the count of bytes without one starts again.
  void NodeRead() { sinceNode_ = 0; }

  // The next number as stored, 0 at the end of the file; `wellFormed` is cleared for a malformed one
  // and for a missing one (the file ends where a number should be). `text`, when given, gets the run.
  // A number too large to store fails naming its line and text.
  Real48 ReadNumber(bool& wellFormed, std::string* text) {
    SkipSeparators();
    if (AtEnd()) {
      wellFormed = false;
      if (text) text->clear();
      return Real48();
    }
    std::string_view run;
    bool tooLong = false;  // longer than any number: malformed as a whole, never split
    if (TakeRunAtHand(run)) {
      tooLong = run.size() > kMaxRun;
      if (tooLong) run = run.substr(0, kMaxRun);
    } else {
      std::size_t length = 0;
      while (length < kMaxRun && bytes_.Peek() > ' ') {
        run_[length++] = static_cast<char>(bytes_.Peek());
        Skip();
      }
      run = std::string_view(run_.data(), length);
      tooLong = bytes_.Peek() > ' ';
      while (bytes_.Peek() > ' ') Skip();
    }
    if (text) text->assign(run);
    if (tooLong) {
      Malformed(run, true);
      wellFormed = false;
      return Real48();
    }
    const TextValue number = TextToReal(run);
    if (!number.wellFormed) {
      Malformed(run, false);
      wellFormed = false;
    }
    Real48 stored;
    if (!Real48::Fitted(number.value, stored)) [[unlikely]]
      ThrowOverflow(line_, run);
    return stored;
  }

  // The failure of a node with a malformed or missing number, `line` the line the node starts on:
  // the first malformed run and its line, or the node's line alone when its elevation is missing.
  LineFailure MalformedNode(int line) const {
    if (malformedLine_ == 0) return LineFailure({{line, "", kInvalidNumericInput}});
    return LineFailure({{malformedLine_, malformedText_, kInvalidNumericInput}});
  }

  // The node beyond the store's capacity, whose line starts here: the failure names it and its text.
  LineFailure TooManyNodesHere() {
    const int line = line_;
    constexpr std::size_t kLongest = 80;
    std::string text;
    while (!AtEnd() && text.size() <= kLongest && bytes_.Peek() != '\r' && bytes_.Peek() != '\n') {
      text += static_cast<char>(bytes_.Peek());
      Skip();
    }
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
    const Failure failure = TooManyNodes();
    return LineFailure({{line, Excerpt(FileTextAsUtf8(text)), failure.what()}}, failure.Kind());
  }

  // Up to and including the next CR or LF; a CR takes the LF right after it along.
  void SkipRestOfLine() {
    while (!AtEnd()) {
      const int c = bytes_.Peek();
      Skip();
      if (c == '\n') {
        ++line_;
        return;
      }
      if (c == '\r') {
        if (bytes_.Peek() == '\n') Skip();
        ++line_;
        return;
      }
    }
  }

 private:
  void Skip() {
    bytes_.Skip();
    if (++sinceNode_ > kMaxBytesWithoutANode) throw NoNodeWithin64MiB();
  }

  // Keeps the first malformed run of a node (the failure path only); `cut` for the start of a longer one.
  void Malformed(std::string_view run, bool cut) {
    if (malformedLine_ != 0) return;
    malformedLine_ = line_;
    malformedText_ = FileTextAsUtf8(run) + (cut ? "..." : "");
  }

  // The run of characters above code 32 from the next one on, taken where it lies when it ends within
  // the bytes at hand (nearly always): no copy. False, with nothing taken, when the run may go on past
  // them (the end of a buffer) or the source cannot show its bytes (decoded UTF-16).
  bool TakeRunAtHand(std::string_view& run) {
    if constexpr (requires { bytes_.Ahead(); }) {
      const std::string_view ahead = bytes_.Ahead();
      std::size_t length = 0;
      while (length < ahead.size() && static_cast<unsigned char>(ahead[length]) > ' ') ++length;
      if (length == ahead.size()) return false;
      run = ahead.substr(0, length);
      bytes_.Skip(length);
      sinceNode_ += length;
      if (sinceNode_ > kMaxBytesWithoutANode) throw NoNodeWithin64MiB();
      return true;
    } else {
      return false;
    }
  }

  Bytes& bytes_;
  std::size_t sinceNode_ = 0;
  int line_ = 1;
  int malformedLine_ = 0;  // 0 until a run is malformed
  std::string malformedText_;
  std::array<char, kMaxRun> run_;
};

// The step from the node before, stored; one too large to store fails naming the node's line.
inline Real48 StoredStep(Extended step, int line) {
  Real48 stored;
  if (!Real48::Fitted(step, stored)) [[unlikely]]
    ThrowOverflow(line, {});
  return stored;
}

template <class Bytes>
void ReadNodes(Bytes& bytes, ProfileStore& store, CellTable& rows, std::vector<NodeTexts>* texts) {
  NodeTextReader<Bytes> reader(bytes);
  if (texts) texts->clear();
  NodeTexts node;
  int count = 0;
  for (;;) {
    reader.SkipSeparators();  // a tail of blanks and line ends holds no node
    if (reader.AtEnd()) break;
    if (count == kProfileCapacity) throw reader.TooManyNodesHere();
    const auto i = static_cast<std::size_t>(count);
    const int line = reader.Line();
    bool wellFormed = true;
    store.X[i] = reader.ReadNumber(wellFormed, texts ? &node.distance : nullptr);
    store.H[i] = reader.ReadNumber(wellFormed, texts ? &node.elevation : nullptr);
    node.elevationLine = reader.Line();  // a run holds no line end: the line the elevation is on
    reader.SkipRestOfLine();
    if (!wellFormed) throw reader.MalformedNode(line);
    if (i > 0) store.DX[i] = StoredStep(store.X[i].ToExtended() - store.X[i - 1].ToExtended(), line);
    if (rows.KeepsTexts()) {  // the texts of stored values never fail, so skipping them changes nothing else
      rows.SetCell(1, count + 1, FormatFixed(store.X[i].ToExtended(), 8, 2));
      rows.SetCell(2, count + 1, FormatFixed(store.H[i].ToExtended(), 8, 3));
    }
    if (texts) {
      node.line = line;
      texts->push_back(node);
    }
    ++count;
    reader.NodeRead();
  }
  store.NodeCount = count;
}

// The reader over the file's text: a byte-order mark skipped, UTF-16 turned into 8-bit text.
template <class Bytes>
void ReadText(Bytes& bytes, ProfileStore& store, CellTable& rows, std::vector<NodeTexts>* texts) {
  const ExtendedPrecision precision;
  const DetectedEncoding detected = DetectEncoding(bytes.Head(kEncodingHead));
  for (std::size_t i = 0; i < detected.markLength; ++i) bytes.Skip();
  if (detected.encoding == TextEncoding::kBytes) {
    ReadNodes(bytes, store, rows, texts);
  } else {
    Utf16Bytes<Bytes> decoded(bytes, detected.encoding == TextEncoding::kUtf16BigEndian);
    ReadNodes(decoded, store, rows, texts);
  }
}

// Folders and devices are refused before they are opened: opening a device may do something, and
// reading one may never end.
void RefuseWhatIsNoFile(const FileStatus& status) {
  if (status.type == FileType::kFolder) throw Failure(FailureKind::kFolderNotANodeFile, kFolderNotANodeFile);
  if (status.type == FileType::kDevice) throw Failure(FailureKind::kDeviceNotANodeFile, kDeviceNotANodeFile);
}

}  // namespace

void LoadNodeText(std::string_view content, ProfileStore& store, CellTable& rows,
                  std::vector<NodeTexts>* texts) {
  MemoryBytes bytes(content);
  ReadText(bytes, store, rows, texts);
}

void LoadNodeFile(const std::string& name, ProfileStore& store, CellTable& rows,
                  std::vector<NodeTexts>* texts, FileStamp* stamp) {
  // Folders and devices are refused before they are opened: opening some devices does something.
  FileStatus status = StatusOf(name);
  const bool seenBefore = status.type != FileType::kNone;
  if (seenBefore) RefuseWhatIsNoFile(status);
  const std::int64_t size = status.Regular() ? status.size : -1;
  InputFile file(name, seenBefore ? &status : nullptr);
  // A device put in the file's place since is still read no further than the limit without a node.
  FileStamp seen;
  seen.hash = kEmptyHash;
  seen.read = TimeNow();
  FileBytes bytes(file, stamp ? &seen.hash : nullptr, size);
  ReadText(bytes, store, rows, texts);
  if (!stamp) return;
  bytes.Drain();
  status = file.Status();
  RefuseWhatIsNoFile(status);
  TakeStatus(seen, status);
  *stamp = seen;
}

}  // namespace quelvar
