/*
 * Turns a property into monitor logic in the same AIG as the relay system. ConditionCircuit
 * evaluates a condition, an OR of AND groups of terms, over the system's signals.
 * buildPropertyCircuit combines those values per pattern into a target literal and, for some
 * patterns, a trigger literal, each ANDed with the system's observable literal. Memory of earlier
 * ticks lives in latches that change only at tick steps. Each property gets its own
 * ConditionCircuit, so its before-latches are not shared.
 */
#include "core/verify/property_circuit.hpp"

namespace ladder {

// The next value is value on a tick step and the latch itself otherwise, so between ticks it reads
// value as it was in the state where the last tick was taken.
AigLit ConditionCircuit::atLastTick(AigLit value, bool init) {
  const AigLit latch = aig_.latch(init);
  aig_.setNext(latch, aig_.mux(system_.tickStep(), value, latch));
  return latch;
}

AigLit ConditionCircuit::before(MachineSignal s) {
  // A linear search over earlier requests, so each signal gets one latch however many terms
  // mention it.
  for (const auto& [signal, latch] : before_) {
    if (signal == s) return latch;
  }
  // Before the first tick everything is off, as when simulation starts.
  const AigLit latch = atLastTick(system_.signal(s));
  before_.emplace_back(s, latch);
  return latch;
}

AigLit ConditionCircuit::term(const PropertyTerm& t) {
  const AigLit now = system_.signal(t.signal);
  AigLit value = now;
  // Rises is on now but off at the last tick, and Falls is the reverse; negated then inverts the
  // edge result as a whole.
  if (t.change == PropertyTerm::Change::Rises) value = aig_.andOf(now, aigNot(before(t.signal)));
  if (t.change == PropertyTerm::Change::Falls) value = aig_.andOf(aigNot(now), before(t.signal));
  return t.negated ? aigNot(value) : value;
}

AigLit ConditionCircuit::holds(const PropertyCondition& condition) {
  std::vector<AigLit> groups;
  for (const auto& group : condition) {
    std::vector<AigLit> terms;
    for (const PropertyTerm& t : group) terms.push_back(term(t));
    groups.push_back(aig_.andAll(terms));
  }
  return aig_.orAll(groups);
}

namespace {

// R within N ticks after T: the earliest open obligation is kept, with the
// ticks left until its deadline.
PropertyCircuit withinCircuit(Aig& aig, const RelaySystem& system, ConditionCircuit& c, const Property& p) {
  const AigLit obs = system.observable();
  const AigLit tick = system.tickStep();
  const AigLit response = c.holds(p.first);
  const AigLit triggerNow = c.holds(p.second);
  // Only the tick state where the trigger condition turns on opens an obligation, not every state
  // while it stays on.
  const AigLit trigger = aig.andOf(triggerNow, aigNot(c.atLastTick(triggerNow)));
  const AigLit open = aig.latch(false);
  const int width = bitsFor(static_cast<uint64_t>(p.time));
  const AigWord left = latchWord(aig, 0, width);
  const AigLit due = aig.andOf(open, isZero(aig, left));
  // With time 0 the response must hold in the trigger's own state.
  const AigLit atOnce = p.time == 0 ? trigger : kAigFalse;
  PropertyCircuit out;
  out.target = aig.andOf(obs, aig.andOf(aigNot(response), aig.orOf(due, atOnce)));
  out.trigger = aig.andOf(obs, trigger);
  const AigLit stillOpen = aig.andOf(aigNot(response), aig.orOf(open, p.time > 0 ? trigger : kAigFalse));
  // With time 3, a trigger without response opens the obligation with left 2, and the next three
  // tick states see left 2, 1 and 0. At 0, a missing response reaches target through due. While
  // open, left is decremented rather than reloaded, so a new trigger never moves the deadline.
  const AigWord fresh = constantWord(p.time > 0 ? static_cast<uint64_t>(p.time - 1) : 0, width);
  const AigWord counted = muxWord(aig, open, saturatingDecrement(aig, left), fresh);
  const AigWord nextLeft = muxWord(aig, stillOpen, counted, constantWord(0, width));
  aig.setNext(open, aig.mux(tick, stillOpen, open));
  setNextWord(aig, left, muxWord(aig, tick, nextLeft, left));
  return out;
}

} // namespace

PropertyCircuit buildPropertyCircuit(Aig& aig, const RelaySystem& system, const Property& p) {
  ConditionCircuit c(aig, system);
  const AigLit obs = system.observable();
  PropertyCircuit out;
  switch (p.pattern) {
    case PropertyPattern::Never:
    // For Never a target state breaks the property, and for CanHappen it shows it can happen, so
    // one literal serves both.
    case PropertyPattern::CanHappen: out.target = aig.andOf(obs, c.holds(p.first)); break;
    case PropertyPattern::Always: out.target = aig.andOf(obs, aigNot(c.holds(p.first))); break;
    case PropertyPattern::IfThen: {
      const AigLit a = c.holds(p.first);
      out.target = aig.andOf(obs, aig.andOf(a, aigNot(c.holds(p.second))));
      out.trigger = aig.andOf(obs, a);
      break;
    }
    case PropertyPattern::Within: out = withinCircuit(aig, system, c, p); break;
    case PropertyPattern::OnlyAfter: {
      const AigLit a = c.holds(p.first);
      const AigLit seen = aig.latch(false);
      // seen turns on at a tick where the second condition holds and then stays on, so first
      // holding in that same state still reaches target.
      aig.setNext(seen, aig.mux(system.tickStep(), aig.orOf(seen, c.holds(p.second)), seen));
      out.target = aig.andOf(obs, aig.andOf(a, aigNot(seen)));
      out.trigger = aig.andOf(obs, a);
      break;
    }
  }
  return out;
}

} // namespace ladder
