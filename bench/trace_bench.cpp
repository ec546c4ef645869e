// The timing trace's cost on the tick: a simulated day (864,000 ticks of
// 100 ms) of the full diagram of bench/full_diagram.json, with and without
// recording every traced signal after each tick.
// Run on demand: build/bin/ladder-bench --benchmark_filter=Day

#include <benchmark/benchmark.h>

#include <fstream>

#include "core/sim/scan_engine.hpp"
#include "core/sim/trace_recorder.hpp"
#include "tools/ladder_tool/project_json.hpp"

namespace ladder {
namespace {

ProgramModel dayDiagram() {
  std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
  ProgramModel model;
  if (!projectFromJson(nlohmann::json::parse(in), model).ok) std::abort();
  return model;
}

constexpr int64_t kDayTicks = 864'000;

void BM_SimulatedDay(benchmark::State& state) {
  const ProgramModel model = dayDiagram();
  const bool recording = state.range(0) != 0;
  std::size_t transitions = 0;
  for (auto _ : state) {
    SimulationState sim;
    EnterSimulation(sim, model);
    PressInput(sim, model, 1, true);
    TraceRecorder trace;
    if (recording) trace.start(sim);
    for (int64_t tick = 0; tick < kDayTicks; ++tick) {
      SimulationTick(sim, model);
      if (recording) trace.tick(sim);
    }
    benchmark::DoNotOptimize(sim);
    transitions = 0;
    for (int i = 0; i < kTraceSignalCount; ++i) transitions += trace.lane(i).size();
  }
  state.counters["ns/tick"] = benchmark::Counter(static_cast<double>(kDayTicks) * 1e-9,
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.counters["transitions"] = static_cast<double>(transitions);
}
BENCHMARK(BM_SimulatedDay)->Arg(0)->Arg(1)->ArgName("recording")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace ladder
