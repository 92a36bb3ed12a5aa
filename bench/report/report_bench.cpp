// The calculation report of a full profile (1001 nodes, 25 pages): gathered from the file, laid out
// and written as a PDF, as --report and the window's export do. Aim: well under a second.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <exception>
#include <filesystem>

#include "bench/profile_fixtures.h"
#include "core/report_document.h"
#include "report/report_pdf.h"

namespace quelvar {
namespace {

// The whole of it: the file read and computed, the PDF written to a file beside it.
void BM_Report1001NodesToPdfFile(benchmark::State& state) {
  const bench::ProfileFile file;
  const QString pdf = QString::fromStdString(file.path() + ".pdf");
  for (auto _ : state) {
    ReportDocument document;
    document.profiles.push_back(LoadReportProfile(file.path(), false));
    try {
      WriteReportPdf(document, pdf);
    } catch (const std::exception& failure) {
      state.SkipWithError(failure.what());
    }
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf.toStdString()));
}
BENCHMARK(BM_Report1001NodesToPdfFile)->Unit(benchmark::kMillisecond);

// The document gathered once, then laid out and painted into memory: the PDF alone.
void BM_Report1001NodesPdfInMemory(benchmark::State& state) {
  const bench::ProfileFile file;
  ReportDocument document;
  document.profiles.push_back(LoadReportProfile(file.path(), false));
  qint64 bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteReportPdf(document, buffer)) state.SkipWithError("the PDF was not written");
    bytes = buffer.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Report1001NodesPdfInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvar

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  char* qtArgv[] = {argv[0], platformOption, platform, nullptr};
  int qtArgc = 3;
  const QGuiApplication app(qtArgc, qtArgv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
