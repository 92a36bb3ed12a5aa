// Files that are no text tables, known by their first bytes.
#include "core/table_kind.h"

#include <array>
#include <utility>

namespace quelvar {

std::optional<std::string> BinaryKindOf(std::string_view bytes) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the NUL bytes inside a magic. From a plain literal the shapefile entry
  // would end at its first byte and be empty, and every file starts with an empty view. An array
  // size above the number of entries would add such empty views as well, with a null kind.
  static constexpr std::array<std::pair<std::string_view, const char*>, 16> kKinds = {{
      {"%PDF-"sv, "a PDF document"},
      {"\x89PNG\r\n\x1A\n"sv, "a PNG image"},
      {"\xFF\xD8\xFF"sv, "a JPEG image"},
      {"GIF87a"sv, "a GIF image"},
      {"GIF89a"sv, "a GIF image"},
      {"II*\0"sv, "a TIFF image (a GeoTIFF raster, perhaps)"},
      {"MM\0*"sv, "a TIFF image (a GeoTIFF raster, perhaps)"},
      {"II+\0"sv, "a BigTIFF image"},
      {"PK\x03\x04"sv, "a ZIP archive (an .xlsx or .ods workbook, or another ZIP-based file)"},
      {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv,
       "an OLE2 compound file (an .xls workbook, or another Office file)"},
      {"SQLite format 3\0"sv, "an SQLite database (a GeoPackage, perhaps)"},
      {"\x1F\x8B"sv, "a gzip archive"},
      {"7z\xBC\xAF\x27\x1C"sv, "a 7z archive"},
      {"Rar!\x1A\x07"sv, "a RAR archive"},
      {"\x7F"
       "ELF"sv,
       "a program (ELF)"},
      {"\x00\x00\x27\x0A"sv, "an ESRI shapefile's geometry (.shp)"},
  }};
  // A file shorter than a magic cannot match it, so empty input gets nothing.
  for (const auto& [magic, kind] : kKinds)
    if (bytes.starts_with(magic)) return kind;
  return std::nullopt;
}

}  // namespace quelvar
