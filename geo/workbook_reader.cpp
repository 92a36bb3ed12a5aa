#include "geo/workbook_reader.h"

#include <cpl_conv.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/input_file.h"
#include "core/table_kind.h"
#include "geo/gdal_session.h"
#include "geo/workbook_texts.h"

namespace quelvar::geo {
namespace {

// A double tells apart at most 17 significant digits; 15 always read back as typed.
constexpr std::size_t kDigitsTypedBack = 15;
constexpr std::size_t kKindBytes = 512;

// How GDAL opens a file of this extension: its one driver, and for a spreadsheet the options that
// make it read every row as data and every cell as the text it stores.
struct Reading {
  const char* driver;
  const char* configPrefix;  // OGR_XLSX_ and the like; nullptr for a GIS table
};

std::optional<Reading> ReadingOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".xlsx") return Reading{"XLSX", "OGR_XLSX_"};
  if (extension == ".ods") return Reading{"ODS", "OGR_ODS_"};
  if (extension == ".xls") return Reading{"XLS", "OGR_XLS_"};
  if (extension == ".gpkg") return Reading{"GPKG", nullptr};
  if (extension == ".dbf") return Reading{"ESRI Shapefile", nullptr};
  if (extension == ".csv") return Reading{"CSV", nullptr};
  return std::nullopt;
}

// GDAL's spreadsheet drivers read these when a sheet is first read, so they hold for the whole read.
class SpreadsheetOptions {
 public:
  explicit SpreadsheetOptions(const char* prefix) {
    if (prefix == nullptr) return;
    for (const char* name : {"HEADERS", "FIELD_TYPES"}) names_.push_back(std::string(prefix) + name);
    CPLSetThreadLocalConfigOption(names_[0].c_str(), "DISABLE");
    CPLSetThreadLocalConfigOption(names_[1].c_str(), "STRING");
  }
  ~SpreadsheetOptions() {
    for (const std::string& name : names_) CPLSetThreadLocalConfigOption(name.c_str(), nullptr);
  }
  SpreadsheetOptions(const SpreadsheetOptions&) = delete;
  SpreadsheetOptions& operator=(const SpreadsheetOptions&) = delete;

 private:
  std::vector<std::string> names_;
};

// "-12.5E+3": a sign, digits with at most one point, an optional exponent; nothing else.
bool IsPlainNumber(const std::string& text, std::size_t& digits, bool& exponent) {
  std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  digits = 0;
  exponent = false;
  bool point = false, leading = true;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (c != '0') leading = false;
      if (!leading) ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    exponent = true;
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    if (j == text.size()) return false;
    for (; j < text.size(); ++j) {
      if (!std::isdigit(static_cast<unsigned char>(text[j]))) return false;
    }
    i = text.size();
  }
  return i == text.size() &&
         std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string FieldText(OGRFeature& feature, int field) {
  if (!feature.IsFieldSetAndNotNull(field)) return "";
  switch (feature.GetFieldDefnRef(field)->GetType()) {
    case OFTReal:
      return ShortestDecimal(feature.GetFieldAsDouble(field));
    default:
      return CellText(feature.GetFieldAsString(field));
  }
}

WorkbookSheet ReadLayer(OGRLayer& layer, bool spreadsheet) {
  WorkbookSheet sheet{layer.GetName(), {}};
  OGRFeatureDefn& fields = *layer.GetLayerDefn();
  const int count = fields.GetFieldCount();
  if (!spreadsheet) {
    TableCellRecord header{1, {}};
    for (int i = 0; i < count; ++i) header.cells.emplace_back(fields.GetFieldDefn(i)->GetNameRef());
    sheet.rows.push_back(std::move(header));
  }
  layer.ResetReading();
  for (OGRFeatureUniquePtr feature(layer.GetNextFeature()); feature; feature.reset(layer.GetNextFeature())) {
    // A sheet's feature is its row, numbered from 1; a GIS table's rows follow its header line.
    const int line =
        spreadsheet ? static_cast<int>(feature->GetFID()) : static_cast<int>(sheet.rows.size()) + 1;
    TableCellRecord row{line, {}};
    for (int i = 0; i < count; ++i) row.cells.push_back(FieldText(*feature, i));
    sheet.rows.push_back(std::move(row));
  }
  return sheet;
}

// The file's first bytes, to name its kind where GDAL cannot read it; a file that cannot be opened
// fails as any other file does ("File not found").
std::string FirstBytes(const std::string& path) {
  InputFile file(path);
  std::string bytes(kKindBytes, '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

std::vector<std::string> LayerNames(GDALDataset& dataset) {
  std::vector<std::string> names;
  for (OGRLayer* layer : dataset.GetLayers()) names.emplace_back(layer->GetName());
  return names;
}

}  // namespace

std::string ShortestDecimal(double value) {
  std::array<char, 400> buffer{};  // the longest plain double, 1.8e308, with room to spare
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (error != std::errc()) return "";
  std::string text(buffer.data(), end);
  return text == "-0" ? "0" : text;
}

std::string CellText(const std::string& stored) {
  std::size_t digits = 0;
  bool exponent = false;
  if (!IsPlainNumber(stored, digits, exponent) || (digits <= kDigitsTypedBack && !exponent)) return stored;
  char* end = nullptr;
  const double value = std::strtod(stored.c_str(), &end);
  return end == stored.c_str() + stored.size() ? ShortestDecimal(value) : stored;
}

std::vector<WorkbookSheet> ReadWorkbook(const std::string& path, const std::string& only) {
  const std::optional<Reading> reading = ReadingOf(path);
  if (!reading) throw Failure(kNotAWorkbookName);
  const std::string first = FirstBytes(path);
  UseGdal();
  const GdalErrors errors;
  const SpreadsheetOptions options(reading->configPrefix);
  const char* const drivers[] = {reading->driver, nullptr};
  const OpenDataset dataset(GDALDataset::FromHandle(GDALOpenEx(
      path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR, drivers, nullptr, nullptr)));
  if (dataset == nullptr) {
    const std::optional<std::string> kind = BinaryKindOf(first);
    throw Failure(kind ? NotAWorkbookKind(*kind, reading->driver)
                       : NotAWorkbook(reading->driver, errors.Last("")));
  }
  const bool spreadsheet = reading->configPrefix != nullptr;
  std::vector<WorkbookSheet> sheets;
  if (!only.empty()) {
    OGRLayer* layer = dataset->GetLayerByName(only.c_str());
    if (layer == nullptr) throw Failure(NoSuchSheet(spreadsheet, only, LayerNames(*dataset)));
    sheets.push_back(ReadLayer(*layer, spreadsheet));
    return sheets;
  }
  for (OGRLayer* layer : dataset->GetLayers()) sheets.push_back(ReadLayer(*layer, spreadsheet));
  return sheets;
}

}  // namespace quelvar::geo
