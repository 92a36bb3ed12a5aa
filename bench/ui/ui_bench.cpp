// The main window's costs a user waits for: the load that runs on every keystroke in the file box,
// and the window's start. Runs on the offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "bench/profile_fixtures.h"
#include "ui/main_window.h"
#include "ui/program_state.h"
#include "ui/string_grid_widget.h"

namespace quelvar {
namespace {

// A shown window whose file box names the full profile, loaded once.
struct WindowWithFullProfile {
  WindowWithFullProfile() {
    ResetProgramState();
    form.show();
    form.Edit1->setText(QString::fromStdString(file.path()));
    QApplication::processEvents();
  }
  const bench::ProfileFile file;
  TForm1 form;
};

// One change of the file box naming a full profile: the grid's texts cleared, the 1001 nodes read
// into the store and the grid, the row count and the buttons set.
void BM_Edit1ChangeLoads1001Nodes(benchmark::State& state) {
  WindowWithFullProfile w;
  if (NodeCount != 1001) state.SkipWithError("the profile did not load");
  for (auto _ : state) {
    w.form.Edit1Change();
    benchmark::DoNotOptimize(NodeCount);
  }
}
BENCHMARK(BM_Edit1ChangeLoads1001Nodes)->Unit(benchmark::kMillisecond);

// The same change with the grid painted afterwards, as the user sees it.
void BM_Edit1ChangeLoads1001NodesAndPaints(benchmark::State& state) {
  WindowWithFullProfile w;
  for (auto _ : state) {
    w.form.Edit1Change();
    w.form.jdxh->viewport()->repaint();
    benchmark::DoNotOptimize(NodeCount);
  }
}
BENCHMARK(BM_Edit1ChangeLoads1001NodesAndPaints)->Unit(benchmark::kMillisecond);

// The window built (components, captions, the 1000 row numbers), shown and painted, then closed.
void BM_ConstructAndShowWindow(benchmark::State& state) {
  for (auto _ : state) {
    ResetProgramState();
    TForm1 form;
    form.show();
    form.repaint();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.isVisible());
  }
}
BENCHMARK(BM_ConstructAndShowWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvar

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
