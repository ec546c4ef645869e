#pragma once
// From a run the search found to a run the simulator confirms: the steps'
// choices become panel events (presses and releases at their ticks), the
// events are replayed by the simulator's own ScriptRunner with the machine
// rules, and the property is judged again on what the simulator showed. A
// run is reported only when both agree on the tick; it then carries the
// expect lines that fail at that tick (for a violation: what the property
// asked for there) or pass (for a run that shows a "can happen").

#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/machine_rules.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/sim/test_script.hpp"
#include "core/verify/aig.hpp"
#include "core/verify/property.hpp"
#include "core/verify/relay_system.hpp"
#include "core/verify/sat.hpp"
#include "core/verify/verifier.hpp"

namespace ladder {

// The states a script shows after each tick's events, tick 0 first, up to lastTick.
std::vector<SimulationState> replayRun(const ProgramModel& model, const std::vector<MachineRule>& rules,
                                       const std::vector<PanelEvent>& events, int64_t lastTick);

// The panel events of a run of circuit steps, up to the first state where
// target holds; false when it never does.
struct DecodedRun {
  std::vector<PanelEvent> actions;
  int64_t tick = 0;
  bool reached = false;
};
DecodedRun decodeRun(const Aig& aig, const RelaySystem& system, AigLit target,
                     const std::vector<std::vector<bool>>& steps);

// Leaves out panel actions and whole ticks of a run, one at a time, as long
// as the simulator still shows the property broken (or happening); tick
// becomes the tick where it now is. Stopping early keeps what it has.
std::vector<PanelEvent> shortenRun(const ProgramModel& model, const std::vector<MachineRule>& rules,
                                   const Property& property, std::vector<PanelEvent> actions, int64_t& tick,
                                   const SearchStop& stop);

class RunJudge {
 public:
  RunJudge(const ProgramModel& model, const std::vector<MachineRule>& rules, const Property& property, const Aig& aig,
           const RelaySystem& system, AigLit target, const SearchStop& stop)
      : model_(model), rules_(rules), property_(property), aig_(aig), system_(system), target_(target), stop_(stop) {}

  // A run to a state the search looked for: Violated (or CanHappen when
  // witness) with its events, or InternalError. With shorten, the confirmed
  // run is then made as short as the simulator allows.
  PropertyResult judge(const std::vector<std::vector<bool>>& steps, bool witness, bool shorten) const;
  // A run the simulator itself showed breaking the property at tick (or,
  // for a witness, showing it): its expect lines, shortened on request.
  PropertyResult confirmed(std::vector<PanelEvent> actions, int64_t tick, bool witness, bool shorten) const;

 private:
  std::vector<PanelEvent> expectations(const std::vector<SimulationState>& states, bool witness) const;

  const ProgramModel& model_;
  const std::vector<MachineRule>& rules_;
  const Property& property_;
  const Aig& aig_;
  const RelaySystem& system_;
  AigLit target_;
  const SearchStop& stop_;
};

} // namespace ladder
