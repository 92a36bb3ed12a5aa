/*
 * Decides whether a trimmed field is a number and hands back its text, not a value, so the digits
 * stay as the table wrote them.
 */
#include "core/table_number.h"

#include "core/number_text.h"

namespace quelvar {

std::optional<std::string> TableNumberText(std::string_view field, bool commaDecimals) {
  const std::size_t first = field.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  field = field.substr(first, field.find_last_not_of(" \t") - first + 1);
  std::string text(field);
  const std::size_t comma = text.find(',');
  // The comma changes only as the sole mark: "1,234.5" keeps its comma even with commaDecimals.
  if (commaDecimals && comma != std::string::npos && text.find(',', comma + 1) == std::string::npos &&
      text.find('.') == std::string::npos)
    text[comma] = '.';
  const NumberParts parts = ScanNumberText(text);
  if (!parts.wellFormed || (parts.integerDigits.empty() && parts.fractionDigits.empty())) return std::nullopt;
  return text;
}

}  // namespace quelvar
