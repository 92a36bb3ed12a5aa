/*
 * Loads one node file, computes its length and slope and prints both after the file's name on one
 * tab-separated line.
 */
#include "cli/result_line.h"

#include "cli/reused_store.h"
#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/row_table.h"
#include "core/table_text.h"

namespace quelvar {

void WriteResultLine(const std::string& file, bool metres, std::ostream& out) {
  ProfileStore& store = ReusedStore();
  NoRowTexts rows;  // the result needs the store alone
  LoadNodeFile(file, store, rows);
  // Reads the nodes the load has just put in the store, so it must follow it.
  const LengthAndSlope result = ComputeLengthAndSlope(store, metres);
  out << PrintableText(file) << '\t' << ResultToUtf8(result.length) << '\t' << ResultToUtf8(result.slope)
      << '\n';
}

}  // namespace quelvar
