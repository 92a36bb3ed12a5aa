/*
 * Reads the sheets into the caller's vector behind a C-named function; a failed read returns false
 * with the reason and leaves that vector as it was.
 */
#include "cli/modules/workbook_entry.h"

#include <exception>

#include "geo/workbook_reader.h"

extern "C" __attribute__((visibility("default"))) bool quelvar_geo_read_workbook_v1(
    const char* path, const char* only, std::vector<quelvar::WorkbookSheet>* sheets, std::string* failure) {
  // Nothing may unwind through the C entry point.
  try {
    *sheets = quelvar::geo::ReadWorkbook(path, only);
    return true;
  } catch (const std::exception& error) {
    *failure = error.what();
    return false;
  }
}
