#include "cli/import.h"

#include <sys/stat.h>

#include <filesystem>

#include "cli/calculator_texts.h"
#include "cli/node_file_output.h"
#include "cli/profile_unit.h"
#include "core/node_file.h"
#include "core/table_node_file.h"
#include "core/table_text.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// Refuses to replace an existing file without --force, and the table itself at all: that would
// lose the table.
void CheckTarget(const std::string& table, const std::string& nodeFile, bool force) {
  struct stat target {};
  if (lstat(nodeFile.c_str(), &target) != 0) return;  // nothing there (or nothing to be seen: the save says)
  struct stat source {};
  if (stat(nodeFile.c_str(), &target) == 0 && stat(table.c_str(), &source) == 0 &&
      target.st_dev == source.st_dev && target.st_ino == source.st_ino)
    throw Failure(texts::NodeFileIsTheTable(nodeFile));
  if (!force) throw Failure(texts::NodeFileExists(nodeFile));
}

// Where the node file came from, for its side file: the table, and the unit its header names.
ProfileOrigin TableOrigin(const std::string& table, DistanceUnit unit) {
  ProfileOrigin origin;
  if (unit != DistanceUnit::kNotNamed) origin.metres = unit == DistanceUnit::kMetres;
  origin.source = "table";
  std::error_code ignored;  // a table just read has a place; without one, the name as given
  const std::filesystem::path absolute = std::filesystem::absolute(table, ignored);
  origin.table = absolute.empty() ? table : absolute.lexically_normal().string();
  return origin;
}

}  // namespace

std::string NodeFileBeside(const std::string& table) {
  return std::filesystem::path(table).replace_extension(".txt").string();
}

std::string NodeFileOf(const std::string& table, const Options& options) {
  return options.out.empty() ? NodeFileBeside(table) : options.out;
}

void WriteImport(const std::string& table, const Options& options, std::ostream& out) {
  const TableRead read = ReadTableFile(table, options.table);
  if (!read.problems.empty()) throw TableFailure(read.problems);
  ImportedNodes imported =
      ImportNodes(read.nodes, options.round ? TableRounding::kToGrid : TableRounding::kExact);
  if (!imported.shownOtherwise.empty()) {
    imported.shownOtherwise.push_back(
        {TableProblemKind::kShownOtherwise, TableValue::kRow, 0, "", texts::kRoundWrites});
    throw TableFailure(imported.shownOtherwise);
  }
  const std::string nodeFile = NodeFileOf(table, options);
  CheckTarget(table, nodeFile, options.force);
  CheckOriginIsNoInput(nodeFile, {table});
  if (!WriteNodeFileFor(nodeFile, NodeFileText(imported.rows, imported.lastRow), options.force, table))
    throw Failure(texts::NodeFileExists(nodeFile));  // made since it was looked at
  WriteOriginBeside(nodeFile, TableOrigin(table, read.unit));
  out << texts::Imported(PrintableText(nodeFile), read.nodes.size());
  if (read.unit == DistanceUnit::kMetres) out << texts::kHeaderSaysMetres;
  if (read.unit == DistanceUnit::kKilometres) out << texts::kHeaderSaysKilometres;
  out << '\n';
}

}  // namespace quelvar
