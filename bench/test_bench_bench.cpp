// The simulation as a test bench: replaying a script over 24 simulated hours
// in the window, at the fastest speed with the timing trace recording, on the
// full diagram of bench/full_diagram.json (goal: 3 s); and `ladder-tool test`
// on 100 scripts of 1,000 ticks each (goal: 1 s).
// Run on demand: QT_QPA_PLATFORM=offscreen build/bin/ladder-ui-bench --benchmark_filter=Script

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "core/sim/trace_recorder.hpp"
#include "core/sim/simulation_run.hpp"
#include "tools/ladder_tool/ladder_tool.hpp"
#include "tools/ladder_tool/project_json.hpp"
#include "project_setup.hpp"
#include "ui/app/main_window.hpp"
#include "ui/sim/test_bench.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

void loadFullDiagram(ProgramModel& model) {
  std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
  if (!projectFromJson(nlohmann::json::parse(in), model).ok) std::abort();
}

// Presses and releases across the inputs all day, an expectation each hour.
std::string dayScript() {
  std::ostringstream script;
  for (int64_t tick = 50; tick <= kTraceMinTicks; tick += 50) {
    script << tick << (tick / 50 % 2 ? " press I" : " release I") << 1 + tick / 100 % 12 << "\n";
    if (tick % 36000 == 0) script << tick << " expect I1 0\n";
  }
  return script.str();
}

void BM_ScriptReplayInTheWindow(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = folder.filePath("day.events");
  std::ofstream(path.toStdString()) << dayScript();
  MainForm window;
  testing_ui::openAs(window, loadFullDiagram);
  window.resize(1280, 900);
  window.show();
  find<QToolButton>(window, "TraceButton")->setChecked(true);
  QApplication::processEvents();
  for (auto _ : state) {
    find<TestBench>(window)->runTestScript(path);
    while (find<TestBench>(window)->replaying()) QApplication::processEvents();
    if (window.session()->trace().lastTick() != kTraceMinTicks) state.SkipWithError("the replay did not run to its end");
  }
}
BENCHMARK(BM_ScriptReplayInTheWindow)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same day replayed without a window: the run the window replays it
// with, traced as in the window.
void BM_ScriptReplayHeadless(benchmark::State& state) {
  ProgramModel model;
  Initialize_All(model);
  loadFullDiagram(model);
  std::istringstream text(dayScript());
  const ParsedScript script = parseScript(text, kMaxScriptTime);
  for (auto _ : state) {
    SimulationRun run(model);
    replayScript(run, script.events, {});
    if (run.trace().lastTick() != kTraceMinTicks) state.SkipWithError("the replay did not run to its end");
  }
}
BENCHMARK(BM_ScriptReplayHeadless)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScriptsOnTheCommandLine(benchmark::State& state) {
  QTemporaryDir folder;
  const std::filesystem::path dir(folder.path().toStdString());
  ProgramModel model;
  Initialize_All(model);
  loadFullDiagram(model);
  const std::string project = (dir / "full.ldr").string();
  if (!saveProject(model, project, SaveBackup::None).ok()) std::abort();
  std::filesystem::create_directory(dir / "tests");
  for (int s = 0; s < 100; ++s) {
    std::ofstream script(dir / "tests" / ("s" + std::to_string(s) + ".events"));
    for (int tick = 10; tick <= 1000; tick += 10) {
      script << tick << " press I" << 1 + (tick + s) % 12 << "\n" << tick << " release I" << 1 + (tick + s) % 12 << "\n";
      script << tick << " expect I12 0\n";
    }
  }
  const std::string tests = (dir / "tests").string();
  for (auto _ : state) {
    const char* argv[] = {"ladder-tool", "test", project.c_str(), tests.c_str()};
    std::ostringstream out, err;
    if (runLadderTool(4, argv, out, err) != 0) state.SkipWithError(("test failed: " + out.str() + err.str()).c_str());
  }
}
BENCHMARK(BM_ScriptsOnTheCommandLine)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ladder
