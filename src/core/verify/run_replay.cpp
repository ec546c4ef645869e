/*
 * Turns a run found in the circuit into panel events and checks it against the simulator.
 * decodeRun plays the circuit forward to recover presses, releases and their ticks, and replayRun
 * feeds them to a ScriptRunner from the state EnterSimulation leaves. RunJudge::judge requires the
 * simulator's first violation to fall on the tick the circuit reached. confirmed then optionally
 * shortens the run, appends expect lines and runs the whole script again to see that each line
 * passes or fails as planned. shortenRun tests each cut with firstViolationOfRun.
 */
#include "core/verify/run_replay.hpp"

#include <algorithm>

#include "core/sim/scan_engine.hpp"
#include "core/verify/simulated_search.hpp"

namespace ladder {
namespace {

// Writes one signal into a state by its 1-based number; a number outside the state's vectors, or
// any other kind, changes nothing.
void setSignal(SimulationState& state, MachineSignal s, bool value) {
  const auto i = static_cast<std::size_t>(s.number - 1);
  const auto v = static_cast<uint8_t>(value ? 1 : 0);
  switch (s.kind) {
    case ElementKind::Input:
      if (i < state.inputStates.size()) state.inputStates[i] = v;
      break;
    case ElementKind::Output:
      if (i < state.outputStates.size()) state.outputStates[i].state = v;
      break;
    case ElementKind::AuxCoil:
      if (i < state.auxStates.size()) state.auxStates[i].state = v;
      break;
    case ElementKind::Timer:
      if (i < state.timerStates.size()) state.timerStates[i].output = v;
      break;
    case ElementKind::Counter:
      if (i < state.counterStates.size()) state.counterStates[i].output = v;
      break;
    default: break;
  }
}

// The signals whose values at the last tick an expect line may name, those
// the program drives before the inputs the run drives.
std::vector<MachineSignal> candidates(const Property& p, bool witness) {
  std::vector<const PropertyCondition*> parts;
  // For an if-then the consequent's signals come before the trigger's, so flipsThatMend tries what
  // the property asks for first; a witness names only the first condition.
  switch (p.pattern) {
    case PropertyPattern::IfThen: parts = {&p.second, &p.first}; break;
    default: parts = {&p.first}; break;
  }
  if (witness) parts = {&p.first};
  std::vector<MachineSignal> out;
  // Two passes: program-driven signals in the first, inputs in the second; find keeps each signal
  // once, at its first place.
  for (const bool inputs : {false, true}) {
    for (const PropertyCondition* c : parts) {
      for (const auto& group : *c) {
        for (const PropertyTerm& t : group) {
          const bool isInput = t.signal.kind == ElementKind::Input;
          if (isInput == inputs && std::find(out.begin(), out.end(), t.signal) == out.end()) out.push_back(t.signal);
        }
      }
    }
  }
  return out;
}

PanelEvent expectLine(int64_t tick, MachineSignal s, bool value) {
  PanelEvent e;
  e.time = tick;
  e.action = PanelAction::Expect;
  e.signalIndex = signalIndexNamed(machineSignalName(s));
  e.expected = value ? 1 : 0;
  return e;
}

// The smallest set of signals (at most three) whose other values at the
// last tick would keep the property: their expect lines fail now and pass
// once the program does what the property asks.
std::vector<MachineSignal> flipsThatMend(const Property& p, std::vector<SimulationState> states,
                                         const std::vector<MachineSignal>& signals) {
  // states is a copy, so its last state can be overwritten for each trial; each trial starts again
  // from last, so flips never pile up.
  const std::size_t n = signals.size();
  const SimulationState last = states.back();
  // Sizes grow from one, so the first set found is a smallest; a vector with its first size
  // entries true, stepped by prev_permutation, visits every subset of that size once, e.g. three
  // signals, size 2: 110, 101, 011.
  for (std::size_t size = 1; size <= std::min<std::size_t>(3, n); ++size) {
    std::vector<bool> pick(n, false);
    std::fill(pick.begin(), pick.begin() + static_cast<std::ptrdiff_t>(size), true);
    do {
      SimulationState changed = last;
      std::vector<MachineSignal> flipped;
      for (std::size_t i = 0; i < n; ++i) {
        if (!pick[i]) continue;
        setSignal(changed, signals[i], !stateSignal(last, signals[i]));
        flipped.push_back(signals[i]);
      }
      states.back() = changed;
      // A subset counts when the edited run shows no violation at any tick.
      if (firstViolation(p, states) < 0) return flipped;
    } while (std::prev_permutation(pick.begin(), pick.end()));
  }
  return {};
}

} // namespace

std::vector<SimulationState> replayRun(const ProgramModel& model, const std::vector<MachineRule>& rules,
                                       const std::vector<PanelEvent>& events, int64_t lastTick) {
  SimulationState state;
  EnterSimulation(state, model);
  MachineModel machine(rules);
  ScriptRunner runner(model, state, events);
  // The machine is attached only when rules exist; begin leaves tick 0's state, stored before any
  // step.
  if (!rules.empty()) runner.setMachine(&machine);
  runner.begin();
  std::vector<SimulationState> states{state};
  // One step per tick, each state copied after it: lastTick 3 gives four states, ticks 0 to 3;
  // lastTick 0 or below gives only tick 0.
  for (int64_t t = 1; t <= lastTick; ++t) {
    runner.step();
    states.push_back(state);
  }
  return states;
}

DecodedRun decodeRun(const Aig& aig, const RelaySystem& system, AigLit target,
                     const std::vector<std::vector<bool>>& steps) {
  DecodedRun run;
  std::vector<bool> latches;
  // Latches start at their power-on values; the loop then plays the circuit forward, one
  // evaluation per step.
  for (const auto& latch : aig.latches()) latches.push_back(latch.init);
  const std::vector<bool> none(aig.inputs().size(), false);
  for (std::size_t i = 0; i <= steps.size(); ++i) {
    // Step i's inputs drive the evaluation; the state after the last step has no step of its own
    // and is evaluated with all inputs false.
    const std::vector<bool> values = aig.evaluate(i < steps.size() ? steps[i] : none, latches);
    // The target is tested before this step's tick or action is counted, so run.tick is the number
    // of ticks taken to reach it.
    if (Aig::valueOf(values, target)) {
      run.reached = true;
      return run;
    }
    if (i == steps.size()) break;
    if (Aig::valueOf(values, system.tickStep())) ++run.tick;
    // An action is stamped with the ticks counted so far.
    if (Aig::valueOf(values, system.actionStep())) {
      PanelEvent e;
      e.time = run.tick;
      e.action = Aig::valueOf(values, system.choice().value) ? PanelAction::Press : PanelAction::Release;
      e.kind = ElementKind::Input;
      // The input word counts from 0, panel inputs from 1: word 2 is input 3.
      e.number = static_cast<int>(wordValue(values, system.choice().input)) + 1;
      run.actions.push_back(e);
    }
    // All next values come from the same evaluation, so every latch moves at once.
    for (std::size_t k = 0; k < latches.size(); ++k) latches[k] = Aig::valueOf(values, aig.latches()[k].next);
  }
  return run;
}

std::vector<PanelEvent> RunJudge::expectations(const std::vector<SimulationState>& states, bool witness) const {
  // The last state sits at index size - 1, the tick every expect line names.
  const int64_t tick = static_cast<int64_t>(states.size()) - 1;
  std::vector<PanelEvent> out;
  const std::vector<MachineSignal> signals = candidates(property_, witness);
  // A witness expects each named signal at the value it has, so every line passes.
  if (witness) {
    for (const MachineSignal& s : signals) out.push_back(expectLine(tick, s, stateSignal(states.back(), s)));
    return out;
  }
  // A violation expects the opposite value of the signals whose flip mends the property, so every
  // line fails now.
  for (const MachineSignal& s : flipsThatMend(property_, states, signals)) {
    out.push_back(expectLine(tick, s, !stateSignal(states.back(), s)));
  }
  return out;
}

namespace {

// The run with `count` ticks from `from` on left out: what happened in them
// happens at the tick before, what came later that much earlier.
std::vector<PanelEvent> withoutTicks(const std::vector<PanelEvent>& actions, int64_t from, int64_t count) {
  // Example, from 5, count 3: events at 8 or later move 3 ticks earlier, those at 5 to 7 go to
  // tick 4, earlier ones stay.
  std::vector<PanelEvent> out = actions;
  for (PanelEvent& e : out) {
    if (e.time >= from + count) e.time -= count;
    else if (e.time >= from) e.time = from - 1;
  }
  return out;
}

} // namespace

std::vector<PanelEvent> shortenRun(const ProgramModel& model, const std::vector<MachineRule>& rules,
                                   const Property& property, std::vector<PanelEvent> actions, int64_t& tick,
                                   const SearchStop& stop) {
  // The first tick at which the simulator shows the property broken in a candidate run up to last,
  // or -1.
  const auto breaksAt = [&](const std::vector<PanelEvent>& candidate, int64_t last) {
    return firstViolationOfRun(model, rules, property, candidate, last);
  };
  // Whole stretches of ticks first, halving their length: a long wait goes in a few tries.
  for (int64_t size = std::max<int64_t>(tick / 2, 1); size >= 1 && !stop.stopped(); size /= 2) {
    // Stretches are taken from the end backwards, the first ending at the last tick: tick 10, size
    // 5 tries ticks 6 to 10, then 1 to 5.
    for (int64_t from = tick - size + 1; from >= 1 && !stop.stopped(); from -= size) {
      const std::vector<PanelEvent> candidate = withoutTicks(actions, from, size);
      // The cut run is judged only up to tick - size; it may break earlier still, and that tick
      // becomes the new one.
      if (const int64_t at = breaksAt(candidate, tick - size); at >= 0) {
        actions = candidate;
        tick = at;
        // Adding size back cancels the loop's step, so the same place, or the stretch now ending
        // at the shorter run's last tick, is tried again; e.g. tick 10, size 5, a break at 4 gives
        // min(6, 0) + 5 = 5, then 0, which ends the loop.
        from = std::min(from, tick - size + 1) + size;
      }
    }
  }
  // Single actions go last to first; erasing index i leaves lower indices in place, so the
  // count-down stays valid, and a removal is kept whenever the run still breaks by the current
  // tick.
  for (std::size_t i = actions.size(); i-- > 0 && !stop.stopped();) {
    std::vector<PanelEvent> candidate = actions;
    candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
    if (const int64_t at = breaksAt(candidate, tick); at >= 0) {
      actions = candidate;
      tick = at;
    }
  }
  // Actions after the tick where it now breaks play no part.
  std::erase_if(actions, [tick](const PanelEvent& e) { return e.time > tick; });
  return actions;
}

PropertyResult RunJudge::judge(const std::vector<std::vector<bool>>& steps, bool witness, bool shorten) const {
  PropertyResult result;
  result.property = property_;
  // Stays InternalError unless confirmed reports otherwise; each early return carries a detail.
  result.verdict = Verdict::InternalError;
  const DecodedRun run = decodeRun(aig_, system_, target_, steps);
  if (!run.reached) {
    result.detail = "the run does not reach the state found";
    return result;
  }
  const std::vector<SimulationState> states = replayRun(model_, rules_, run.actions, run.tick);
  const int64_t shown = firstViolation(property_, states);
  // The simulator must show its first break at exactly the tick the circuit reached; any other
  // tick, or none, means circuit and simulator disagree.
  if (shown != run.tick) {
    result.detail = "tick " + std::to_string(run.tick) + " found, the simulator shows " +
                    (shown < 0 ? std::string("none") : "tick " + std::to_string(shown));
    return result;
  }
  return confirmed(run.actions, run.tick, witness, shorten);
}

PropertyResult RunJudge::confirmed(std::vector<PanelEvent> actions, int64_t tick, bool witness, bool shorten) const {
  PropertyResult result;
  result.property = property_;
  result.verdict = Verdict::InternalError;
  // Shortening may move tick earlier, so the expect lines come from a replay of the shortened run.
  if (shorten) actions = shortenRun(model_, rules_, property_, std::move(actions), tick, stop_);
  result.run = std::move(actions);
  const std::vector<PanelEvent> expects = expectations(replayRun(model_, rules_, result.run, tick), witness);
  // The expect lines go after all actions, so the script ends with them.
  result.run.insert(result.run.end(), expects.begin(), expects.end());
  // The expect lines do in the simulator what they say.
  MachineModel machine(rules_);
  // The whole script runs once more with its own machine model: a witness needs every line met, a
  // violation every line unmet.
  for (const ExpectationResult& e : runScript(model_, result.run, rules_.empty() ? nullptr : &machine)) {
    if (e.met() != witness) {
      result.detail = "an expect line of tick " + std::to_string(e.tick) + " does not behave as planned";
      return result;
    }
  }
  result.verdict = witness ? Verdict::CanHappen : Verdict::Violated;
  result.tick = tick;
  return result;
}

} // namespace ladder
