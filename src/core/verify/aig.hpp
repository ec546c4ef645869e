#pragma once
// An and-inverter graph: the circuit the model checker reasons about. A
// literal is twice a variable plus a negation bit; variable 0 is the constant
// false. Variables are primary inputs (the choices of a step), latches (the
// state, each with its value at power on and its next-state function) or
// two-input AND gates. Gates are hashed, so one function is built once, and
// constants fold as gates are made. The graph only grows; the reduction in
// aig_reduce.hpp makes a smaller copy.
//
// Words are unsigned numbers as vectors of literals, least significant bit
// first; their helpers build the arithmetic the timers and counters need.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace ladder {

using AigLit = uint32_t;

inline constexpr AigLit kAigFalse = 0;
inline constexpr AigLit kAigTrue = 1;

constexpr AigLit aigNot(AigLit a) { return a ^ 1u; }
constexpr uint32_t aigVar(AigLit a) { return a >> 1; }
constexpr bool aigNegated(AigLit a) { return (a & 1u) != 0; }
constexpr AigLit aigLit(uint32_t var, bool negated = false) { return var * 2 + (negated ? 1u : 0u); }
constexpr bool aigConstant(AigLit a) { return aigVar(a) == 0; }

class Aig {
 public:
  enum class Kind : uint8_t { Constant, Input, Latch, And };
  struct Latch {
    uint32_t var = 0;
    AigLit next = kAigFalse;
    bool init = false;
  };

  Aig();

  AigLit input();
  // A latch whose next-state function is set later (it keeps its value until then).
  AigLit latch(bool init);
  void setNext(AigLit latch, AigLit next);

  AigLit andOf(AigLit a, AigLit b);
  AigLit orOf(AigLit a, AigLit b) { return aigNot(andOf(aigNot(a), aigNot(b))); }
  AigLit xorOf(AigLit a, AigLit b);
  AigLit equal(AigLit a, AigLit b) { return aigNot(xorOf(a, b)); }
  // s ? t : e
  AigLit mux(AigLit s, AigLit t, AigLit e);
  AigLit andAll(std::span<const AigLit> lits);
  AigLit orAll(std::span<const AigLit> lits);

  uint32_t varCount() const { return static_cast<uint32_t>(kinds_.size()); }
  Kind kind(uint32_t var) const { return kinds_[var]; }
  // The two inputs of an AND gate.
  AigLit left(uint32_t var) const { return left_[var]; }
  AigLit right(uint32_t var) const { return right_[var]; }
  const std::vector<uint32_t>& inputs() const { return inputs_; }
  const std::vector<Latch>& latches() const { return latches_; }
  // The latch's position in latches(), or -1 for a variable that is not one.
  int latchIndex(uint32_t var) const;
  int inputIndex(uint32_t var) const;
  std::size_t andCount() const { return andCount_; }

  // The value of every variable for given input and latch values (in the
  // order of inputs() and latches()); for simulating a step concretely.
  std::vector<bool> evaluate(const std::vector<bool>& inputValues, const std::vector<bool>& latchValues) const;
  // A literal's value in such an evaluation.
  static bool valueOf(const std::vector<bool>& values, AigLit lit) { return values[aigVar(lit)] != aigNegated(lit); }

 private:
  uint32_t newVar(Kind kind, AigLit left, AigLit right);

  std::vector<Kind> kinds_;
  std::vector<AigLit> left_;
  std::vector<AigLit> right_;
  std::vector<uint32_t> inputs_;
  std::vector<Latch> latches_;
  std::vector<int32_t> position_;  // index in inputs_ or latches_ by variable
  std::unordered_map<uint64_t, AigLit> hash_;
  std::size_t andCount_ = 0;
};

// Unsigned words, least significant bit first.
using AigWord = std::vector<AigLit>;

// The bits a number up to max needs (at least 1).
int bitsFor(uint64_t max);
AigWord constantWord(uint64_t value, int width);
// Latches holding a word, with its power-on value.
AigWord latchWord(Aig& aig, uint64_t init, int width);
void setNextWord(Aig& aig, const AigWord& latches, const AigWord& next);
AigWord muxWord(Aig& aig, AigLit s, const AigWord& t, const AigWord& e);
AigLit isZero(Aig& aig, const AigWord& w);
AigLit equalsConstant(Aig& aig, const AigWord& w, uint64_t value);
// w < value, unsigned; value may exceed the word's range.
AigLit lessThanConstant(Aig& aig, const AigWord& w, uint64_t value);
AigLit lessThan(Aig& aig, const AigWord& a, const AigWord& b);
// Modulo 2^width of the first operand.
AigWord addConstant(Aig& aig, const AigWord& w, uint64_t value);
AigWord subtract(Aig& aig, const AigWord& a, const AigWord& b);
// min(w + 1, max), for a word that never exceeds max.
AigWord saturatingIncrement(Aig& aig, const AigWord& w, uint64_t max);
// max(w - 1, 0).
AigWord saturatingDecrement(Aig& aig, const AigWord& w);
// The word's value in an evaluation.
uint64_t wordValue(const std::vector<bool>& values, const AigWord& w);

} // namespace ladder
