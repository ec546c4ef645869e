/*
 * Runs a project's simulation headless for options.ticks ticks, replaying the script's panel
 * events with the machine's rules. It writes sampled resource states through a trace writer and
 * returns the expectations left unmet.
 */
#include "tools/ladder_tool/simulate_command.hpp"

#include <memory>
#include <ostream>

#include "core/sim/machine_rules.hpp"
#include "core/sim/simulation_run.hpp"

namespace ladder {

std::vector<ExpectationResult> runSimulation(const ProgramModel& model, const std::vector<PanelEvent>& events,
                                             const SimulateOptions& options, std::ostream& out) {
  const std::unique_ptr<TraceWriter> writer = makeTraceWriter(options.format, out);
  SimulationRun run(model, SimulationRun::Tracing::Off);
  run.enter();
  run.beginScript(events, options.machine ? options.machine->rules() : std::vector<MachineRule>{});
  TraceValues values{};
  // Tick 0 is the state right after entering, before any tick; with ticks 10 and every 5, rows are
  // written at 0, 5 and 10.
  for (int64_t tick = 0; tick <= options.ticks; ++tick) {
    if (tick > 0) run.tick();
    if (tick % options.every == 0) {
      sampleTrace(run.state(), values);
      writer->row(tick, values);
    }
  }
  std::vector<ExpectationResult> unmet;
  for (const ExpectationResult& r : run.script()->results()) {
    if (!r.met()) unmet.push_back(r);
  }
  return unmet;
}

} // namespace ladder
