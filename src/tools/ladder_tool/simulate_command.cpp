#include "tools/ladder_tool/simulate_command.hpp"

#include <memory>
#include <ostream>

#include "core/sim/scan_engine.hpp"

namespace ladder {

std::vector<ExpectationResult> runSimulation(const ProgramModel& model, const std::vector<PanelEvent>& events,
                                             const SimulateOptions& options, std::ostream& out) {
  const std::unique_ptr<TraceWriter> writer = makeTraceWriter(options.format, out);
  SimulationState state;
  EnterSimulation(state, model);
  ScriptRunner runner(model, state, events);
  runner.setMachine(options.machine);
  TraceValues values{};
  runner.begin();
  for (int64_t tick = 0; tick <= options.ticks; ++tick) {
    if (tick > 0) runner.step();
    if (tick % options.every == 0) {
      sampleTrace(state, values);
      writer->row(tick, values);
    }
  }
  std::vector<ExpectationResult> unmet;
  for (const ExpectationResult& r : runner.results()) {
    if (!r.met()) unmet.push_back(r);
  }
  return unmet;
}

} // namespace ladder
