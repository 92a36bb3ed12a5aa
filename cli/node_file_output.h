#pragma once

#include <string>

namespace quelvar {

// Writes `content` as the node file `file`, made for `madeFor` (a table; the lines' file and the
// feature), through the one safe writer: over an existing file only with `replace`, else as a new
// file that nothing at the name may be, not even one made a moment before. Returns false, having
// written nothing, when something has the name and `replace` is not given. The writer's failures are
// thrown as WriteFailure, under the node file's name.
bool WriteNodeFileFor(const std::string& file, const std::string& content, bool replace,
                      const std::string& madeFor);

}  // namespace quelvar
