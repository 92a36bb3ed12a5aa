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

// A byte-order mark decides (UTF-8, UTF-16 LE or BE); without one, a first line of ASCII characters
// each followed by a NUL byte is UTF-16 LE, text that is valid UTF-8 is UTF-8, anything else GB18030
// (which includes GB2312).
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

// The length of the longest prefix of `bytes` that is well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
std::size_t ValidUtf8Prefix(std::string_view bytes);

// A file's bytes as UTF-8, for a message: as they are when they are UTF-8, else as GB18030 (which
// holds GB2312, the node file's code page) when that decodes all of them, else as they are.
std::string FileTextAsUtf8(std::string_view bytes);

// A file's text in a message: control characters (C0, DEL and C1) as \t, \r, \n or \xHH, and bytes
// that are no UTF-8 as \xHH, so that a file's bytes can neither move a terminal's cursor nor break a
// message's lines.
std::string PrintableText(std::string_view text);

// A text cut to about 80 bytes at a character boundary, "..." marking a cut: for problems.
std::string Excerpt(std::string_view text);

}  // namespace quelvar
