// Scan engine speed on a full 120-line diagram that uses every resource
// (bench/full_diagram.json, made by make_full_diagram.py).
// Run on demand: build/bin/ladder-bench --benchmark_filter=Scan

#include <benchmark/benchmark.h>

#include <fstream>

#include "core/model/model_operations.hpp"
#include "core/sim/scan_engine.hpp"
#include "tools/ladder_tool/project_json.hpp"

namespace ladder {
namespace {

ProgramModel fullDiagram() {
  std::ifstream in(LADDER_BENCH_DIR "/full_diagram.json");
  ProgramModel model;
  if (!projectFromJson(nlohmann::json::parse(in), model).ok) std::abort();
  return model;
}

// A scan whose first pass already finds nothing changing.
void BM_ScanSettled(benchmark::State& state) {
  const ProgramModel model = fullDiagram();
  SimulationState sim;
  EnterSimulation(sim, model);
  for (int i = 0; i < 100; ++i) SimulationTick(sim, model);
  for (auto _ : state) {
    sim.pendingScans = 1;
    PerformSimulation(sim, model);
  }
  state.counters["passes"] = sim.lastScanPasses;
}
BENCHMARK(BM_ScanSettled);

// A panel click that changes something: the scan runs until the change has
// spread and settled (A2, driven by a toggle coil, keeps the forced state).
void BM_ScanAfterPanelClick(benchmark::State& state) {
  const ProgramModel model = fullDiagram();
  SimulationState sim;
  EnterSimulation(sim, model);
  for (int i = 0; i < 100; ++i) SimulationTick(sim, model);
  int64_t passes = 0, scans = 0;
  for (auto _ : state) {
    ClickAuxCoil(sim, model, 2);
    passes += sim.lastScanPasses;
    ++scans;
  }
  state.counters["passes"] = static_cast<double>(passes) / static_cast<double>(scans);
}
BENCHMARK(BM_ScanAfterPanelClick);

// A diagram that never settles: every scan is cut after 12 passes.
void BM_ScanTwelvePasses(benchmark::State& state) {
  ProgramModel model = fullDiagram();
  // Line 120 becomes A32 fed through its own normally-closed contact.
  for (int c = 1; c <= kContactColumnCount; ++c) *model.contact(c, 120) = {1, 0, 0};
  *model.contact(1, 120) = {4, 32, 1};
  *model.coil(120) = {4, 32, 0};
  SimulationState sim;
  EnterSimulation(sim, model);
  for (auto _ : state) {
    sim.pendingScans = 1;
    PerformSimulation(sim, model);
  }
  state.counters["passes"] = sim.lastScanPasses;
}
BENCHMARK(BM_ScanTwelvePasses);

// One simulated hour of 100 ms ticks.
void BM_SimulatedHour(benchmark::State& state) {
  const ProgramModel model = fullDiagram();
  int64_t scans = 0, passes = 0;
  for (auto _ : state) {
    SimulationState sim;
    EnterSimulation(sim, model);
    PressInput(sim, model, 1, true);
    for (int tick = 0; tick < 36000; ++tick) {
      sim.lastScanPasses = 0;
      SimulationTick(sim, model);
      scans += sim.lastScanPasses > 0;
      passes += sim.lastScanPasses;
    }
  }
  state.counters["scans/tick"] = static_cast<double>(scans) / (36000.0 * static_cast<double>(state.iterations()));
  state.counters["passes/scan"] = scans ? static_cast<double>(passes) / static_cast<double>(scans) : 0;
}
BENCHMARK(BM_SimulatedHour)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ladder
