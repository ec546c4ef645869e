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

// The window keeps one recorder for the process and a new start keeps the
// lanes' memory, so the day is recorded once untimed: the timed days show
// the recording's own work. A first day in a fresh process also pays the
// kernel for the lanes' new pages (see BM_RecordDayOfTicks/cold).
void BM_SimulatedDay(benchmark::State& state) {
  const ProgramModel model = dayDiagram();
  const bool recording = state.range(0) != 0;
  TraceRecorder trace;
  auto day = [&] {
    SimulationState sim;
    EnterSimulation(sim, model);
    PressInput(sim, model, 1, true);
    if (recording) trace.start(sim);
    for (int64_t tick = 0; tick < kDayTicks; ++tick) {
      SimulationTick(sim, model);
      if (recording) trace.tick(sim);
    }
    benchmark::DoNotOptimize(sim);
  };
  day();
  for (auto _ : state) day();
  std::size_t transitions = 0;
  for (int i = 0; i < kTraceSignalCount; ++i) transitions += trace.lane(i).size();
  state.counters["ns/tick"] = benchmark::Counter(static_cast<double>(kDayTicks) * 1e-9,
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.counters["transitions"] = static_cast<double>(transitions);
}
BENCHMARK(BM_SimulatedDay)->Arg(0)->Arg(1)->ArgName("recording")->Unit(benchmark::kMillisecond)->Iterations(3);

// The recording alone, for a day of ticks in which four timers count down
// (about the changes per tick of the day above): its cost per tick beside
// the tick's own.
// range(0) = 1: a fresh recorder each day (its pages new to the process).
void BM_RecordDayOfTicks(benchmark::State& state) {
  SimulationState sim;
  TraceRecorder kept;
  auto day = [&](TraceRecorder& trace) {
    trace.start(sim);
    for (int64_t tick = 0; tick < kDayTicks; ++tick) {
      for (int t = 0; t < 4; ++t) sim.timerStates[static_cast<std::size_t>(t)].remaining = static_cast<int32_t>(tick);
      trace.tick(sim);
    }
    benchmark::DoNotOptimize(trace.lastTick());
  };
  day(kept);
  for (auto _ : state) {
    if (state.range(0) != 0) {
      TraceRecorder fresh;
      day(fresh);
    } else {
      day(kept);
    }
  }
  state.counters["ns/tick"] = benchmark::Counter(static_cast<double>(kDayTicks) * 1e-9,
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordDayOfTicks)->Arg(0)->Arg(1)->ArgName("cold")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace ladder
