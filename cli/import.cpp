#include "cli/import.h"

#include <filesystem>
#include <optional>

#include "cli/calculator_texts.h"
#include "cli/node_file_output.h"
#include "cli/profile_unit.h"
#include "cli/workbook_import.h"
#include "core/node_file.h"
#include "core/platform/file_path.h"
#include "core/platform/file_status.h"
#include "core/table_node_file.h"
#include "core/table_text.h"
#include "core/workbook_sheets.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// Refuses to replace an existing file without --force, and the table itself at all: that would
// lose the table.
void CheckTarget(const std::string& table, const std::string& nodeFile, bool force) {
  // Nothing there (or nothing to be seen: the save says).
  if (EntryStatusOf(nodeFile).type == FileType::kNone) return;
  if (SameFile(StatusOf(nodeFile), StatusOf(table))) throw Failure(texts::NodeFileIsTheTable(nodeFile));
  if (!force) throw Failure(texts::NodeFileExists(nodeFile));
}

// The file's device and inode, where it exists.
std::optional<std::string> KeyOf(const std::string& file) {
  const FileStatus status = StatusOf(file);
  if (status.type == FileType::kNone) return std::nullopt;
  return std::to_string(status.device) + ":" + std::to_string(status.file);
}

// Where the node file came from, for its side file: the table, and the unit its header names.
ProfileOrigin TableOrigin(const std::string& table, DistanceUnit unit) {
  ProfileOrigin origin;
  if (unit != DistanceUnit::kNotNamed) origin.metres = unit == DistanceUnit::kMetres;
  origin.source = "table";
  std::error_code ignored;  // a table just read has a place; without one, the name as given
  const std::filesystem::path absolute = std::filesystem::absolute(PathOf(table), ignored);
  origin.table = absolute.empty() ? table : NameOf(absolute.lexically_normal());
  return origin;
}

// What the import chose and skipped, one line each after its result line.
void WriteNotices(const std::string& table, const std::vector<TableNotice>& notices, std::ostream& out) {
  for (const TableNotice& notice : notices) {
    out << PrintableText(table);  // names escaped, as in the result line
    if (notice.line > 0) out << ':' << notice.line;
    out << texts::kNote << notice.message;
    if (!notice.text.empty()) out << ": \"" << PrintableText(notice.text) << '"';
    out << '\n';
  }
}

}  // namespace

std::string NodeFileBeside(const std::string& table) {
  return NameOf(PathOf(table).replace_extension(".txt"));
}

std::string NodeFileOf(const std::string& table, const Options& options) {
  return options.out.empty() ? NodeFileBeside(table) : options.out;
}

ImportedTable PrepareImport(const std::string& table, const TableRead& read, const std::string& nodeFile,
                            const Options& options) {
  ImportedNodes imported =
      ImportNodes(read.nodes, options.round ? TableRounding::kToGrid : TableRounding::kExact);
  if (!imported.shownOtherwise.empty()) {
    imported.shownOtherwise.push_back(
        {TableProblemKind::kShownOtherwise, TableValue::kRow, 0, "", texts::kRoundWrites});
    throw TableFailure(imported.shownOtherwise);
  }
  CheckTarget(table, nodeFile, options.force);
  CheckOriginIsNoInput(nodeFile, {table});
  return {nodeFile, std::move(imported)};
}

void SaveImport(const std::string& table, const ImportedTable& import, const TableRead& read,
                const Options& options, std::ostream& out, const std::string& suffix) {
  if (const std::optional<std::string> key = KeyOf(import.nodeFile); key && options.imported->contains(*key))
    throw Failure(texts::NodeFileWrittenBefore(import.nodeFile));
  if (!WriteNodeFileFor(import.nodeFile, NodeFileText(import.nodes.rows, import.nodes.lastRow), options.force,
                        table))
    throw Failure(texts::NodeFileExists(import.nodeFile));  // made since it was looked at
  if (const std::optional<std::string> key = KeyOf(import.nodeFile)) options.imported->insert(*key);
  WriteOriginBeside(import.nodeFile, TableOrigin(table, read.unit));
  out << texts::Imported(PrintableText(import.nodeFile), read.nodes.size());
  if (read.unit == DistanceUnit::kMetres) out << texts::kHeaderSaysMetres;
  if (read.unit == DistanceUnit::kKilometres) out << texts::kHeaderSaysKilometres;
  out << suffix << '\n';
  WriteNotices(table, read.notices, out);
}

void WriteImport(const std::string& table, const Options& options, std::ostream& out) {
  if (IsWorkbookFile(table)) return WriteWorkbookImport(table, options, out);
  if (!options.sheet.empty() || options.allSheets) throw Failure(texts::kSheetsOfWorkbooks);
  const TableRead read = ReadTableFile(table, options.table);
  if (!read.problems.empty()) throw TableFailure(read.problems);
  SaveImport(table, PrepareImport(table, read, NodeFileOf(table, options), options), read, options, out);
}

}  // namespace quelvar
