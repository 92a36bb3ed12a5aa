// Writing the node file, so that it always reads back as the nodes the rows show, and so that the
// old file stays whole until the new one is safely on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/node_file.h"
#include "core/number_text.h"
#include "core/path_parts.h"
#include "core/real48.h"

namespace quelvar {
namespace {

constexpr std::size_t kMaxRun = 64;  // the reader takes at most this many characters as one number

// Why a cell text would not read back as one number by itself, or nothing when it would.
std::optional<RowProblem> Unreadable(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return RowProblem::kNotANumber;
  const std::size_t end = text.find(' ', start);
  const std::size_t stop = end == std::string::npos ? text.size() : end;
  if (text.find_first_not_of(' ', stop) != std::string::npos) return RowProblem::kNotANumber;
  for (std::size_t i = start; i < stop; ++i) {
    if (static_cast<unsigned char>(text[i]) <= ' ') return RowProblem::kNotANumber;  // tab, line end, Ctrl+Z
  }
  if (stop - start > kMaxRun) return RowProblem::kTooLong;
  const TextValue number = TextToReal(std::string_view(text).substr(start, stop - start));
  if (!number.wellFormed) return RowProblem::kNotANumber;
  try {
    Store(number.value);
  } catch (const Failure&) {
    return RowProblem::kTooLarge;
  }
  return std::nullopt;
}

void Check(const std::string& text, int row, RowPart part) {
  if (const std::optional<RowProblem> problem = Unreadable(text)) throw RowRefusal(row, part, *problem);
}

}  // namespace

std::string NodeFileText(const CellTable& rows, int lastRow) {
  std::string content;
  for (int r = 1; r <= lastRow; ++r) {
    const std::string distance = rows.Cell(1, r);
    if (distance.empty()) continue;
    const std::string x = TrimTrailingZeros(distance);
    const std::string h = TrimTrailingZeros(rows.Cell(2, r));
    Check(x, r, RowPart::kDistance);
    Check(h, r, RowPart::kElevation);
    content += x + "  " + h + "\r\n";
  }
  return content;
}

namespace {

// The file a name stands for: symbolic links followed, so the link stays and its target is replaced.
std::string FinalTarget(const std::string& name) {
  std::string target = name;
  for (int depth = 0; depth < 40; ++depth) {
    std::vector<char> link(PATH_MAX + 1);
    const ssize_t length = readlink(target.c_str(), link.data(), PATH_MAX);
    if (length < 0) return target;  // not a link (or missing: then it is created)
    std::string next(link.data(), static_cast<std::size_t>(length));
    const std::string::size_type slash = target.find_last_of('/');
    if (next.front() != '/' && slash != std::string::npos) next = target.substr(0, slash + 1) + next;
    target = next;
  }
  ThrowFileError(ELOOP, name);
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The temporary file, removed again unless it was renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& target, const std::string& name)
      : path_(FolderOf(target) + "/." + BaseOf(target) + ".XXXXXX"), name_(name) {
    fd_ = mkstemp(path_.data());
    if (fd_ < 0) ThrowFileError(errno, name_);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!renamed_) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(const std::string& content) {
    std::size_t written = 0;
    while (written < content.size()) {
      const ssize_t n = write(fd_, content.data() + written, content.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail();
      written += static_cast<std::size_t>(n);
    }
  }

  void TakeOver(const struct stat* old) {
    if (fchmod(fd_, old ? old->st_mode & 07777 : NewFileMode()) != 0) Fail();
    if (old && geteuid() == 0) {
      [[maybe_unused]] const int ignored = fchown(fd_, old->st_uid, old->st_gid);  // best effort
    }
  }

  void CommitAs(const std::string& target) {
    if (fsync(fd_) != 0) Fail();
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) Fail();
    if (rename(path_.c_str(), target.c_str()) != 0) Fail();
    renamed_ = true;
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      fsync(folder);  // the rename itself reaches the disk; best effort
      close(folder);
    }
  }

 private:
  [[noreturn]] void Fail() { ThrowFileError(errno, name_); }

  std::string path_;
  const std::string& name_;
  int fd_ = -1;
  bool renamed_ = false;
};

}  // namespace

std::string TrimTrailingZeros(const std::string& text) {
  if (text.empty() || text.find('.') == std::string::npos) return text;
  std::size_t k = text.size();
  while (k > 0 && text[k - 1] != '.' && !(text[k - 1] >= '1' && text[k - 1] <= '9')) --k;
  return text.substr(0, k + 1);
}

void SaveNodeFile(const std::string& name, const CellTable& rows, int lastRow) {
  const std::string content = NodeFileText(rows, lastRow);
  const std::string target = FinalTarget(name);
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) ThrowFileError(EISDIR, name);
    // A file nobody may write is read-only, also for the superuser.
    if ((old.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0) ThrowFileError(EACCES, name);
  }
  TemporaryFile temporary(target, name);
  temporary.Write(content);
  temporary.TakeOver(exists ? &old : nullptr);
  temporary.CommitAs(target);
}

}  // namespace quelvar
