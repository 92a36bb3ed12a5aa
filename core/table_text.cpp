// A table's bytes as UTF-8 text, split into records and fields.
#include "core/table_text.h"

#include <cstdint>

#include "core/platform/text_conversion.h"

namespace quelvar {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

const char* NameOf(TableEncoding encoding) {
  switch (encoding) {
    case TableEncoding::kUtf16Le:
    case TableEncoding::kUtf16Be:
      return "UTF-16";
    case TableEncoding::kGb18030:
      return "GB18030";
    case TableEncoding::kUtf8:
    case TableEncoding::kUtf8WithBom:
      break;
  }
  return "UTF-8";
}

// The line a text's end is on: 1 and one more for every CR LF, LF or CR.
int LineAtEnd(std::string_view text) {
  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
  }
  return line;
}

// Up to four bytes as \xHH, for bytes that are no text.
std::string HexBytes(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (std::size_t i = 0; i < bytes.size() && i < 4; ++i) {
    // A plain char may be signed, and a negative value would index outside kDigits.
    const auto b = static_cast<unsigned char>(bytes[i]);
    hex += "\\x";
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

DecodedTable NotText(DecodedTable decoded, std::string_view rest) {
  // The line is counted from the text decoded so far, so `decoded.text` must already hold
  // everything before the bad bytes.
  decoded.problem = TableProblem{TableProblemKind::kNotText, TableValue::kRow, LineAtEnd(decoded.text),
                                 HexBytes(rest), TableNotText(NameOf(decoded.encoding))};
  return decoded;
}

DecodedTable Converted(TableEncoding encoding, const char* name, std::string_view bytes) {
  DecodedTable decoded;
  decoded.encoding = encoding;
  // The count of converted bytes shows success; when it falls short, the bytes from there on are
  // quoted in the problem.
  const std::size_t done = ConvertToUtf8(name, bytes, decoded.text);
  return done == bytes.size() ? decoded : NotText(std::move(decoded), bytes.substr(done));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// R's fileEncoding = "UTF-16LE" writes no byte-order mark: every other byte of the first line NUL,
// the others ASCII.
bool Utf16LeWithoutMark(std::string_view bytes) {
  // Goes by byte pairs up to the first LF and wants at least one character before it. A text that
  // opens with a byte-order mark fails at once, as its first byte is above 0x7F.
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const auto low = static_cast<unsigned char>(bytes[i]);
    if (low == 0 || low >= 0x80 || bytes[i + 1] != '\0') return false;
    if (low == '\n') break;
  }
  return i >= 2;
}

}  // namespace

DecodedTable DecodeTableText(std::string_view bytes) {
  // Must come before the UTF-8 check: ASCII bytes with NULs between them are valid UTF-8 and would
  // pass as such.
  if (Utf16LeWithoutMark(bytes)) return Converted(TableEncoding::kUtf16Le, "UTF-16LE", bytes);
  if (bytes.starts_with(kUtf16LeBom)) return Converted(TableEncoding::kUtf16Le, "UTF-16LE", bytes.substr(2));
  if (bytes.starts_with(kUtf16BeBom)) return Converted(TableEncoding::kUtf16Be, "UTF-16BE", bytes.substr(2));
  const bool bom = bytes.starts_with(kUtf8Bom);
  if (bom) bytes.remove_prefix(kUtf8Bom.size());
  const std::size_t valid = ValidUtf8Prefix(bytes);
  // Only unmarked text falls back to GB18030; after a UTF-8 mark, a bad byte is reported as a
  // problem instead.
  if (valid < bytes.size() && !bom) return Converted(TableEncoding::kGb18030, "GB18030", bytes);
  DecodedTable decoded;
  decoded.encoding = bom ? TableEncoding::kUtf8WithBom : TableEncoding::kUtf8;
  decoded.text.assign(bytes.substr(0, valid));
  return valid == bytes.size() ? decoded : NotText(std::move(decoded), bytes.substr(valid));
}

std::size_t ValidUtf8Prefix(std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    // The second byte's range is narrowed after four lead bytes: E0 and F0 would otherwise allow
    // overlong forms, ED surrogates, and F4 values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    // A sequence cut off by the end, or broken in the middle, returns its own start, so the prefix
    // ends at a character boundary.
    if (n - i < length) return i;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return i;
    }
    i += length;
  }
  return n;
}

std::string FileTextAsUtf8(std::string_view bytes) {
  if (ValidUtf8Prefix(bytes) == bytes.size()) return std::string(bytes);
  std::string text;
  if (ConvertToUtf8("GB18030", bytes, text) == bytes.size()) return text;
  return std::string(bytes);
}

std::string PrintableText(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto hex = [](unsigned char byte) {
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
  };
  std::string printable;
  // Each pass copies the valid run and then escapes one bad byte, so it moves on even when the run
  // is empty.
  while (!text.empty()) {
    const std::string_view valid = text.substr(0, ValidUtf8Prefix(text));
    for (std::size_t i = 0; i < valid.size(); ++i) {
      const char c = valid[i];
      const auto byte = static_cast<unsigned char>(c);
      if (c == '\t') {
        printable += "\\t";
      } else if (c == '\r') {
        printable += "\\r";
      } else if (c == '\n') {
        printable += "\\n";
      } else if (byte < 0x20 || byte == 0x7F) {
        printable += hex(byte);
      } else if (byte == 0xC2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) < 0xA0) {
        // These controls take two bytes in UTF-8, and both are written: U+0085 becomes \xC2\x85.
        // The ++i skips the second.
        printable += hex(byte) + hex(static_cast<unsigned char>(valid[++i]));  // U+0080 to U+009F
      } else {
        printable += c;
      }
    }
    text.remove_prefix(valid.size());
    if (!text.empty()) {
      printable += hex(static_cast<unsigned char>(text.front()));
      text.remove_prefix(1);
    }
  }
  return printable;
}

std::vector<TableRecord> SplitRecords(std::string_view text) {
  // The records are views into `text`, which must outlive them.
  std::vector<TableRecord> records;
  const std::size_t n = text.size();
  std::size_t i = 0;
  int line = 1;
  while (i < n) {
    const std::size_t start = i;
    const int startLine = line;
    std::size_t first = i;
    while (first < n && IsBlank(text[first])) ++first;
    bool inQuotes = false;
    // Comments are handled apart because a single quote mark in one would open a quoted field and
    // swallow the lines after it.
    if (first < n && text[first] == '#') {
      i = first;
      while (i < n && !IsLineEnd(text[i])) ++i;  // a comment's quotes are only its text
    } else {
      for (; i < n && (inQuotes || !IsLineEnd(text[i])); ++i) {
        // A doubled quote flips the state twice and so leaves it unchanged.
        if (text[i] == '"') inQuotes = !inQuotes;
        // Line ends inside quotes don't end the record but still count, CR LF once at its LF, so
        // later records keep their true line numbers.
        if (IsLineEnd(text[i]) && !(text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')) ++line;
      }
    }
    const std::string_view record = text.substr(start, i - start);
    if (i < n) {
      if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      ++i;
      ++line;
    }
    // `first` is at a line end or the text's end for a blank line.
    if (first < n && !IsLineEnd(text[first]) && text[first] != '#')
      records.push_back({startLine, record, inQuotes});
  }
  return records;
}

SeparatorMarks MarksOutsideQuotes(std::string_view record) {
  SeparatorMarks marks;
  bool inQuotes = false;
  for (const char c : record) {
    if (c == '"') inQuotes = !inQuotes;
    if (inQuotes) continue;
    marks.tab = marks.tab || c == '\t';
    marks.semicolon = marks.semicolon || c == ';';
    marks.comma = marks.comma || c == ',';
  }
  return marks;
}

std::vector<std::string> SplitFields(std::string_view record, Separator separator) {
  const bool byBlanks = separator == Separator::kBlanks;
  const char mark = separator == Separator::kComma ? ',' : separator == Separator::kSemicolon ? ';' : '\t';
  // When tabs separate, a tab is no blank; skipping it would lose the empty fields between two
  // tabs.
  const auto blank = [&](char c) { return c == ' ' || (c == '\t' && separator != Separator::kTab); };
  const auto ends = [&](char c) { return byBlanks ? blank(c) : c == mark; };
  std::vector<std::string> fields;
  const std::size_t n = record.size();
  std::size_t i = 0;
  for (;;) {
    while (i < n && blank(record[i])) ++i;
    // Only blank-separated records end here at the end of the text. With a mark, "1.5;" comes
    // round once more and adds its empty last field.
    if ((byBlanks && i == n) || (i < n && record[i] == '#')) break;
    std::string field;
    if (i < n && record[i] == '"') {
      for (++i; i < n; ++i) {
        if (record[i] != '"') {
          field += record[i];
        } else if (i + 1 < n && record[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    }
    // Text between a closing quote and the separator joins the field: "ab"c gives abc. Trimming
    // stops at `start`, so blanks inside the quotes are kept.
    const std::size_t start = i;
    while (i < n && !ends(record[i])) ++i;
    std::size_t stop = i;
    while (stop > start && blank(record[stop - 1])) --stop;
    field.append(record.substr(start, stop - start));
    fields.push_back(std::move(field));
    // No mark to step over: the skip at the top of the loop takes the whole run of blanks.
    if (byBlanks) continue;
    if (i == n) break;
    ++i;
  }
  return fields;
}

std::string Excerpt(std::string_view text) {
  constexpr std::size_t kLongest = 80;
  if (text.size() <= kLongest) return std::string(text);
  // Leaves room for the three dots, then backs up while the first byte dropped continues a
  // character. In a long text of three-byte characters the cut moves from 77 to 75, giving 78
  // bytes in all.
  std::size_t cut = kLongest - 3;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace quelvar
