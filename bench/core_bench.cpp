#include <benchmark/benchmark.h>

#include "bench/profile_fixtures.h"
#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/number_text.h"
#include "core/row_table.h"
#include "core/table_node_file.h"

namespace quelvar {
namespace {

// The window's load of a full profile: the file into the store and the grid's row texts.
void BM_LoadNodeFile1001(benchmark::State& state) {
  const bench::ProfileFile file;
  ProfileStore store;
  RowTable rows;
  for (auto _ : state) {
    LoadNodeFile(file.path(), store, rows);
    benchmark::DoNotOptimize(store.NodeCount);
  }
}
BENCHMARK(BM_LoadNodeFile1001)->Unit(benchmark::kMicrosecond);

void BM_LoadNodeText1001(benchmark::State& state) {
  const std::string text = bench::FullProfileText();
  ProfileStore store;
  RowTable rows;
  for (auto _ : state) {
    LoadNodeText(text, store, rows);
    benchmark::DoNotOptimize(store.NodeCount);
  }
}
BENCHMARK(BM_LoadNodeText1001)->Unit(benchmark::kMicrosecond);

// The calculator's load: the store alone, no row texts.
void BM_LoadNodeText1001StoreOnly(benchmark::State& state) {
  const std::string text = bench::FullProfileText();
  ProfileStore store;
  NoRowTexts rows;
  for (auto _ : state) {
    LoadNodeText(text, store, rows);
    benchmark::DoNotOptimize(store.NodeCount);
  }
}
BENCHMARK(BM_LoadNodeText1001StoreOnly)->Unit(benchmark::kMicrosecond);

void BM_ComputeLengthAndSlope1001(benchmark::State& state) {
  ProfileStore store;
  RowTable rows;
  LoadNodeText(bench::FullProfileText(), store, rows);
  const bool metres = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(ComputeLengthAndSlope(store, metres));
}
BENCHMARK(BM_ComputeLengthAndSlope1001)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The save that follows every edit: 1001 rows to a temporary file, flushed to disk, renamed.
void BM_SaveNodeFile1001(benchmark::State& state) {
  const bench::ProfileFile file;
  ProfileStore store;
  RowTable rows;
  LoadNodeFile(file.path(), store, rows);
  for (auto _ : state) SaveNodeFile(file.path(), rows, store.NodeCount + 1);
}
BENCHMARK(BM_SaveNodeFile1001)->Unit(benchmark::kMicrosecond);

// The same save without the disk: the rows' checks and the file's text, loaded back.
void BM_NodeFileText1001(benchmark::State& state) {
  const bench::ProfileFile file;
  ProfileStore store;
  RowTable rows;
  LoadNodeFile(file.path(), store, rows);
  for (auto _ : state) benchmark::DoNotOptimize(NodeFileText(rows, store.NodeCount + 1).size());
}
BENCHMARK(BM_NodeFileText1001)->Unit(benchmark::kMicrosecond);

// A 1001-row CSV with a header read into nodes, in memory.
void BM_ReadTable1001(benchmark::State& state) {
  const std::string table = bench::FullProfileTable();
  for (auto _ : state) benchmark::DoNotOptimize(ReadTable(table).nodes.size());
}
BENCHMARK(BM_ReadTable1001)->Unit(benchmark::kMicrosecond);

// The detection's longest way: decimal commas between blanks, read with commas first, then blanks.
void BM_ReadTable1001DecimalCommasByBlanks(benchmark::State& state) {
  const std::string table = bench::FullProfileTable(' ', true);
  for (auto _ : state) benchmark::DoNotOptimize(ReadTable(table).nodes.size());
}
BENCHMARK(BM_ReadTable1001DecimalCommasByBlanks)->Unit(benchmark::kMicrosecond);

// The same and the node file's rows formed: all of the import but the disk.
void BM_ReadAndFormTable1001(benchmark::State& state) {
  const std::string table = bench::FullProfileTable();
  for (auto _ : state)
    benchmark::DoNotOptimize(ImportNodes(ReadTable(table).nodes, TableRounding::kExact).lastRow);
}
BENCHMARK(BM_ReadAndFormTable1001)->Unit(benchmark::kMicrosecond);

// quelvar-calc --import of a 1001-row CSV: the table file read, its node file written (to disk, as
// every save: BM_SaveNodeFile1001 is that part alone).
void BM_ImportTable1001(benchmark::State& state) {
  const bench::ProfileFile table(bench::FullProfileTable(), "profile.csv");
  const std::string nodeFile = table.Beside("profile.txt");
  for (auto _ : state) {
    const TableRead read = ReadTableFile(table.path());
    SaveImportedNodeFile(nodeFile, read.nodes, TableRounding::kExact);
  }
}
BENCHMARK(BM_ImportTable1001)->Unit(benchmark::kMicrosecond);

void BM_TextToReal(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TextToReal("1234.567"));
}
BENCHMARK(BM_TextToReal);

void BM_FormatFixed(benchmark::State& state) {
  const Extended value = TextToReal("1234.567").value;
  for (auto _ : state) benchmark::DoNotOptimize(FormatFixed(value, 8, 3));
}
BENCHMARK(BM_FormatFixed);

}  // namespace
}  // namespace quelvar

BENCHMARK_MAIN();
