// Simulation mode in the window over the full diagram: one 100 ms tick with
// the repaint of the grid and the panel, and the rate of ticks at the
// "fastest" speed while the window keeps refreshing.
// Run on demand: QT_QPA_PLATFORM=offscreen build/bin/ladder-ui-bench --benchmark_filter=Simulation

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <fstream>

#include "core/sim/scan_engine.hpp"
#include "tools/ladder_tool/project_json.hpp"
#include "project_setup.hpp"
#include "ui/app/main_window.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/sim/simulation_panel.hpp"

namespace ladder {
namespace {

bool loadFullDiagram(MainForm& window) {
  std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
  bool loaded = false;
  testing_ui::openAs(window, [&](ProgramModel& m) { loaded = projectFromJson(nlohmann::json::parse(in), m).ok; });
  return loaded;
}

void repaintWindow(MainForm& window) {
  window.grid()->viewport()->repaint();
  for (int g = 0; g < kPanelGroupCount; ++g) {
    QDockWidget* dock = window.simulationPanel()->group(static_cast<PanelGroup>(g));
    if (dock->isVisible()) dock->repaint();
  }
}

// A tick that owes a scan: timers count, the diagram is scanned, the panel
// captions and lamps are written and the grid and panel are painted.
void BM_SimulationTickWithRepaint(benchmark::State& state) {
  MainForm window;
  if (!loadFullDiagram(window)) state.SkipWithError("no diagram");
  window.resize(1400, 950);
  window.show();
  window.SimulationButtonClick();
  window.simulationTimer()->stop();
  QApplication::processEvents();
  const bool everything = state.range(0) != 0;
  for (auto _ : state) {
    OweScan(window.simulation());
    window.Timer1Timer();
    if (everything) {
      repaintWindow(window);  // the worst case: every control painted again
    } else {
      QApplication::processEvents();  // what the window paints: what changed
    }
  }
}
BENCHMARK(BM_SimulationTickWithRepaint)->Arg(0)->Arg(1)->ArgName("everything")->Unit(benchmark::kMillisecond)->UseRealTime();

// The fastest speed as the event loop runs it: every wake-up of the timer
// runs its batch of ticks, then the window repaints.
void BM_SimulationFastestRate(benchmark::State& state) {
  MainForm window;
  if (!loadFullDiagram(window)) state.SkipWithError("no diagram");
  window.resize(1400, 950);
  window.show();
  window.speedBox()->setCurrentIndex(3);
  window.SimulationButtonClick();
  const int64_t first = window.ticksRun();
  QElapsedTimer clock;
  clock.start();
  for (auto _ : state) {
    QEventLoop loop;  // 100 ms of the running window
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
  }
  const double seconds = clock.elapsed() / 1000.0;
  state.counters["ticks_per_second"] = static_cast<double>(window.ticksRun() - first) / seconds;
}
BENCHMARK(BM_SimulationFastestRate)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ladder
