// Any bytes as a node file: the reader never crashes or reads out of bounds and never holds more
// than 1001 nodes; the rows it fills are either refused by the writer with a row's message, or give
// a file that loads as the nodes the rows show, and whose own rows save and load unchanged: one
// save and load reach a fixpoint (a value shown as " 1.3E+0036" reads back as the value it shows,
// which may show otherwise).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/node_file.h"
#include "core/number_text.h"
#include "core/row_table.h"

namespace {

using namespace quelvar;

// The node a row's two texts stand for, each read alone as the reader reads a number.
bool SameNode(const ProfileStore& store, int i, const RowTable& rows) {
  const auto stored = [](const std::string& text) {
    return Store(TextToReal(text.substr(text.find_first_not_of(' '))).value);
  };
  const auto at = static_cast<std::size_t>(i);
  return store.X[at] == stored(TrimTrailingZeros(rows.Cell(1, i + 1))) &&
         store.H[at] == stored(TrimTrailingZeros(rows.Cell(2, i + 1)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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

  std::string content;
  try {
    content = NodeFileText(rows, store.NodeCount);
  } catch (const Failure& refusal) {
    if (std::string_view(refusal.what()).substr(0, 4) != "Row ") std::abort();
    return 0;
  }
  ProfileStore first;
  RowTable firstRows;
  LoadNodeText(content, first, firstRows);  // a failure here aborts: the writer vouched for the file
  if (first.NodeCount != store.NodeCount) std::abort();
  for (int i = 0; i < store.NodeCount; ++i) {
    if (!SameNode(first, i, rows)) std::abort();
  }

  ProfileStore second;
  RowTable secondRows;
  LoadNodeText(NodeFileText(firstRows, first.NodeCount), second, secondRows);
  if (second.NodeCount != first.NodeCount) std::abort();
  for (int r = 1; r <= first.NodeCount; ++r) {
    for (int col = 1; col <= 2; ++col) {
      if (secondRows.Cell(col, r) != firstRows.Cell(col, r)) std::abort();
    }
  }
  return 0;
}
