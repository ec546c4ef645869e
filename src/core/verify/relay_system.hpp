#pragma once
// The relay and its surroundings as one transition system: every run of the
// simulator that a user can make with the panel, one step at a time. A step
// is a tick (the timers' countdown, the owed scan, then the machine rules) or
// one panel action (an input set on or off, with its scan). Machine rules
// act after a tick exactly as in simulation: the inputs they change are
// pressed or released one step each, in rule order, before the run may stop
// or go on; inputs they drive never change freely. The run starts as
// EnterSimulation leaves the engine, with the rules' first look at tick 0.
//
// A state is observable when a run can stop there: what an `expect` line of
// a script at that tick would see. Properties are judged on observable
// states only, and their monitors move on at ticks.

#include <array>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/machine_rules.hpp"
#include "core/verify/aig.hpp"
#include "core/verify/engine_circuit.hpp"

namespace ladder {

// The choices of one step: a tick, or an action on input number + 1 (a
// number naming no free input is a tick as well) setting it to value.
struct StepChoice {
  AigLit tick = kAigFalse;
  AigWord input;  // 4 bits
  AigLit value = kAigFalse;
  static StepChoice make(Aig& aig);
};

struct RuleBits {
  AigLit condition = kAigFalse;  // follows: the condition at the last look
  AigWord elapsed;               // follows: ticks since it changed, held at the longest delay
  AigLit signal = kAigFalse;     // pulses: the signal at the last look
  AigWord left;                  // pulses: ticks of the pulse left
  AigLit wanted = kAigFalse;     // what the rule wants its input to be
  AigLit todo = kAigFalse;       // its press or release is still to be made this tick
};

struct MachineBits {
  AigLit started = kAigFalse;  // the rules had their first look
  AigWord clock;               // ticks, held at the latest window's end
  std::vector<RuleBits> rules;
};

class RelaySystem {
 public:
  // Builds the system into aig. enable false makes a step leave everything
  // as it is (for running two systems side by side).
  RelaySystem(Aig& aig, const ProgramModel& model, std::vector<MachineRule> rules, const StepChoice& choice,
              AigLit enable = kAigTrue);

  // A signal's value in the current state; false for a number out of range.
  AigLit signal(MachineSignal s) const;
  AigLit observable() const { return observable_; }
  // This step leaves an observable state by a tick, or by a free panel action.
  AigLit tickStep() const { return tickStep_; }
  AigLit actionStep() const { return actionStep_; }
  // The free inputs (1-based): those no machine rule drives.
  const std::vector<int>& freeInputs() const { return freeInputs_; }
  const EngineBits& engine() const { return engine_; }
  const MachineBits& machine() const { return machine_; }
  const std::vector<MachineRule>& rules() const { return rules_; }
  const StepChoice& choice() const { return choice_; }

 private:
  void makeMachineLatches(Aig& aig);
  void build(Aig& aig, const ProgramModel& model, AigLit enable);
  // The rules' look at a state: what each wants, and which must act.
  MachineBits lookAt(Aig& aig, const EngineBits& state, const AigWord& clock, AigLit first) const;
  void setMachineNext(Aig& aig, const MachineBits& looked, AigLit look, const std::vector<AigLit>& acted,
                      AigLit enable);

  std::vector<MachineRule> rules_;
  StepChoice choice_;
  EngineBits engine_;
  MachineBits machine_;
  std::vector<int> freeInputs_;
  AigLit observable_ = kAigFalse;
  AigLit tickStep_ = kAigFalse;
  AigLit actionStep_ = kAigFalse;
};

// A signal's value in a simulation state, as a condition reads it.
bool stateSignal(const SimulationState& state, MachineSignal s);
AigLit signalLit(const EngineBits& e, MachineSignal s);

} // namespace ladder
