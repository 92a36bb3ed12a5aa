// Any bytes as a node file: the reader never crashes or reads out of bounds, never holds more than
// 1001 nodes, and the rows it fills are always accepted by the writer and read back as the same
// nodes at the display's precision (a "-0.000" may come back as "0.000": the same value).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/node_file.h"
#include "core/row_table.h"

namespace {

// Equal texts, or two texts of zero that differ only in the sign.
bool SameShown(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const auto zero = [](const std::string& text) {
    return text.find_first_not_of(" -0.") == std::string::npos;
  };
  return a.size() == b.size() && zero(a) && zero(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quelvar;
  ProfileStore store;
  RowTable rows;
  store.NodeCount = -1;
  try {
    LoadNodeText(std::string_view(reinterpret_cast<const char*>(data), size), store, rows);
  } catch (const Failure&) {
    if (store.NodeCount != -1) std::abort();  // a failed load keeps the old count
    return 0;
  }
  if (store.NodeCount < 0 || store.NodeCount > kProfileCapacity) std::abort();

  const std::string content = NodeFileText(rows, store.NodeCount);  // a refusal here aborts
  ProfileStore again;
  RowTable againRows;
  LoadNodeText(content, again, againRows);
  if (again.NodeCount != store.NodeCount) std::abort();
  for (int r = 1; r <= store.NodeCount; ++r) {
    for (int col = 1; col <= 2; ++col) {
      if (!SameShown(againRows.Cell(col, r), rows.Cell(col, r))) std::abort();
    }
  }
  return 0;
}
