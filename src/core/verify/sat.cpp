/*
 * Wraps CaDiCaL behind a small interface with a stop hook, and encodes and-inverter graph gates
 * into it on demand. SatSolver numbers variables from 1 and fixes the first as a true constant.
 * CircuitCopy maps each graph variable to a solver literal, variable 0 to that constant negated,
 * and encodes an AND gate's cone only when lit asks for it.
 */
#include "core/verify/sat.hpp"

#include <cadical.hpp>

namespace ladder {

// CaDiCaL polls terminate during search; true ends the call early, which solve reports as Stopped.
struct SatSolver::Stopper : CaDiCaL::Terminator {
  explicit Stopper(const SearchStop* s) : stop(s) {}
  bool terminate() override { return stop && stop->stopped(); }
  const SearchStop* stop;
};

SatSolver::SatSolver(const SearchStop* stop)
    : solver_(std::make_unique<CaDiCaL::Solver>()), stopper_(std::make_unique<Stopper>(stop)) {
  // Many small incremental queries: variable elimination only costs here.
  solver_->set("elim", 0);
  solver_->set("quiet", 1);
  if (stop) solver_->connect_terminator(stopper_.get());
  // Variable 1, forced true by a unit clause, gives copies a constant to map graph constants to.
  trueLit_ = newVar();
  addClause({trueLit_});
}

SatSolver::~SatSolver() {
  // stopper_ is destroyed before solver_, so the solver must drop its pointer to it first.
  if (solver_) solver_->disconnect_terminator();
}

// Variables count up from 1, as CaDiCaL's signed-integer literals need; a 0 ends each clause.
int SatSolver::newVar() { return ++vars_; }

void SatSolver::addClause(std::initializer_list<int> lits) {
  for (const int l : lits) solver_->add(l);
  solver_->add(0);
}

void SatSolver::addClause(const std::vector<int>& lits) {
  for (const int l : lits) solver_->add(l);
  solver_->add(0);
}

SatSolver::Result SatSolver::solve(const std::vector<int>& assumptions) {
  ++calls_;
  // A stop already in effect skips the call; the assumptions hold for this solve only.
  if (stopper_->stop && stopper_->stop->stopped()) return Result::Stopped;
  for (const int a : assumptions) solver_->assume(a);
  // CaDiCaL answers 10 for satisfiable, 20 for unsatisfiable and 0 when interrupted.
  switch (solver_->solve()) {
    case 10: return Result::Sat;
    case 20: return Result::Unsat;
    default: return Result::Stopped;
  }
}

bool SatSolver::value(int lit) { return solver_->val(lit) > 0; }

bool SatSolver::failed(int lit) { return solver_->failed(lit); }

CircuitCopy::CircuitCopy(SatSolver& solver, const Aig& aig) : solver_(solver), aig_(aig), map_(aig.varCount(), 0) {
  map_[0] = -solver_.trueLit();  // variable 0 is false
}

void CircuitCopy::bind(uint32_t var, int satLit) {
  if (var >= map_.size()) map_.resize(aig_.varCount(), 0);
  map_[var] = satLit;
}

int CircuitCopy::lit(AigLit a) {
  const int v = varLit(aigVar(a));
  return aigNegated(a) ? -v : v;
}

int CircuitCopy::existing(AigLit a) const {
  const uint32_t v = aigVar(a);
  if (v >= map_.size() || map_[v] == 0) return 0;
  return aigNegated(a) ? -map_[v] : map_[v];
}

int CircuitCopy::varLit(uint32_t root) {
  // The graph may have grown since the copy was made, so the map grows with it.
  if (map_.size() < aig_.varCount()) map_.resize(aig_.varCount(), 0);
  if (map_[root] != 0) return map_[root];
  // Depth first without recursion: a run's cone can be deep.
  std::vector<uint32_t> stack{root};
  while (!stack.empty()) {
    const uint32_t v = stack.back();
    if (map_[v] != 0) {
      stack.pop_back();
      continue;
    }
    // Not an AND gate: an input or latch not bound beforehand becomes a fresh free variable.
    if (aig_.kind(v) != Aig::Kind::And) {
      map_[v] = solver_.newVar();  // an unbound latch or input: free
      stack.pop_back();
      continue;
    }
    const uint32_t l = aigVar(aig_.left(v)), r = aigVar(aig_.right(v));
    // A gate stays on the stack until both inputs are encoded; a shared child pushed twice is
    // popped at once the second time.
    if (map_[l] == 0 || map_[r] == 0) {
      if (map_[l] == 0) stack.push_back(l);
      if (map_[r] == 0) stack.push_back(r);
      continue;
    }
    const int a = aigNegated(aig_.left(v)) ? -map_[l] : map_[l];
    const int b = aigNegated(aig_.right(v)) ? -map_[r] : map_[r];
    // Tseitin encoding: g implies a, g implies b, and a with b implies g, so g equals a AND b.
    const int g = solver_.newVar();
    solver_.addClause({-g, a});
    solver_.addClause({-g, b});
    solver_.addClause({g, -a, -b});
    map_[v] = g;
    stack.pop_back();
  }
  return map_[root];
}

} // namespace ladder
