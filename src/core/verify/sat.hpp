#pragma once
// The SAT solver (CaDiCaL) behind the model checker, and the encoding of
// circuit copies into it. A CircuitCopy is one copy of the and-inverter
// graph in a solver: its latches and inputs are solver literals chosen by
// the caller (or fresh), and gates are encoded on demand, only the cone of
// what is asked for, so an unrolled run carries only what a property reads.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/verify/aig.hpp"

namespace CaDiCaL {
class Solver;
}

namespace ladder {

// Stops a search: asked from another thread, or a deadline passed.
class SearchStop {
 public:
  using Clock = std::chrono::steady_clock;
  SearchStop() = default;
  explicit SearchStop(const std::atomic<bool>* cancel) : cancel_(cancel) {}
  void setDeadline(Clock::time_point deadline) { deadline_ = deadline; hasDeadline_ = true; }
  bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }
  bool expired() const { return hasDeadline_ && Clock::now() >= deadline_; }
  bool stopped() const { return cancelled() || expired(); }

 private:
  const std::atomic<bool>* cancel_ = nullptr;
  Clock::time_point deadline_{};
  bool hasDeadline_ = false;
};

class SatSolver {
 public:
  enum class Result { Sat, Unsat, Stopped };

  explicit SatSolver(const SearchStop* stop = nullptr);
  ~SatSolver();
  SatSolver(const SatSolver&) = delete;
  SatSolver& operator=(const SatSolver&) = delete;

  int newVar();
  // A literal that is always true.
  int trueLit() const { return trueLit_; }
  void addClause(std::initializer_list<int> lits);
  void addClause(const std::vector<int>& lits);
  Result solve(const std::vector<int>& assumptions);
  bool value(int lit);     // after Sat
  bool failed(int lit);    // after Unsat: the assumption was part of the reason
  long calls() const { return calls_; }

 private:
  struct Stopper;
  std::unique_ptr<CaDiCaL::Solver> solver_;
  std::unique_ptr<Stopper> stopper_;
  int vars_ = 0;
  int trueLit_ = 0;
  long calls_ = 0;
};

class CircuitCopy {
 public:
  CircuitCopy(SatSolver& solver, const Aig& aig);

  // Gives a latch or input (by its variable) a solver literal before use.
  void bind(uint32_t var, int satLit);
  // The solver literal of an AIG literal, encoding its cone first.
  int lit(AigLit a);
  // The solver literal of an AIG literal if its variable is encoded, else 0.
  int existing(AigLit a) const;
  // The literal of a latch's next-state function.
  int next(std::size_t latchIndex) { return lit(aig_.latches()[latchIndex].next); }

 private:
  int varLit(uint32_t var);

  SatSolver& solver_;
  const Aig& aig_;
  std::vector<int> map_;  // AIG variable -> solver literal, 0 = not yet
};

} // namespace ladder
