/*
 * Turns the sheets of a workbook into node files in two passes. The first checks each sheet taken,
 * settles its node file's name and prepares the import; the second saves them. The geo module
 * supplies the cells, and ReadSheets turns them into the sheets to import, with any problems found
 * in them.
 */
#include "cli/workbook_import.h"

#include <filesystem>

#include "cli/calculator_texts.h"
#include "cli/import.h"
#include "cli/module_loader.h"
#include "cli/modules/geo_module.h"
#include "core/platform/file_path.h"
#include "core/table_text.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// A sheet's problems name the sheet, as the line printed for it does.
TableFailure SheetFailure(const SheetRead& sheet, bool spreadsheet) {
  // Works on a copy, since the sheet is const and its problems keep their unprefixed messages.
  std::vector<TableProblem> problems = sheet.read.problems;
  for (TableProblem& problem : problems)
    problem.message = texts::SheetPrefix(spreadsheet, PrintableText(sheet.sheet)) + ": " + problem.message;
  return TableFailure(std::move(problems));
}

// A sheet's node file, named only now, is none of the run's tables (the run's plan saw BOOK.txt).
void CheckNotATable(const std::string& nodeFile, const std::vector<std::string>& tables) {
  for (const std::string& table : tables) {
    std::error_code unknown;  // what cannot be compared is not the same file
    // Asks the file system instead of comparing names, so a link or another spelling of a table's
    // path is recognised too.
    if (std::filesystem::equivalent(PathOf(nodeFile), PathOf(table), unknown))
      throw Failure(texts::NodeFileIsATable(PrintableText(nodeFile), PrintableText(table)));
  }
}

}  // namespace

std::vector<WorkbookSheet> LoadWorkbook(const std::string& path, const std::string& only) {
  // The module is loaded on the first call and the reference kept for later ones; a load that
  // throws is tried again on the next call.
  static const GeoModule& geo = LoadModule<GeoModule>(kGeoModule, kGeoFactory);
  return geo.ReadWorkbook(path, only);
}

void WriteWorkbookImport(const std::string& book, const Options& options, std::ostream& out) {
  const bool spreadsheet = IsSpreadsheetFile(book);
  std::vector<SheetRead> sheets =
      ReadSheets(LoadWorkbook(book, options.sheet), options.table, options.allSheets);
  if (sheets.empty()) throw Failure(texts::NoSheetWithNumbers(spreadsheet));
  std::vector<ImportedTable> imports;
  for (const SheetRead& sheet : sheets) {
    if (!sheet.read.problems.empty()) throw SheetFailure(sheet, spreadsheet);
    const std::string nodeFile =
        options.allSheets ? SheetNodeFile(book, sheet.sheet) : NodeFileOf(book, options);
    // Needed just for names made from sheets, which could turn out to be one of the run's input
    // tables.
    if (options.allSheets) CheckNotATable(nodeFile, options.files);
    // Two sheets can lead to the same node file name, and the second would then replace the first
    // one's nodes.
    for (const ImportedTable& taken : imports) {
      if (taken.nodeFile == nodeFile) throw Failure(texts::SheetsOneFile(PrintableText(nodeFile)));
    }
    imports.push_back(PrepareImport(book, sheet.read, nodeFile, options));
  }
  // The first loop added one import per sheet, so index i means the same sheet in both vectors.
  // Saving waits for that loop to end: a problem in the last sheet stops the run before the first
  // is saved.
  for (std::size_t i = 0; i < imports.size(); ++i)
    SaveImport(book, imports[i], sheets[i].read, options, out,
               "\t" + texts::SheetPrefix(spreadsheet, PrintableText(sheets[i].sheet)));
}

}  // namespace quelvar
