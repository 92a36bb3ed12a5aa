/*
 * Decides by extension which files are read as sheets of cells, selects the sheet reads to import
 * and names a sheet's node file. ReadSheets drops sheets without a digit, reads the others with
 * ReadTableCells, then returns them all or narrows them to one. The extension tests look at the
 * disk only for a .csv, which counts when a .csvt stands beside it.
 */
#include "core/workbook_sheets.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "core/file_stem.h"
#include "core/platform/file_path.h"

namespace quelvar {
namespace {

std::string LowerExtension(const std::filesystem::path& path) {
  std::string extension = NameOf(path.extension());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// A .csvt beside the .csv, in either case as GDAL looks for it.
bool HasCsvt(const std::filesystem::path& csv) {
  std::error_code ignored;
  for (const char* extension : {".csvt", ".CSVT"}) {
    // The error_code overload keeps a file system error from throwing: it counts as no .csvt, and
    // the .csv is then no workbook.
    if (std::filesystem::is_regular_file(std::filesystem::path(csv).replace_extension(extension), ignored))
      return true;
  }
  return false;
}

// Whether a cell holds something a number might be read from: a digit.
bool HoldsNumber(const WorkbookSheet& sheet) {
  // One digit anywhere is enough, so a sheet of notes with "Section 2" in a cell is still read.
  return std::any_of(sheet.rows.begin(), sheet.rows.end(), [](const TableCellRecord& row) {
    return std::any_of(row.cells.begin(), row.cells.end(), [](const std::string& cell) {
      return std::any_of(cell.begin(), cell.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    });
  });
}

}  // namespace

bool IsSpreadsheetFile(const std::string& path) {
  const std::string extension = LowerExtension(PathOf(path));
  return extension == ".xlsx" || extension == ".xls" || extension == ".ods";
}

bool IsWorkbookFile(const std::string& path) {
  const std::string extension = LowerExtension(PathOf(path));
  if (extension == ".csv") return HasCsvt(PathOf(path));
  return IsSpreadsheetFile(path) || extension == ".gpkg" || extension == ".dbf";
}

std::vector<SheetRead> ReadSheets(const std::vector<WorkbookSheet>& sheets, const TableOptions& options,
                                  bool all) {
  std::vector<SheetRead> reads;
  for (const WorkbookSheet& sheet : sheets) {
    if (HoldsNumber(sheet)) reads.push_back({sheet.name, ReadTableCells(sheet.rows, options)});
  }
  if (all || reads.empty()) return reads;
  // Moves the match out of `reads`, which is harmless because a found read is returned at once; a
  // miss leaves `reads` whole for the next test.
  const auto first = [&reads](auto&& which) {
    const auto found = std::find_if(reads.begin(), reads.end(), which);
    return found == reads.end() ? std::vector<SheetRead>{} : std::vector<SheetRead>{std::move(*found)};
  };
  // The unary plus turns both lambdas into function pointers, giving the list one element type.
  // Order matters: a clean third sheet wins over a first one with problems.
  for (auto&& which : {+[](const SheetRead& r) { return r.read.problems.empty(); },
                       +[](const SheetRead& r) { return !ColumnsUndecided(r.read); }}) {
    if (std::vector<SheetRead> chosen = first(which); !chosen.empty()) return chosen;
  }
  return {std::move(reads.front())};
}

std::string SheetNodeFile(const std::string& book, const std::string& sheet) {
  const std::filesystem::path path = PathOf(book);
  const std::string name = FileStem(NameOf(path.stem()) + "-" + sheet) + ".txt";
  return NameOf(path.parent_path() / PathOf(name));
}

}  // namespace quelvar
