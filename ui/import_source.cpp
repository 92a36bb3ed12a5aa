/*
 * Reads one table for import, from a text file or a workbook. A workbook's sheets are loaded once,
 * at construction, and later reads work on those cells, while a text table is read from its path
 * at each call. The first read of a workbook that succeeds settles which sheet the later ones use.
 */
#include "ui/import_source.h"

#include <QString>
#include <algorithm>

#include "cli/modules/geo_module.h"
#include "core/failure.h"
#include "core/module_library.h"
#include "ui/gb2312.h"
#include "ui/import_texts.h"

namespace quelvar {
namespace {

Failure WindowFailure(const char* text, const std::string& first, const std::string& second = "") {
  QString message = QString::fromUtf8(text).arg(QString::fromStdString(first));
  if (!second.empty()) message = message.arg(QString::fromStdString(second));
  return Failure(ToGb2312(message));
}

// The geo module, loaded at the first workbook. A build without the geo part has none to load, and
// says that it reads no workbooks rather than that a module is missing.
const GeoModule& Geo() {
#ifdef QUELVAR_WITHOUT_GEO
  throw Failure(ToGb2312(QString::fromUtf8(texts::kNoWorkbookReading)));
#else
  static const GeoModule* geo = nullptr;
  // The pointer stays null after a failed load, so the next workbook tries again.
  if (geo == nullptr) {
    std::string why;
    geo = LoadedModule<GeoModule>(kGeoModule, kGeoFactory, why);
    if (geo == nullptr) throw WindowFailure(texts::kGeoModuleMissing, ModuleFile(kGeoModule), why);
  }
  return *geo;
#endif
}

std::vector<WorkbookSheet> LoadSheets(const std::string& path) {
  // Called outside the try, so a missing module keeps its own message and is not reworded as an
  // unreadable workbook.
  const GeoModule& geo = Geo();
  try {
    return geo.ReadWorkbook(path, "");
  } catch (const Failure& failure) {
    throw WindowFailure(texts::kWorkbookUnreadable, failure.what());
  }
}

}  // namespace

ImportSource::ImportSource(const std::string& path)
    : path_(path), workbook_(IsWorkbookFile(path)), spreadsheet_(IsSpreadsheetFile(path)) {
  if (workbook_) sheets_ = LoadSheets(path);
}

TableRead ImportSource::Read(const TableOptions& options) {
  if (!workbook_) return ReadTableFile(path_, options);
  if (taken_) return ReadTableCells(sheets_[*taken_].rows, options);
  std::vector<SheetRead> reads = ReadSheets(sheets_, options, false);
  if (reads.empty()) throw Failure(ToGb2312(QString::fromUtf8(texts::kNoSheetWithNumbers)));
  const auto named = std::find_if(sheets_.begin(), sheets_.end(), [&](const WorkbookSheet& sheet) {
    return sheet.name == reads.front().sheet;
  });
  // Set only after a sheet was found: when the search above throws, taken_ stays empty and the
  // next Read goes through all sheets again.
  taken_ = static_cast<std::size_t>(named - sheets_.begin());
  sheet_ = reads.front().sheet;
  return std::move(reads.front().read);
}

}  // namespace quelvar
