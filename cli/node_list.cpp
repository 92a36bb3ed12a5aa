#include "cli/node_list.h"

#include "cli/reused_store.h"
#include "cli/thread_kept.h"
#include "core/node_file.h"
#include "core/row_table.h"

namespace quelvar {

void WriteNodeList(const std::string& file, std::ostream& out) {
  // One table per thread serves every file it lists, keeping the rows' memory from file to file: only
  // rows 1 to NodeCount of this load are read.
  thread_local ThreadKept<RowTable> kept;
  RowTable& rows = kept.Get();
  ProfileStore& store = ReusedStore();
  LoadNodeFile(file, store, rows);
  for (int r = 1; r <= store.NodeCount; ++r)
    out << r << '\t' << rows.Cell(1, r) << '\t' << rows.Cell(2, r) << '\n';
}

}  // namespace quelvar
