/*
 * Shrinks a circuit in two steps that reduceAig runs in order. constantLatches uses ternary
 * simulation to find the latches that can never leave their power-on value, and coneOf marks the
 * variables the roots depend on, stopping at those constant latches. reduceAig then rebuilds only
 * the marked part in a fresh Aig, puts kAigFalse or kAigTrue in place of each constant latch, and
 * records how the copied inputs and latches map back to the original.
 */
#include "core/verify/aig_reduce.hpp"

#include <cstdint>

namespace ladder {
namespace {

enum Ternary : uint8_t { Zero = 0, One = 1, Unknown = 2 };

// Negation swaps Zero and One, while Unknown stays Unknown whatever the negation bit.
Ternary litValue(const std::vector<Ternary>& values, AigLit lit) {
  const Ternary v = values[aigVar(lit)];
  if (v == Unknown || !aigNegated(lit)) return v;
  return v == Zero ? One : Zero;
}

// Latches that keep their power-on value in every reachable state.
std::vector<Ternary> constantLatches(const Aig& aig) {
  const auto& latches = aig.latches();
  std::vector<Ternary> latchValue(latches.size());
  for (std::size_t i = 0; i < latches.size(); ++i) latchValue[i] = latches[i].init ? One : Zero;
  std::vector<Ternary> values(aig.varCount(), Unknown);
  // A latch only ever moves from a constant to Unknown and never back, so the loop ends after at
  // most one round more than there are latches. Example: a latch that starts at 0 and whose next
  // state is itself AND an input evaluates to Zero (Zero AND Unknown), so it stays constant.
  for (bool changed = true; changed;) {
    changed = false;
    values[0] = Zero;
    for (std::size_t i = 0; i < latches.size(); ++i) values[latches[i].var] = latchValue[i];
    // Gates are evaluated in variable order, and each gate is numbered after the literals it was
    // built from, so a single sweep settles every gate.
    for (uint32_t v = 1; v < aig.varCount(); ++v) {
      if (aig.kind(v) == Aig::Kind::Input) values[v] = Unknown;
      if (aig.kind(v) != Aig::Kind::And) continue;
      const Ternary a = litValue(values, aig.left(v)), b = litValue(values, aig.right(v));
      values[v] = (a == Zero || b == Zero) ? Zero : (a == One && b == One) ? One : Unknown;
    }
    for (std::size_t i = 0; i < latches.size(); ++i) {
      // A latch loses its constant when its next state may differ from the assumed value, and that
      // includes a next state that is Unknown.
      if (latchValue[i] != Unknown && litValue(values, latches[i].next) != latchValue[i]) {
        latchValue[i] = Unknown;
        changed = true;
      }
    }
  }
  return latchValue;
}

// Variables in the cone of the roots, through the next-state functions of
// the latches that are not constant.
std::vector<bool> coneOf(const Aig& aig, const std::vector<AigLit>& roots, const std::vector<Ternary>& latchValue) {
  std::vector<bool> live(aig.varCount(), false);
  std::vector<uint32_t> stack;
  for (const AigLit r : roots) stack.push_back(aigVar(r));
  while (!stack.empty()) {
    const uint32_t v = stack.back();
    stack.pop_back();
    if (live[v]) continue;
    live[v] = true;
    if (aig.kind(v) == Aig::Kind::And) {
      stack.push_back(aigVar(aig.left(v)));
      stack.push_back(aigVar(aig.right(v)));
    } else if (aig.kind(v) == Aig::Kind::Latch) {
      const auto index = static_cast<std::size_t>(aig.latchIndex(v));
      // A constant latch is a leaf: its next-state function is not followed, so logic that feeds
      // only that latch drops out.
      if (latchValue[index] == Unknown) stack.push_back(aigVar(aig.latches()[index].next));
    }
  }
  return live;
}

} // namespace

ReducedAig reduceAig(const Aig& aig, const std::vector<AigLit>& roots) {
  const std::vector<Ternary> latchValue = constantLatches(aig);
  const std::vector<bool> live = coneOf(aig, roots, latchValue);
  ReducedAig out;
  std::vector<AigLit> map(aig.varCount(), kAigFalse);
  const auto mapped = [&map](AigLit l) { return map[aigVar(l)] ^ (aigNegated(l) ? 1u : 0u); };
  const auto& latches = aig.latches();
  out.latchValue.assign(latches.size(), kAigFalse);
  for (std::size_t i = 0; i < latches.size(); ++i) {
    const uint32_t v = latches[i].var;
    if (latchValue[i] != Unknown) {
      map[v] = latchValue[i] == One ? kAigTrue : kAigFalse;
    } else if (live[v]) {
      map[v] = out.aig.latch(latches[i].init);
      out.latchOrigin.push_back(static_cast<int>(i));
    }
    out.latchValue[i] = map[v];
  }
  for (std::size_t i = 0; i < aig.inputs().size(); ++i) {
    const uint32_t v = aig.inputs()[i];
    if (!live[v]) continue;
    map[v] = out.aig.input();
    out.inputOrigin.push_back(static_cast<int>(i));
  }
  // Variable order again ensures both operands are mapped first. Because the cone includes every
  // live gate's operands, no unmapped default is read, and andOf in the copy folds the constants
  // put in place of latches.
  for (uint32_t v = 1; v < aig.varCount(); ++v) {
    if (aig.kind(v) == Aig::Kind::And && live[v]) map[v] = out.aig.andOf(mapped(aig.left(v)), mapped(aig.right(v)));
  }
  // Copy latch k was created for latchOrigin[k], because the loop above appended both together.
  for (std::size_t k = 0; k < out.latchOrigin.size(); ++k) {
    const auto origin = static_cast<std::size_t>(out.latchOrigin[k]);
    out.aig.setNext(aigLit(out.aig.latches()[k].var), mapped(latches[origin].next));
  }
  for (const AigLit r : roots) out.roots.push_back(mapped(r));
  return out;
}

} // namespace ladder
