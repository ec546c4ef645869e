// A simulated day of the full diagram as `ladder-tool simulate` runs it,
// without machine rules and with twelve of them (every input follows an
// output). Run on demand: build/bin/ladder-bench --benchmark_filter=Machine

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "core/sim/machine_rules.hpp"
#include "full_diagram.hpp"
#include "tools/ladder_tool/simulate_command.hpp"

namespace ladder {
namespace {


// Twelve rules: each input follows an output, on after 1.0 s, off after 0.5 s.
std::string twelveRules() {
  std::string text;
  for (int n = 1; n <= kInputCount; ++n) {
    text += "I" + std::to_string(n) + " follows Q" + std::to_string((n - 1) % kOutputCount + 1) +
            " on after 1.0 s, off after 0.5 s\n";
  }
  return text;
}

void BM_MachineSimulatedDay(benchmark::State& state) {
  const ProgramModel model = fullDiagramModel();
  // 1: twelve rules whose condition never holds: what evaluating them costs.
  std::string quiet;
  for (int n = 1; n <= kInputCount; ++n) quiet += "I" + std::to_string(n) + " follows A32 and Q1 after 1.0 s\n";
  const MachineRules rules =
      parseMachineRules(state.range(0) == 12 ? twelveRules() : state.range(0) == 1 ? quiet : std::string());
  std::vector<PanelEvent> events(1);
  events[0].time = 0;
  events[0].action = PanelAction::Press;
  events[0].number = 1;
  for (auto _ : state) {
    MachineModel machine(rules.rules);
    SimulateOptions options;
    options.ticks = 864'000;
    options.every = 864'000;
    options.machine = &machine;
    std::ostringstream out;
    benchmark::DoNotOptimize(runSimulation(model, events, options, out));
  }
}
BENCHMARK(BM_MachineSimulatedDay)->Arg(0)->Arg(1)->Arg(12)->ArgName("rules")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace ladder
