/*
 * Creates or replaces the node file as `replace` says, and rethrows a failed write with the file's
 * name and what it was made for.
 */
#include "cli/node_file_output.h"

#include "cli/attempt.h"
#include "core/file_replacement.h"

namespace quelvar {

bool WriteNodeFileFor(const std::string& file, const std::string& content, bool replace,
                      const std::string& madeFor) {
  try {
    if (!replace) return CreateFileContent(file, content);
    ReplaceFileContent(file, content);
    return true;
  } catch (const Failure& write) {
    throw WriteFailure(file, write, madeFor);
  }
}

}  // namespace quelvar
