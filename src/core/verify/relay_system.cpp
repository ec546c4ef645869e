#include "core/verify/relay_system.hpp"

#include <algorithm>

namespace ladder {
namespace {

constexpr int kInputChoiceWidth = 4;  // 0..15 names input 1..16; 13..16 name none

AigWord latchedWord(Aig& aig, uint64_t max) { return latchWord(aig, 0, bitsFor(max)); }

// Zero when no rule is a window, and then no clock word is made.
int64_t longestWindowEnd(const std::vector<MachineRule>& rules) {
  int64_t end = 0;
  for (const MachineRule& r : rules) {
    if (r.kind == MachineRule::Kind::Window) end = std::max(end, r.to);
  }
  return end;
}

// Negative thresholds are clamped to zero.
AigLit atLeast(Aig& aig, const AigWord& w, int64_t value) {
  return aigNot(lessThanConstant(aig, w, static_cast<uint64_t>(std::max<int64_t>(value, 0))));
}

} // namespace

// Each call adds new AIG inputs in this order: a tick bit, kInputChoiceWidth bits naming an input,
// and the value to give it.
StepChoice StepChoice::make(Aig& aig) {
  StepChoice c;
  c.tick = aig.input();
  for (int i = 0; i < kInputChoiceWidth; ++i) c.input.push_back(aig.input());
  c.value = aig.input();
  return c;
}

// Numbers are 1-based; a number outside the engine's range, or any other kind, reads as constant
// false.
AigLit signalLit(const EngineBits& e, MachineSignal s) {
  const auto in = [&s](std::size_t count) { return s.number >= 1 && static_cast<std::size_t>(s.number) <= count; };
  const auto i = static_cast<std::size_t>(s.number - 1);
  switch (s.kind) {
    case ElementKind::Input: return in(e.inputs.size()) ? e.inputs[i] : kAigFalse;
    case ElementKind::Output: return in(e.outputs.size()) ? e.outputs[i].state : kAigFalse;
    case ElementKind::AuxCoil: return in(e.aux.size()) ? e.aux[i].state : kAigFalse;
    case ElementKind::Timer: return in(e.timers.size()) ? e.timers[i].output : kAigFalse;
    case ElementKind::Counter: return in(e.counters.size()) ? e.counters[i].output : kAigFalse;
    default: return kAigFalse;
  }
}

bool stateSignal(const SimulationState& state, MachineSignal s) {
  const auto in = [&s](std::size_t count) { return s.number >= 1 && static_cast<std::size_t>(s.number) <= count; };
  const auto i = static_cast<std::size_t>(s.number - 1);
  switch (s.kind) {
    case ElementKind::Input: return in(state.inputStates.size()) && state.inputStates[i] != 0;
    case ElementKind::Output: return in(state.outputStates.size()) && state.outputStates[i].state != 0;
    case ElementKind::AuxCoil: return in(state.auxStates.size()) && state.auxStates[i].state != 0;
    case ElementKind::Timer: return in(state.timerStates.size()) && state.timerStates[i].output != 0;
    case ElementKind::Counter: return in(state.counterStates.size()) && state.counterStates[i].output != 0;
    default: return false;
  }
}

RelaySystem::RelaySystem(Aig& aig, const ProgramModel& model, std::vector<MachineRule> rules,
                         const StepChoice& choice, AigLit enable)
    : rules_(std::move(rules)), choice_(choice) {
  for (int i = 1; i <= kInputCount; ++i) {
    // An input named by any rule belongs to the machine; only the rest can be chosen as panel
    // actions.
    const bool driven = std::any_of(rules_.begin(), rules_.end(), [i](const MachineRule& r) { return r.input == i; });
    if (!driven) freeInputs_.push_back(i);
  }
  build(aig, model, enable);
}

AigLit RelaySystem::signal(MachineSignal s) const { return signalLit(engine_, s); }

void RelaySystem::makeMachineLatches(Aig& aig) {
  // Without rules there is nothing to look at before the first tick.
  machine_.started = rules_.empty() ? kAigTrue : aig.latch(false);
  const int64_t windowEnd = longestWindowEnd(rules_);
  if (windowEnd > 0) machine_.clock = latchedWord(aig, static_cast<uint64_t>(windowEnd));
  for (const MachineRule& rule : rules_) {
    RuleBits bits;
    if (rule.kind == MachineRule::Kind::Follows) {
      bits.condition = aig.latch(false);
      // The elapsed count measures looks since the condition last changed and saturates at the
      // larger delay.
      bits.elapsed = latchedWord(aig, static_cast<uint64_t>(std::max(rule.onDelay, rule.offDelay)));
    } else if (rule.kind == MachineRule::Kind::Pulses) {
      bits.signal = aig.latch(false);
      bits.left = latchedWord(aig, static_cast<uint64_t>(rule.pulse));
    }
    bits.wanted = aig.latch(false);
    bits.todo = aig.latch(false);
    machine_.rules.push_back(std::move(bits));
  }
}

MachineBits RelaySystem::lookAt(Aig& aig, const EngineBits& state, const AigWord& clock, AigLit first) const {
  MachineBits out = machine_;
  out.clock = clock;
  for (std::size_t k = 0; k < rules_.size(); ++k) {
    const MachineRule& rule = rules_[k];
    const RuleBits& was = machine_.rules[k];
    RuleBits& now = out.rules[k];
    switch (rule.kind) {
      case MachineRule::Kind::Follows: {
        std::vector<AigLit> groups;
        for (const auto& group : rule.condition) {
          std::vector<AigLit> terms;
          for (const MachineTerm& t : group) terms.push_back(signalLit(state, t.signal) ^ (t.negated ? 1u : 0u));
          groups.push_back(aig.andAll(terms));
        }
        const AigLit holds = aig.orAll(groups);
        // The count restarts at the first look and whenever the condition differs from the last
        // look.
        const AigLit restart = aig.orOf(first, aig.xorOf(holds, was.condition));
        const auto cap = static_cast<uint64_t>(std::max(rule.onDelay, rule.offDelay));
        now.elapsed = muxWord(aig, restart, constantWord(0, static_cast<int>(was.elapsed.size())),
                              saturatingIncrement(aig, was.elapsed, cap));
        // With onDelay 2, the condition turns on at one look (elapsed 0) and stays on for the next
        // (1). At the look after that (2), wanted turns on, and until then wanted keeps its old
        // value. A delay of 0 takes effect at the change itself.
        const AigLit reached = aig.mux(holds, atLeast(aig, now.elapsed, rule.onDelay), atLeast(aig, now.elapsed, rule.offDelay));
        now.condition = holds;
        now.wanted = aig.mux(reached, holds, was.wanted);
        break;
      }
      case MachineRule::Kind::Pulses: {
        const AigLit signal = signalLit(state, rule.edgeOf);
        // The first look only learns the signal: no edge before the start.
        const AigLit edge = aig.andOf(aig.andOf(aigNot(first), aig.xorOf(signal, was.signal)),
                                      rule.rising ? signal : aigNot(signal));
        // With pulse 2, an edge loads left with 2, so wanted is on at that look and the next (left
        // 1), and off at the third when left reaches 0.
        now.left = muxWord(aig, edge, constantWord(static_cast<uint64_t>(rule.pulse), static_cast<int>(was.left.size())),
                           saturatingDecrement(aig, was.left));
        now.signal = signal;
        now.wanted = aigNot(isZero(aig, now.left));
        break;
      }
      case MachineRule::Kind::Window:
        // clock counts ticks, saturating at the longest window end, so wanted is on while from <=
        // clock < to.
        now.wanted = aig.andOf(atLeast(aig, clock, rule.from), lessThanConstant(aig, clock, static_cast<uint64_t>(rule.to)));
        break;
    }
    now.todo = aig.xorOf(signalLit(state, {ElementKind::Input, rule.input}), now.wanted);
  }
  return out;
}

void RelaySystem::setMachineNext(Aig& aig, const MachineBits& looked, AigLit look,
                                 const std::vector<AigLit>& acted, AigLit enable) {
  // started turns on at the first enabled step and stays on; with no rules it is constant true and
  // takes no next value.
  if (!aigConstant(machine_.started)) aig.setNext(machine_.started, aig.orOf(machine_.started, enable));
  setNextWord(aig, machine_.clock, muxWord(aig, look, looked.clock, machine_.clock));
  for (std::size_t k = 0; k < rules_.size(); ++k) {
    const RuleBits& was = machine_.rules[k];
    const RuleBits& now = looked.rules[k];
    if (!aigConstant(was.condition)) aig.setNext(was.condition, aig.mux(look, now.condition, was.condition));
    if (!aigConstant(was.signal)) aig.setNext(was.signal, aig.mux(look, now.signal, was.signal));
    setNextWord(aig, was.elapsed, muxWord(aig, look, now.elapsed, was.elapsed));
    setNextWord(aig, was.left, muxWord(aig, look, now.left, was.left));
    aig.setNext(was.wanted, aig.mux(look, now.wanted, was.wanted));
    aig.setNext(was.todo, aig.mux(look, now.todo, aig.andOf(was.todo, aigNot(acted[k]))));
  }
}

void RelaySystem::build(Aig& aig, const ProgramModel& model, AigLit enable) {
  engine_ = engineLatches(aig, model);
  makeMachineLatches(aig);
  std::vector<AigLit> todos;
  for (const RuleBits& r : machine_.rules) todos.push_back(r.todo);
  const AigLit todoAny = aig.orAll(todos);
  // States count as observable only after the start look and once no rule has work left, so
  // machine steps between ticks are not judged as separate states.
  observable_ = aig.andOf(machine_.started, aigNot(todoAny));
  // Starting needs started off, a machine step needs work left, and at-rest steps need none, so at
  // most one kind happens in a step.
  const AigLit startStep = aig.andOf(enable, aigNot(machine_.started));
  const AigLit machineStep = aig.andOf(enable, aig.andOf(machine_.started, todoAny));
  // The free action named by the choice, if any.
  std::vector<AigLit> freeSelect(kInputCount, kAigFalse);
  // A choice naming an input that is not free selects nothing.
  for (const int i : freeInputs_) freeSelect[static_cast<std::size_t>(i - 1)] = equalsConstant(aig, choice_.input, static_cast<uint64_t>(i - 1));
  const AigLit named = aig.orAll(freeSelect);
  const AigLit atRest = aig.andOf(enable, observable_);
  actionStep_ = aig.andOf(atRest, aig.andOf(aigNot(choice_.tick), named));
  // Any enabled at-rest step that is not a valid panel action is a tick, including one whose
  // choice names no free input.
  tickStep_ = aig.andOf(atRest, aigNot(actionStep_));
  // The machine's press or release: the first rule still to act.
  std::vector<AigLit> acted(rules_.size(), kAigFalse);
  AigLit earlier = kAigFalse;
  for (std::size_t k = 0; k < rules_.size(); ++k) {
    acted[k] = aig.andOf(machineStep, aig.andOf(machine_.rules[k].todo, aigNot(earlier)));
    earlier = aig.orOf(earlier, machine_.rules[k].todo);
  }
  EngineCircuit circuit(aig, model);
  EngineBits acting = engine_;
  for (std::size_t i = 0; i < acting.inputs.size(); ++i) {
    acting.inputs[i] = aig.mux(aig.andOf(actionStep_, freeSelect[i]), choice_.value, acting.inputs[i]);
  }
  for (std::size_t k = 0; k < rules_.size(); ++k) {
    AigLit& in = acting.inputs[static_cast<std::size_t>(rules_[k].input - 1)];
    in = aig.mux(acted[k], machine_.rules[k].wanted, in);
  }
  acting.pending = circuit.owe(acting.pending);
  const AigLit isAction = aig.orOf(machineStep, actionStep_);
  const EngineBits ticked = circuit.countDown(engine_);
  const EngineBits scanIn = muxEngine(aig, tickStep_, ticked, acting);
  // Actions always scan; a tick scans only when the counted-down state still has something
  // pending, and otherwise keeps the ticked state.
  const AigLit doScan = aig.orOf(isAction, aig.andOf(tickStep_, aigNot(isZero(aig, ticked.pending))));
  const EngineBits after = muxEngine(aig, doScan, circuit.scan(scanIn), scanIn);
  // The engine holds on start steps and when enable is off.
  setEngineNext(aig, engine_, muxEngine(aig, aig.orOf(isAction, tickStep_), after, engine_));
  // The rules look after the tick's scan, and once before the first tick.
  const AigLit look = aig.orOf(startStep, tickStep_);
  const AigWord clock = machine_.clock.empty()
                            ? AigWord{}
                            : muxWord(aig, tickStep_, saturatingIncrement(aig, machine_.clock, static_cast<uint64_t>(longestWindowEnd(rules_))),
                                      machine_.clock);
  // The start look reads the engine as it is, with first set so no change or edge is seen; later
  // looks read the state after the tick's scan, and the result is kept only on a look.
  const MachineBits looked = lookAt(aig, muxEngine(aig, startStep, engine_, after), clock, startStep);
  setMachineNext(aig, looked, look, acted, enable);
}

} // namespace ladder
