#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/table_problem.h"

namespace quelvar {

// How a table's bytes were taken as text.
enum class TableEncoding { kUtf8, kUtf8WithBom, kUtf16Le, kUtf16Be, kGb18030 };

struct DecodedTable {
  std::string text;  // UTF-8, without the byte-order mark; up to the problem when there is one
  TableEncoding encoding = TableEncoding::kUtf8;
  std::optional<TableProblem> problem;  // kNotText, naming the line and the bytes
};

// A byte-order mark decides (UTF-8, UTF-16 LE or BE); without one, text that is valid UTF-8 is
// UTF-8, anything else GB18030 (which includes GB2312).
DecodedTable DecodeTableText(std::string_view bytes);

// One record of a table: usually a line; a quoted field may carry line ends, and then the record
// spans several lines.
struct TableRecord {
  int line = 0;           // where it starts, from 1
  std::string_view text;  // without its line end
  bool unclosedQuote = false;
};

// The records of a text, split at CR LF, LF or CR outside double quotes. Blank lines and comment
// lines (their first non-blank character "#") are left out.
std::vector<TableRecord> SplitRecords(std::string_view text);

// How the fields of a record are separated. kBlanks: runs of blanks and tabs, with leading and
// trailing ones ignored.
enum class Separator { kComma, kSemicolon, kTab, kBlanks };

// Which of the separators tab, ";" and "," stand outside double quotes in a record.
struct SeparatorMarks {
  bool tab = false;
  bool semicolon = false;
  bool comma = false;
};
SeparatorMarks MarksOutsideQuotes(std::string_view record);

// The fields of a record (RFC 4180): a field in double quotes may hold the separator, line ends and
// doubled quotes ("" for "). Blanks around a field are dropped (not tabs when tabs separate). A field
// that starts with "#" ends the record, as a comment.
//   "1.5, \"101,75\"" by kComma -> {"1.5", "101,75"}    "1.5;" by kSemicolon -> {"1.5", ""}
std::vector<std::string> SplitFields(std::string_view record, Separator separator);

// A text cut to about 80 bytes at a character boundary, "..." marking a cut: for problems.
std::string Excerpt(std::string_view text);

}  // namespace quelvar
