#pragma once

#include <QString>
#include <string>

namespace quelvar {

// The core keeps every text as GB2312 bytes; the windows show QStrings. A character GB2312 lacks
// becomes "?", so a text always converts, and back.
QString FromGb2312(const std::string& bytes);
std::string ToGb2312(const QString& text);

}  // namespace quelvar
