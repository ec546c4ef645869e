#pragma once
// Random runs of the simulator itself, each with a few changes of the free
// inputs spread over long waits: they reach what only a long wait reaches (a
// timer of minutes, a watchdog of an hour), where the step-by-step searches
// would need thousands of steps. What they find is a run the simulator
// showed, so it needs no further replay; what they miss proves nothing.

#include <optional>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/machine_rules.hpp"
#include "core/sim/test_script.hpp"
#include "core/verify/property.hpp"
#include "core/verify/sat.hpp"

namespace ladder {

struct SimulatedRun {
  std::vector<PanelEvent> actions;
  int64_t tick = 0;  // where the property is first broken (or happens)
};

// The first tick at which a run of these actions, up to last, breaks the
// property (or shows it); -1 when it does not. Keeps no states.
int64_t firstViolationOfRun(const ProgramModel& model, const std::vector<MachineRule>& rules, const Property& property,
                            const std::vector<PanelEvent>& actions, int64_t last, const SearchStop* stop = nullptr);

// Runs until stop, or until maxTicks ticks are simulated in all (0: no limit).
std::optional<SimulatedRun> simulatedSearch(const ProgramModel& model, const std::vector<MachineRule>& rules,
                                            const Property& property, const SearchStop& stop, int64_t maxTicks = 0);

} // namespace ladder
