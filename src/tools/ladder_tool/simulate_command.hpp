#pragma once
// ladder-tool simulate and test: run a project headless for a number of
// 100 ms ticks, applying a test script's panel events (core/sim/test_script.hpp),
// and write the resource states as CSV or as a Value Change Dump, or run
// scripts as tests and report them, one line each and as JUnit XML.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/test_script.hpp"
#include "core/sim/trace_format.hpp"

namespace ladder {

class MachineModel;

struct SimulateOptions {
  int64_t ticks = 0;
  int64_t every = 1;
  TraceFormat format = TraceFormat::Csv;
  MachineModel* machine = nullptr;  // rules that drive inputs, or none
};

// Enters simulation and runs it as the window does (core/sim/simulation_run.hpp),
// untraced, with the script replayed. Expectations are
// compared as the runner compares them, whether or not their tick's row is
// printed; the unmet ones come back in the order of the file within a tick.
std::vector<ExpectationResult> runSimulation(const ProgramModel& model, const std::vector<PanelEvent>& events,
                                             const SimulateOptions& options, std::ostream& out);

} // namespace ladder
