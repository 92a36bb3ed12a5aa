#include "cli/result_line.h"

#include "cli/result_text.h"
#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/row_table.h"

namespace quelvar {

void WriteResultLine(const std::string& file, bool metres, std::ostream& out) {
  ProfileStore store;
  NoRowTexts rows;  // the result needs the store alone
  LoadNodeFile(file, store, rows);
  const LengthAndSlope result = ComputeLengthAndSlope(store, metres);
  out << file << '\t' << ResultToUtf8(result.length) << '\t' << ResultToUtf8(result.slope) << '\n';
}

}  // namespace quelvar
