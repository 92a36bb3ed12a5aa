#include "cli/workbook_import.h"

#include "cli/calculator_texts.h"
#include "cli/import.h"
#include "cli/module_loader.h"
#include "geo/module/geo_module.h"
#include "geo/module/workbook_entry.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// A sheet's problems name the sheet, as the line printed for it does.
TableFailure SheetFailure(const SheetRead& sheet, bool spreadsheet) {
  std::vector<TableProblem> problems = sheet.read.problems;
  for (TableProblem& problem : problems)
    problem.message = texts::SheetPrefix(spreadsheet, sheet.sheet) + ": " + problem.message;
  return TableFailure(std::move(problems));
}

}  // namespace

std::vector<WorkbookSheet> LoadWorkbook(const std::string& path, const std::string& only) {
  static const auto entry = reinterpret_cast<WorkbookEntryPoint>(LoadModule(kGeoModule, kWorkbookEntryPoint));
  std::vector<WorkbookSheet> sheets;
  std::string failure;
  if (!entry(path.c_str(), only.c_str(), &sheets, &failure)) throw Failure(failure);
  return sheets;
}

void WriteWorkbookImport(const std::string& book, const Options& options, std::ostream& out) {
  const bool spreadsheet = IsSpreadsheetFile(book);
  std::vector<SheetRead> sheets =
      ReadSheets(LoadWorkbook(book, options.sheet), options.table, options.allSheets);
  if (sheets.empty()) throw Failure(texts::NoSheetWithNumbers(spreadsheet));
  std::vector<ImportedTable> imports;
  for (const SheetRead& sheet : sheets) {
    if (!sheet.read.problems.empty()) throw SheetFailure(sheet, spreadsheet);
    const std::string nodeFile = options.allSheets     ? SheetNodeFile(book, sheet.sheet)
                                 : options.out.empty() ? NodeFileBeside(book)
                                                       : options.out;
    for (const ImportedTable& taken : imports) {
      if (taken.nodeFile == nodeFile) throw Failure(texts::SheetsOneFile(nodeFile));
    }
    imports.push_back(PrepareImport(book, sheet.read, nodeFile, options));
  }
  for (std::size_t i = 0; i < imports.size(); ++i)
    SaveImport(book, imports[i], sheets[i].read, out,
               "\t" + texts::SheetPrefix(spreadsheet, sheets[i].sheet));
}

}  // namespace quelvar
