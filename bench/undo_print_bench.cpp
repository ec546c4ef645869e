// One undo and one redo over the full diagram, and the printed project of
// bench/full_diagram.json as PDF. Run on demand: build/bin/ladder-print-bench

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <fstream>

#include "core/edit/undo_history.hpp"
#include "core/model/model_operations.hpp"
#include "draw/printed_project.hpp"
#include "tools/ladder_tool/project_json.hpp"

namespace ladder {
namespace {

ProgramModel fullDiagram() {
  ProgramModel m;
  Initialize_All(m);
  std::ifstream file(LADDER_BENCH_DIR "/full_diagram.json");
  if (!projectFromJson(nlohmann::json::parse(file), m).ok) std::abort();
  return m;
}

// An undo step and its redo: a link is set, recorded, undone and redone.
void BM_UndoRedoStep(benchmark::State& state) {
  ProgramModel m = fullDiagram();
  UndoHistory history;
  history.reset(m);
  for (int i = 0; i < static_cast<int>(UndoHistory::kMaxSteps); ++i) {
    m.timer(1)->presetA = i;
    history.commit(m);
  }
  for (auto _ : state) {
    if (!history.undo(m) || !history.redo(m)) state.SkipWithError("no step");
  }
  state.SetLabel("one undo + one redo per iteration");
}
BENCHMARK(BM_UndoRedoStep)->Unit(benchmark::kMicrosecond);

void BM_PrintFullDiagramPdf(benchmark::State& state) {
  const ProgramModel m = fullDiagram();
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    benchmark::DoNotOptimize(printProject(pdf, m, {QStringLiteral("full_diagram.ldr"), QStringLiteral("2026-01-01")}));
  }
}
BENCHMARK(BM_PrintFullDiagramPdf)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ladder

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
