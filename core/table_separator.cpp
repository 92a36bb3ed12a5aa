/*
 * Finds a table's field separator from its records, either from a leading "sep=" line or by
 * counting marks. TakeSeparatorLine removes that line from the records, so it belongs before
 * MostUsedSeparator, which would otherwise count the line's mark as a row's.
 */
#include "core/table_separator.h"

#include <algorithm>

namespace quelvar {

Separator MostUsedSeparator(const std::vector<TableRecord>& records) {
  std::size_t whole = 0, tabs = 0, semicolons = 0, commas = 0;
  for (const TableRecord& record : records) {
    if (record.unclosedQuote) continue;
    const SeparatorMarks marks = MarksOutsideQuotes(record.text);
    ++whole;
    tabs += marks.tab;
    semicolons += marks.semicolon;
    commas += marks.comma;
  }
  const std::size_t most = std::max({tabs, semicolons, commas});
  if (most * 2 <= whole) return Separator::kBlanks;
  // Ties go to tab, then semicolon: rows like "1,5;2,5" count for both marks and are split at ";".
  return most == tabs ? Separator::kTab : most == semicolons ? Separator::kSemicolon : Separator::kComma;
}

std::optional<Separator> TakeSeparatorLine(std::vector<TableRecord>& records, TableOptions& options) {
  if (records.empty()) return std::nullopt;
  std::string_view text = records.front().text;
  // Drops padding after the mark: "sep=;,," shrinks to "sep=;" and stops there.
  while (!text.empty() && (text.back() == ' ' || text.back() == ',' || text.back() == ';')) {
    if (text.size() == 5 && text.starts_with("sep=")) break;  // "sep=;" itself
    text.remove_suffix(1);
  }
  if (text.size() == 7 && text.front() == '"' && text.back() == '"') text = text.substr(1, 5);
  if (text.size() != 5 || !text.starts_with("sep=")) return std::nullopt;
  const char mark = text[4];
  const std::optional<Separator> named = mark == ','    ? std::optional(Separator::kComma)
                                         : mark == ';'  ? std::optional(Separator::kSemicolon)
                                         : mark == '\t' ? std::optional(Separator::kTab)
                                                        : std::nullopt;
  if (!named) return std::nullopt;
  records.erase(records.begin());
  // A separator given by the caller wins, though the line is removed either way.
  if (!options.separator) options.separator = named;
  return named;
}

}  // namespace quelvar
