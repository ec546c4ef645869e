// Simulation mode in the window over the full diagram: one 100 ms tick with
// the repaint of the grid and the panel, and the rate of ticks at the
// "fastest" speed while the window keeps refreshing.
// Run on demand: QT_QPA_PLATFORM=offscreen build/bin/ladder-ui-bench --benchmark_filter=Simulation

#include <benchmark/benchmark.h>

#include "core/model/model_operations.hpp"
#include "core/sim/machine_rules.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <fstream>

#include "core/sim/scan_engine.hpp"
#include "core/sim/simulation_run.hpp"
#include "tools/ladder_tool/project_json.hpp"
#include "project_setup.hpp"
#include "ui/app/main_window.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

bool loadFullDiagram(MainForm& window) {
  std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
  bool loaded = false;
  testing_ui::openAs(window, [&](ProgramModel& m) { loaded = projectFromJson(nlohmann::json::parse(in), m).ok; });
  return loaded;
}

void repaintWindow(MainForm& window) {
  diagramGrid(window)->viewport()->repaint();
  for (int g = 0; g < kPanelGroupCount; ++g) {
    QDockWidget* dock = find<SimulationPanel>(window)->group(static_cast<PanelGroup>(g));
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
  find<QPushButton>(window, "SimulationButton")->click();
  window.session()->timer()->stop();
  QApplication::processEvents();
  const bool everything = state.range(0) != 0;
  for (auto _ : state) {
    OweScan(window.session()->stateForTests());
    window.session()->runDueTicks();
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
  // With twelve machine rules: every input follows an output.
  if (state.range(0) == 12) {
    std::string rules;
    for (int n = 1; n <= kInputCount; ++n) {
      rules += "I" + std::to_string(n) + " follows Q" + std::to_string((n - 1) % kOutputCount + 1) + " after 1.0 s\n";
    }
    window.session()->setMachineRules(parseMachineRules(rules).rules);
  }
  window.resize(1400, 950);
  window.show();
  find<QComboBox>(window, "SpeedBox")->setCurrentIndex(3);
  find<QPushButton>(window, "SimulationButton")->click();
  const int64_t first = window.session()->ticksRun();
  QElapsedTimer clock;
  clock.start();
  for (auto _ : state) {
    QEventLoop loop;  // 100 ms of the running window
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
  }
  const double seconds = clock.elapsed() / 1000.0;
  state.counters["ticks_per_second"] = static_cast<double>(window.session()->ticksRun() - first) / seconds;
}
BENCHMARK(BM_SimulationFastestRate)->Arg(0)->Arg(12)->ArgName("rules")->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same diagram and rules without a window: the run the window's session
// drives, traced as in the window, ticked as fast as it goes. The window's
// fastest rate above is held against this one, in the same run.
void BM_SimulationHeadlessRate(benchmark::State& state) {
  ProgramModel model;
  Initialize_All(model);
  std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
  if (!projectFromJson(nlohmann::json::parse(in), model).ok) state.SkipWithError("no diagram");
  SimulationRun run(model);
  if (state.range(0) == 12) {
    std::string rules;
    for (int n = 1; n <= kInputCount; ++n) {
      rules += "I" + std::to_string(n) + " follows Q" + std::to_string((n - 1) % kOutputCount + 1) + " after 1.0 s\n";
    }
    run.setMachineRules(parseMachineRules(rules).rules);
  }
  run.enter();
  (void)run.startMachine();
  int64_t ticks = 0;
  QElapsedTimer clock;
  clock.start();
  for (auto _ : state) {
    ticks += run.runTicks(10'000).ran;
  }
  state.counters["ticks_per_second"] = static_cast<double>(ticks) / (clock.elapsed() / 1000.0);
}
BENCHMARK(BM_SimulationHeadlessRate)->Arg(0)->Arg(12)->ArgName("rules")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ladder
