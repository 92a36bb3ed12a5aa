#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelvar {

// The kind of a file that is no text table, by its first bytes: "a PDF document", "a PNG image",
// "a ZIP archive (an .xlsx or .ods workbook, or another ZIP-based file)"; nothing for anything else.
std::optional<std::string> BinaryKindOf(std::string_view bytes);

}  // namespace quelvar
