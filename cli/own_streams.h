#pragma once

#include <string>

namespace quelvar {

// The name of the run's own stream that `path` is the file of ("standard output", "standard
// error"), or null: saving there would put a new file in its place, and every line the run
// writes after it would go to the old one, which no name reaches any more.
const char* OwnStreamAt(const std::string& path);

}  // namespace quelvar
