/*
 * Builds and-inverter graphs in which each variable is the constant, an input, a latch or a
 * two-input AND gate. Per-variable data lives in parallel vectors indexed by variable number, and
 * a literal is a variable with an optional negation. AND gates are simplified and structurally
 * hashed as they are made, and XOR and mux reduce to andOf and orOf. Latches get an initial value
 * now and a next-state literal later through setNext. Word helpers treat an AigWord as
 * little-endian bits, padding the shorter word with false, and evaluate plus wordValue read a
 * simulated state back as numbers.
 */
#include "core/verify/aig.hpp"

#include <algorithm>
#include <stdexcept>

namespace ladder {

// Variable 0 is the constant node; its position of -1 keeps it out of both the input and latch
// index spaces.
Aig::Aig() {
  kinds_.push_back(Kind::Constant);
  left_.push_back(kAigFalse);
  right_.push_back(kAigFalse);
  position_.push_back(-1);
}

// Appending one entry to every parallel vector keeps them equal in length, so the new variable's
// number is the old size.
uint32_t Aig::newVar(Kind kind, AigLit left, AigLit right) {
  const auto var = static_cast<uint32_t>(kinds_.size());
  kinds_.push_back(kind);
  left_.push_back(left);
  right_.push_back(right);
  position_.push_back(-1);
  return var;
}

AigLit Aig::input() {
  const uint32_t var = newVar(Kind::Input, kAigFalse, kAigFalse);
  // position_ stores the variable's slot in inputs_ or latches_, which inputIndex and latchIndex
  // hand back.
  position_[var] = static_cast<int32_t>(inputs_.size());
  inputs_.push_back(var);
  return aigLit(var);
}

AigLit Aig::latch(bool init) {
  const uint32_t var = newVar(Kind::Latch, kAigFalse, kAigFalse);
  position_[var] = static_cast<int32_t>(latches_.size());
  // next starts as the latch's own literal, so a latch never given setNext holds its value across
  // steps.
  latches_.push_back({var, aigLit(var), init});
  return aigLit(var);
}

void Aig::setNext(AigLit latch, AigLit next) {
  const int index = latchIndex(aigVar(latch));
  // Negated literals are rejected, and so are variables that are not latches, since latchIndex
  // returns -1 for those and for out-of-range numbers.
  if (index < 0 || aigNegated(latch)) throw std::logic_error("setNext of a literal that is not a latch");
  latches_[static_cast<std::size_t>(index)].next = next;
}

int Aig::latchIndex(uint32_t var) const {
  return var < kinds_.size() && kinds_[var] == Kind::Latch ? position_[var] : -1;
}

int Aig::inputIndex(uint32_t var) const {
  return var < kinds_.size() && kinds_[var] == Kind::Input ? position_[var] : -1;
}

AigLit Aig::andOf(AigLit a, AigLit b) {
  // Sorting the pair lets and(a,b) and and(b,a) share one hash key.
  if (a > b) std::swap(a, b);
  if (a == kAigFalse) return kAigFalse;
  if (a == kAigTrue) return b;
  if (a == b) return a;
  if (a == aigNot(b)) return kAigFalse;
  // Both 32-bit literals are packed into one 64-bit key.
  const uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
  if (const auto found = hash_.find(key); found != hash_.end()) return found->second;
  const AigLit gate = aigLit(newVar(Kind::And, a, b));
  // Only newly created gates are counted, not hash hits or simplified results.
  ++andCount_;
  hash_.emplace(key, gate);
  return gate;
}

AigLit Aig::xorOf(AigLit a, AigLit b) {
  // XOR with true negates the other side, and XOR with false passes it through.
  if (aigConstant(a)) return a == kAigFalse ? b : aigNot(b);
  if (aigConstant(b)) return b == kAigFalse ? a : aigNot(a);
  if (a == b) return kAigFalse;
  if (a == aigNot(b)) return kAigTrue;
  return orOf(andOf(a, aigNot(b)), andOf(aigNot(a), b));
}

AigLit Aig::mux(AigLit s, AigLit t, AigLit e) {
  // Computes s ? t : e, with constant selectors, equal branches and constant branches each reduced
  // to at most one gate.
  if (s == kAigTrue || t == e) return t;
  if (s == kAigFalse) return e;
  if (t == kAigTrue) return orOf(s, e);
  if (t == kAigFalse) return andOf(aigNot(s), e);
  if (e == kAigTrue) return orOf(aigNot(s), t);
  if (e == kAigFalse) return andOf(s, t);
  return orOf(andOf(s, t), andOf(aigNot(s), e));
}

AigLit Aig::andAll(std::span<const AigLit> lits) {
  AigLit out = kAigTrue;
  // An empty span gives true here and false in orAll.
  for (const AigLit l : lits) out = andOf(out, l);
  return out;
}

AigLit Aig::orAll(std::span<const AigLit> lits) {
  AigLit out = kAigFalse;
  for (const AigLit l : lits) out = orOf(out, l);
  return out;
}

std::vector<bool> Aig::evaluate(const std::vector<bool>& inputValues, const std::vector<bool>& latchValues) const {
  // Inputs and latches without a supplied value stay false, and the result is indexed by variable
  // number.
  std::vector<bool> values(kinds_.size(), false);
  for (std::size_t i = 0; i < inputs_.size() && i < inputValues.size(); ++i) values[inputs_[i]] = inputValues[i];
  for (std::size_t i = 0; i < latches_.size() && i < latchValues.size(); ++i) values[latches_[i].var] = latchValues[i];
  // Gates are made after their inputs, so one sweep in order suffices.
  for (uint32_t v = 1; v < kinds_.size(); ++v) {
    if (kinds_[v] == Kind::And) values[v] = valueOf(values, left_[v]) && valueOf(values, right_[v]);
  }
  return values;
}

// Example: for max 5, the shifts by 1 and 2 give 2 and 1, and the shift by 3 gives 0, so the
// result is 3; max 0 still needs 1 bit.
int bitsFor(uint64_t max) {
  int bits = 1;
  while (bits < 64 && (max >> bits) != 0) ++bits;
  return bits;
}

AigWord constantWord(uint64_t value, int width) {
  AigWord w(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) w[static_cast<std::size_t>(i)] = ((value >> i) & 1u) != 0 ? kAigTrue : kAigFalse;
  return w;
}

AigWord latchWord(Aig& aig, uint64_t init, int width) {
  AigWord w(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) w[static_cast<std::size_t>(i)] = aig.latch(((init >> i) & 1u) != 0);
  return w;
}

void setNextWord(Aig& aig, const AigWord& latches, const AigWord& next) {
  for (std::size_t i = 0; i < latches.size(); ++i) aig.setNext(latches[i], i < next.size() ? next[i] : kAigFalse);
}

AigWord muxWord(Aig& aig, AigLit s, const AigWord& t, const AigWord& e) {
  const std::size_t width = std::max(t.size(), e.size());
  AigWord out(width);
  for (std::size_t i = 0; i < width; ++i) {
    out[i] = aig.mux(s, i < t.size() ? t[i] : kAigFalse, i < e.size() ? e[i] : kAigFalse);
  }
  return out;
}

AigLit isZero(Aig& aig, const AigWord& w) {
  AigLit any = kAigFalse;
  for (const AigLit b : w) any = aig.orOf(any, b);
  return aigNot(any);
}

AigLit equalsConstant(Aig& aig, const AigWord& w, uint64_t value) {
  // A value needing more bits than w can never match; the size check also avoids shifting by 64 or
  // more.
  if (w.size() < 64 && (value >> w.size()) != 0) return kAigFalse;
  AigLit all = kAigTrue;
  for (std::size_t i = 0; i < w.size(); ++i) {
    all = aig.andOf(all, ((value >> i) & 1u) != 0 ? w[i] : aigNot(w[i]));
  }
  return all;
}

AigLit lessThanConstant(Aig& aig, const AigWord& w, uint64_t value) {
  // A value beyond w's range is larger than anything w can hold.
  if (w.size() < 64 && (value >> w.size()) != 0) return kAigTrue;
  // From the least significant bit up: less = (c & !w) | (!(c ^ w) & lessBelow).
  AigLit less = kAigFalse;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const bool c = ((value >> i) & 1u) != 0;
    // Example: value 2 and w = 3. Bit 0 has c=0, so less = !1 & false = false. Bit 1 has c=1, so
    // less = !1 | false = false, and 3 < 2 is false.
    less = c ? aig.orOf(aigNot(w[i]), less) : aig.andOf(aigNot(w[i]), less);
  }
  return less;
}

AigLit lessThan(Aig& aig, const AigWord& a, const AigWord& b) {
  const std::size_t width = std::max(a.size(), b.size());
  AigLit less = kAigFalse;
  for (std::size_t i = 0; i < width; ++i) {
    const AigLit x = i < a.size() ? a[i] : kAigFalse;
    const AigLit y = i < b.size() ? b[i] : kAigFalse;
    // Higher bits are folded in later, so they override any decision made on lower bits.
    less = aig.orOf(aig.andOf(aigNot(x), y), aig.andOf(aig.equal(x, y), less));
  }
  return less;
}

AigWord addConstant(Aig& aig, const AigWord& w, uint64_t value) {
  AigWord out(w.size());
  AigLit carry = kAigFalse;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const AigLit c = ((value >> i) & 1u) != 0 ? kAigTrue : kAigFalse;
    out[i] = aig.xorOf(aig.xorOf(w[i], c), carry);
    // The carry out of the top bit is dropped, so the sum wraps modulo 2^width.
    carry = aig.orOf(aig.andOf(w[i], c), aig.andOf(carry, aig.xorOf(w[i], c)));
  }
  return out;
}

AigWord subtract(Aig& aig, const AigWord& a, const AigWord& b) {
  // a + ~b + 1
  AigWord out(a.size());
  // Carry-in 1 with b inverted forms a - b in two's complement; padding bits of b become true
  // after inversion.
  AigLit carry = kAigTrue;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const AigLit y = aigNot(i < b.size() ? b[i] : kAigFalse);
    out[i] = aig.xorOf(aig.xorOf(a[i], y), carry);
    carry = aig.orOf(aig.andOf(a[i], y), aig.andOf(carry, aig.xorOf(a[i], y)));
  }
  return out;
}

AigWord saturatingIncrement(Aig& aig, const AigWord& w, uint64_t max) {
  // For max 3 at width 2, w = 2 gives 3 and w = 3 stays 3.
  return muxWord(aig, lessThanConstant(aig, w, max), addConstant(aig, w, 1), constantWord(max, static_cast<int>(w.size())));
}

AigWord saturatingDecrement(Aig& aig, const AigWord& w) {
  // Zero stays zero; any other value becomes w - 1.
  return muxWord(aig, isZero(aig, w), w, subtract(aig, w, constantWord(1, static_cast<int>(w.size()))));
}

uint64_t wordValue(const std::vector<bool>& values, const AigWord& w) {
  uint64_t out = 0;
  // Bits past the 64th cannot fit in the result and are ignored.
  for (std::size_t i = 0; i < w.size() && i < 64; ++i) {
    if (Aig::valueOf(values, w[i])) out |= uint64_t{1} << i;
  }
  return out;
}

} // namespace ladder
