// The editor's windows: start-up to a usable main window (the splash aside),
// and a full repaint of the visible ladder grid showing a full diagram.
// Run on demand: QT_QPA_PLATFORM=offscreen build/bin/ladder-ui-bench (or under xvfb-run)

#include <benchmark/benchmark.h>

#include <QApplication>

#include <fstream>

#include "core/sim/scan_engine.hpp"
#include "tools/ladder_tool/project_json.hpp"
#include "project_setup.hpp"
#include "ui/app/main_window.hpp"
#include "ui/file/recovery_keeper.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

void BM_MainWindowStartup(benchmark::State& state) {
  for (auto _ : state) {
    MainForm window;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    window.repaint();
    benchmark::DoNotOptimize(window.isVisible());
  }
}
BENCHMARK(BM_MainWindowStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

// Paints every visible cell of the grid (row 0, the line numbers and ten
// and a half lines of the 120-line diagram of bench/full_diagram.json).
void BM_GridRepaint(benchmark::State& state) {
  MainForm window;
  std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
  bool loaded = false;
  testing_ui::openAs(window, [&](ProgramModel& m) {
    loaded = projectFromJson(nlohmann::json::parse(in), m).ok;
    m.diagramMode = static_cast<int32_t>(state.range(1));
  });
  if (!loaded) state.SkipWithError("no diagram");
  if (state.range(0)) {
    EnterSimulation(window.session()->stateForTests(), window.model());
    PerformSimulation(window.session()->stateForTests(), window.model());
  }
  window.resize(1280, 800);
  window.show();
  QApplication::processEvents();
  LadderDrawGrid* grid = diagramGrid(window);
  for (auto _ : state) grid->viewport()->repaint();
}
BENCHMARK(BM_GridRepaint)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"simulation", "electrical"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What a recovery copy of the full diagram costs the window's thread: the
// model's copy and the hand-over to the writer's thread (the file itself is
// made and written there, and is waited for outside the timing).
void BM_RecoveryCopyOnTheWindowsThread(benchmark::State& state) {
  MainForm window;
  std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
  bool loaded = false;
  testing_ui::openAs(window, [&](ProgramModel& m) { loaded = projectFromJson(nlohmann::json::parse(in), m).ok; });
  if (!loaded) state.SkipWithError("no diagram");
  RecoveryKeeper& keeper = *find<RecoveryKeeper>(window);
  for (auto _ : state) {
    keeper.workChanged(true);
    keeper.writeNow();
    state.PauseTiming();
    keeper.flush();
    state.ResumeTiming();
  }
  keeper.discard();
  keeper.flush();
}
BENCHMARK(BM_RecoveryCopyOnTheWindowsThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace ladder

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
