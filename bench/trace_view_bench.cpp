// Repainting the timing trace over a simulated day of the full diagram of
// bench/full_diagram.json (every resource in use, timers counting all day),
// at zooms from 32 pixels per tick to the whole day in the view.
// Run on demand: QT_QPA_PLATFORM=offscreen build/bin/ladder-ui-bench --benchmark_filter=Trace

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <fstream>

#include "core/sim/scan_engine.hpp"
#include "core/sim/panel_layout.hpp"
#include "tools/ladder_tool/project_json.hpp"
#include "ui/common/dialogs.hpp"
#include "ui/sim/trace_view.hpp"

namespace ladder {
namespace {

struct Day {
  ProgramModel model;
  TraceRecorder trace;
};

// Recorded once: a day takes a few seconds to simulate.
const Day& recordedDay() {
  static const Day day = [] {
    Day d;
    std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
    if (!projectFromJson(nlohmann::json::parse(in), d.model).ok) std::abort();
    SimulationState sim;
    EnterSimulation(sim, d.model);
    d.trace.start(sim);
    for (int64_t tick = 1; tick <= kTraceMinTicks; ++tick) {
      if (tick % 50 == 0) PressInput(sim, d.model, 1 + static_cast<int>(tick / 50 % 12), true);
      SimulationTick(sim, d.model);
      d.trace.tick(sim);
    }
    return d;
  }();
  return day;
}

// range(0): ticks per pixel times 1000 (0 for the whole day in the view).
void BM_TraceRepaint(benchmark::State& state) {
  const Day& day = recordedDay();
  int32_t turkish = 0;
  QtDialogs dialogs(&turkish);
  TraceView view(day.trace, dialogs, &turkish);
  view.resize(1280, 400);
  view.show();
  QApplication::processEvents();
  view.setLanes(UpdateSimulationItems(day.model));
  TraceCanvas* canvas = view.canvas();
  const double ticksPerPixel = state.range(0) ? static_cast<double>(state.range(0)) / 1000.0
                                              : canvas->maxTicksPerPixel();
  canvas->setTicksPerPixel(ticksPerPixel, 0);
  canvas->setFirstTick(static_cast<double>(kTraceMinTicks) / 2);
  QImage image(canvas->size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);  // a high-DPI screen
  std::size_t transitions = 0;
  for (int lane : canvas->lanes()) transitions += day.trace.lane(lane).size();
  for (auto _ : state) {
    canvas->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["lanes"] = static_cast<double>(canvas->visibleLaneCount());
  state.counters["transitions"] = static_cast<double>(transitions);
}
BENCHMARK(BM_TraceRepaint)
    ->Arg(31)        // 32 pixels per tick
    ->Arg(250)       // the default zoom
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(0)         // the whole day
    ->ArgName("mticks_per_px")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace ladder
