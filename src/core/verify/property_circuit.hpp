#pragma once
// A property as a circuit beside the relay's: the literal of the states the
// search looks for (a state that breaks it, or for "can happen" one where
// it happens) and, for the patterns with a trigger, the literal of a state
// where the trigger occurs (to tell a property that holds only because its
// trigger never comes). Monitors remember what they need of earlier ticks
// in latches that move on at ticks only, so a run's panel actions within a
// tick are judged as one observed state, as a script's expect line does.

#include "core/verify/aig.hpp"
#include "core/verify/property.hpp"
#include "core/verify/relay_system.hpp"

namespace ladder {

struct PropertyCircuit {
  AigLit target = kAigFalse;   // observable and broken (can happen: observable and holding)
  AigLit trigger = kAigFalse;  // observable and the trigger occurs; false when the pattern has none
};

PropertyCircuit buildPropertyCircuit(Aig& aig, const RelaySystem& system, const Property& property);

// The value a condition has in the current state, with "rises" and "falls"
// against the state of the last tick, kept in latches made on demand.
class ConditionCircuit {
 public:
  ConditionCircuit(Aig& aig, const RelaySystem& system) : aig_(aig), system_(system) {}
  AigLit holds(const PropertyCondition& condition);
  // A latch that takes value at each tick step and starts as init.
  AigLit atLastTick(AigLit value, bool init = false);

 private:
  AigLit term(const PropertyTerm& t);
  AigLit before(MachineSignal s);

  Aig& aig_;
  const RelaySystem& system_;
  std::vector<std::pair<MachineSignal, AigLit>> before_;
};

} // namespace ladder
