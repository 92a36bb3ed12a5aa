#include "cli/import_targets.h"

#include <filesystem>
#include <unordered_map>

#include "cli/calculator_texts.h"
#include "cli/import.h"
#include "cli/own_streams.h"
#include "core/platform/file_path.h"
#include "core/platform/file_status.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// What tells two names of one file apart from names of two files: device and inode where the file
// exists, else the absolute path with its folder's links resolved. Folders are resolved once each:
// a run may name many thousands of tables in a few folders.
class FileKeys {
 public:
  std::string KeyOf(const std::string& name) {
    if (const FileStatus status = StatusOf(name); status.type != FileType::kNone)
      return "inode " + std::to_string(status.device) + ":" + std::to_string(status.file);
    const std::filesystem::path path = PathOf(name);
    const std::filesystem::path parent = path.parent_path();
    const auto [folder, added] = folders_.try_emplace(parent.empty() ? "." : NameOf(parent));
    if (added) {
      std::error_code unresolved;  // a folder that cannot be resolved stays as it is named
      const std::filesystem::path absolute = std::filesystem::absolute(PathOf(folder->first), unresolved);
      const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, unresolved);
      folder->second = NameOf((unresolved ? absolute : resolved).lexically_normal());
    }
    return "path " + NameOf((PathOf(folder->second) / path.filename()).lexically_normal());
  }

 private:
  std::unordered_map<std::string, std::string> folders_;
};

}  // namespace

std::vector<OutputClash> ImportClashes(const Options& options) {
  FileKeys keys;
  std::vector<std::string> tableKeys;
  std::unordered_map<std::string, std::size_t> tables;  // a table's key -> the first table it names
  tableKeys.reserve(options.files.size());
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    tableKeys.push_back(keys.KeyOf(options.files[i]));
    tables.try_emplace(tableKeys.back(), i);
  }
  std::vector<OutputClash> clashes;
  std::unordered_map<std::string, std::size_t> nodeFiles;  // a node file's key -> its first table
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    const std::string& table = options.files[i];
    const std::string nodeFile = NodeFileOf(table, options);
    const std::string key = keys.KeyOf(nodeFile);
    if (key == tableKeys[i]) {
      clashes.push_back({table, texts::NodeFileIsTheTable(nodeFile)});
    } else if (const auto other = tables.find(key); other != tables.end()) {
      clashes.push_back({table, texts::NodeFileIsATable(nodeFile, options.files[other->second])});
    } else if (const auto [first, added] = nodeFiles.try_emplace(key, i); !added) {
      clashes.push_back({table, texts::NodeFileOfTwoTables(nodeFile, options.files[first->second])});
    } else if (const char* stream = OwnStreamAt(nodeFile)) {
      clashes.push_back({table, texts::OutputIsOwnStream(nodeFile, stream)});
    }
  }
  return clashes;
}

}  // namespace quelvar
