// Property-directed reachability (IC3/PDR, after Bradley's IC3 and Een,
// Mishchenko and Brayton's PDR): frames F0 = power on, F1, F2, ... of clauses
// over the latches, each over-approximating the states reachable in at most
// that many steps. Bad states found in the last frame are blocked by
// learning clauses that are inductive relative to the frame before; when
// two neighbouring frames become equal, they are an inductive invariant.

#include <algorithm>
#include <memory>
#include <queue>

#include "core/verify/search.hpp"

namespace ladder {
namespace {

// A cube: latch literals (index * 2, plus 1 for "false"), sorted.
using Cube = std::vector<int>;

int latchOf(int l) { return l >> 1; }
bool latchIsTrue(int l) { return (l & 1) == 0; }

struct Obligation {
  int level = 0;
  Cube cube;
  int parent = -1;                // the obligation this state leads into
  std::vector<bool> inputs;       // the step's inputs into the parent
};

class Pdr {
 public:
  Pdr(const Aig& aig, AigLit bad, const SearchStop& stop) : aig_(aig), bad_(bad), stop_(stop) {}
  SearchResult run();

 private:
  struct Frame {
    std::unique_ptr<SatSolver> solver;
    std::unique_ptr<CircuitCopy> copy;
    std::vector<int> latch;  // solver variable of each latch
  };
  enum class Step { Blocked, Reached, Stopped };

  Frame makeFrame(bool initial);
  Frame& frame(std::size_t level);
  int current(Frame& f, int l) const { return latchIsTrue(l) ? f.latch[static_cast<std::size_t>(latchOf(l))] : -f.latch[static_cast<std::size_t>(latchOf(l))]; }
  int next(Frame& f, int l) const {
    const int n = f.copy->next(static_cast<std::size_t>(latchOf(l)));
    return latchIsTrue(l) ? n : -n;
  }
  bool intersectsInit(const Cube& c) const;
  Cube stateOf(Frame& f);
  std::vector<bool> inputsOf(Frame& f);
  Cube lift(const Cube& state, const std::vector<bool>& inputs, const Cube* target);
  // Whether F[level] ∧ ¬c ∧ T ∧ c' is unsatisfiable; on success core holds
  // a sub-cube that is also inductive relative to F[level].
  SatSolver::Result relative(const Cube& c, std::size_t level, Cube* core, Obligation* predecessor);
  Cube generalize(Cube c, std::size_t level);
  void addLemma(const Cube& c, std::size_t level);
  Step blockAll(std::size_t k, Obligation top, std::vector<Obligation>& chain);
  Step strengthen(std::size_t k, std::vector<Obligation>& chain);
  // Pushes lemmas forward; true when two frames became equal.
  bool propagate(std::size_t k, std::vector<std::vector<int>>& invariant);
  SearchResult reached(const std::vector<Obligation>& chain, int index);

  const Aig& aig_;
  AigLit bad_;
  const SearchStop& stop_;
  std::vector<Frame> frames_;
  std::vector<std::vector<Cube>> lemmas_;  // by level: clauses ¬cube first learnt or pushed there
  std::unique_ptr<SatSolver> liftSolver_;
  std::unique_ptr<CircuitCopy> liftCopy_;
  std::vector<int> liftLatch_;
  int reachedIndex_ = -1;
};

Pdr::Frame Pdr::makeFrame(bool initial) {
  Frame f;
  f.solver = std::make_unique<SatSolver>(&stop_);
  f.copy = std::make_unique<CircuitCopy>(*f.solver, aig_);
  const auto& latches = aig_.latches();
  for (std::size_t i = 0; i < latches.size(); ++i) {
    const int v = f.solver->newVar();
    f.latch.push_back(v);
    f.copy->bind(latches[i].var, v);
    if (initial) f.solver->addClause({latches[i].init ? v : -v});
  }
  return f;
}

Pdr::Frame& Pdr::frame(std::size_t level) {
  while (frames_.size() <= level) {
    frames_.push_back(makeFrame(frames_.empty()));
    lemmas_.emplace_back();
  }
  return frames_[level];
}

bool Pdr::intersectsInit(const Cube& c) const {
  return std::all_of(c.begin(), c.end(), [this](int l) {
    return aig_.latches()[static_cast<std::size_t>(latchOf(l))].init == latchIsTrue(l);
  });
}

Cube Pdr::stateOf(Frame& f) {
  Cube state;
  for (std::size_t i = 0; i < f.latch.size(); ++i) state.push_back(static_cast<int>(i * 2 + (f.solver->value(f.latch[i]) ? 0 : 1)));
  return state;
}

std::vector<bool> Pdr::inputsOf(Frame& f) {
  std::vector<bool> values;
  for (const uint32_t var : aig_.inputs()) {
    const int l = f.copy->existing(aigLit(var));
    values.push_back(l != 0 && f.solver->value(l));
  }
  return values;
}

// The part of a full state that already forces the step into target (or,
// without a target, forces the bad literal), found as the failed
// assumptions of an unsatisfiable query.
Cube Pdr::lift(const Cube& state, const std::vector<bool>& inputs, const Cube* target) {
  if (!liftSolver_) {
    liftSolver_ = std::make_unique<SatSolver>(&stop_);
    liftCopy_ = std::make_unique<CircuitCopy>(*liftSolver_, aig_);
    for (const auto& latch : aig_.latches()) {
      liftLatch_.push_back(liftSolver_->newVar());
      liftCopy_->bind(latch.var, liftLatch_.back());
    }
  }
  std::vector<int> assumptions;
  int act = 0;
  if (target) {
    act = liftSolver_->newVar();
    std::vector<int> clause{-act};
    for (const int l : *target) {
      const int n = liftCopy_->next(static_cast<std::size_t>(latchOf(l)));
      clause.push_back(latchIsTrue(l) ? -n : n);
    }
    liftSolver_->addClause(clause);
    assumptions.push_back(act);
  } else {
    assumptions.push_back(-liftCopy_->lit(bad_));
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const int l = liftCopy_->lit(aigLit(aig_.inputs()[i]));
    assumptions.push_back(inputs[i] ? l : -l);
  }
  const std::size_t first = assumptions.size();
  for (const int l : state) {
    const int v = liftLatch_[static_cast<std::size_t>(latchOf(l))];
    assumptions.push_back(latchIsTrue(l) ? v : -v);
  }
  Cube lifted = state;
  if (liftSolver_->solve(assumptions) == SatSolver::Result::Unsat) {
    lifted.clear();
    for (std::size_t i = first; i < assumptions.size(); ++i) {
      if (liftSolver_->failed(assumptions[i])) lifted.push_back(state[i - first]);
    }
  }
  if (act != 0) liftSolver_->addClause({-act});
  return lifted;
}

SatSolver::Result Pdr::relative(const Cube& c, std::size_t level, Cube* core, Obligation* predecessor) {
  Frame& f = frame(level);
  const int act = f.solver->newVar();
  std::vector<int> clause{-act};
  for (const int l : c) clause.push_back(-current(f, l));
  f.solver->addClause(clause);
  std::vector<int> assumptions{act};
  for (const int l : c) assumptions.push_back(next(f, l));
  const SatSolver::Result r = f.solver->solve(assumptions);
  if (r == SatSolver::Result::Unsat && core) {
    core->clear();
    for (std::size_t i = 0; i < c.size(); ++i) {
      if (f.solver->failed(assumptions[i + 1])) core->push_back(c[i]);
    }
    // Keep the cube apart from power on: put back a literal that differs.
    if (intersectsInit(*core)) {
      for (const int l : c) {
        if (aig_.latches()[static_cast<std::size_t>(latchOf(l))].init != latchIsTrue(l)) {
          core->push_back(l);
          std::sort(core->begin(), core->end());
          break;
        }
      }
    }
  } else if (r == SatSolver::Result::Sat && predecessor) {
    predecessor->inputs = inputsOf(f);
    predecessor->cube = stateOf(f);
  }
  f.solver->addClause({-act});
  return r;
}

Cube Pdr::generalize(Cube c, std::size_t level) {
  // Try to drop each literal once: a shorter cube blocks more states.
  const Cube tried = c;
  for (const int l : tried) {
    if (c.size() <= 1 || stop_.stopped()) break;
    const auto at = std::find(c.begin(), c.end(), l);
    if (at == c.end()) continue;
    Cube smaller = c;
    smaller.erase(smaller.begin() + (at - c.begin()));
    Cube core;
    if (!intersectsInit(smaller) && relative(smaller, level, &core, nullptr) == SatSolver::Result::Unsat) c = core;
  }
  return c;
}

void Pdr::addLemma(const Cube& c, std::size_t level) {
  lemmas_[level].push_back(c);
  for (std::size_t i = 1; i <= level; ++i) {
    Frame& f = frame(i);
    std::vector<int> clause;
    for (const int l : c) clause.push_back(-current(f, l));
    f.solver->addClause(clause);
  }
}

Pdr::Step Pdr::blockAll(std::size_t k, Obligation top, std::vector<Obligation>& chain) {
  const auto later = [&chain](int a, int b) { return chain[static_cast<std::size_t>(a)].level > chain[static_cast<std::size_t>(b)].level; };
  std::priority_queue<int, std::vector<int>, decltype(later)> queue(later);
  chain.push_back(std::move(top));
  queue.push(static_cast<int>(chain.size() - 1));
  while (!queue.empty()) {
    if (stop_.stopped()) return Step::Stopped;
    const int index = queue.top();
    const Obligation ob = chain[static_cast<std::size_t>(index)];
    if (ob.level == 0) {
      reachedIndex_ = index;
      return Step::Reached;
    }
    queue.pop();
    Cube core;
    Obligation pred;
    const auto level = static_cast<std::size_t>(ob.level);
    const SatSolver::Result r = relative(ob.cube, level - 1, &core, &pred);
    if (r == SatSolver::Result::Stopped) return Step::Stopped;
    if (r == SatSolver::Result::Sat) {
      pred.cube = lift(pred.cube, pred.inputs, &ob.cube);
      pred.level = ob.level - 1;
      pred.parent = index;
      chain.push_back(std::move(pred));
      queue.push(static_cast<int>(chain.size() - 1));
      queue.push(index);
      continue;
    }
    Cube lemma = generalize(core, level - 1);
    std::size_t at = level;
    while (at < k && relative(lemma, at, nullptr, nullptr) == SatSolver::Result::Unsat) ++at;
    addLemma(lemma, at);
    // Blocked further up than asked: look for it again there (finds longer runs sooner).
    if (at < k) {
      Obligation again = ob;
      again.level = static_cast<int>(at + 1);
      chain.push_back(std::move(again));
      queue.push(static_cast<int>(chain.size() - 1));
    }
  }
  return Step::Blocked;
}

// Blocks every bad state of frame k.
Pdr::Step Pdr::strengthen(std::size_t k, std::vector<Obligation>& chain) {
  for (;;) {
    Frame& f = frame(k);
    const int b = f.copy->lit(bad_);
    const SatSolver::Result r = f.solver->solve({b});
    if (r == SatSolver::Result::Stopped) return Step::Stopped;
    if (r == SatSolver::Result::Unsat) return Step::Blocked;
    Obligation top;
    top.inputs = inputsOf(f);
    top.cube = lift(stateOf(f), top.inputs, nullptr);
    top.level = static_cast<int>(k);
    const Step s = blockAll(k, std::move(top), chain);
    if (s != Step::Blocked) return s;
    chain.clear();
  }
}

bool Pdr::propagate(std::size_t k, std::vector<std::vector<int>>& invariant) {
  for (std::size_t level = 1; level < k; ++level) {
    std::vector<Cube> stay;
    for (const Cube& c : lemmas_[level]) {
      Frame& f = frame(level);
      std::vector<int> assumptions;
      for (const int l : c) assumptions.push_back(next(f, l));
      if (f.solver->solve(assumptions) == SatSolver::Result::Unsat) {
        addLemma(c, level + 1);
      } else {
        stay.push_back(c);
      }
    }
    lemmas_[level] = std::move(stay);
    if (lemmas_[level].empty()) {
      for (std::size_t above = level + 1; above < lemmas_.size(); ++above) {
        for (const Cube& c : lemmas_[above]) {
          std::vector<int> clause;
          for (const int l : c) clause.push_back(l ^ 1);
          invariant.push_back(std::move(clause));
        }
      }
      return true;
    }
  }
  return false;
}

// The run of a blocked chain: from the obligation at frame 0 up to the bad one.
SearchResult Pdr::reached(const std::vector<Obligation>& chain, int index) {
  SearchResult result;
  result.kind = SearchResult::Kind::Reached;
  for (int at = index; at >= 0; at = chain[static_cast<std::size_t>(at)].parent) {
    if (chain[static_cast<std::size_t>(at)].parent >= 0) result.steps.push_back(chain[static_cast<std::size_t>(at)].inputs);
  }
  result.depth = static_cast<int>(result.steps.size());
  return result;
}

SearchResult Pdr::run() {
  SearchResult unknown;
  {
    Frame& init = frame(0);
    const SatSolver::Result r = init.solver->solve({init.copy->lit(bad_)});
    if (r == SatSolver::Result::Sat) {
      SearchResult result;
      result.kind = SearchResult::Kind::Reached;
      return result;
    }
    if (r == SatSolver::Result::Stopped) return unknown;
  }
  for (std::size_t k = 1;; ++k) {
    std::vector<Obligation> chain;
    const Step s = strengthen(k, chain);
    if (s == Step::Stopped) return unknown;
    if (s == Step::Reached) return reached(chain, reachedIndex_);
    unknown.depth = static_cast<int>(k);
    frame(k + 1);
    std::vector<std::vector<int>> invariant;
    if (propagate(k + 1, invariant)) {
      SearchResult proved;
      proved.kind = SearchResult::Kind::Unreachable;
      proved.depth = static_cast<int>(k);
      proved.invariantSize = invariant.size();
      // A proof is only given when a solver of its own confirms it.
      return isInductiveInvariant(aig_, bad_, invariant) ? proved : unknown;
    }
  }
}

} // namespace

SearchResult reachabilitySearch(const Aig& aig, AigLit bad, const SearchStop& stop) {
  Pdr pdr(aig, bad, stop);
  return pdr.run();
}

bool isInductiveInvariant(const Aig& aig, AigLit bad, const std::vector<std::vector<int>>& clauses) {
  const auto& latches = aig.latches();
  // Power on satisfies every clause.
  for (const auto& clause : clauses) {
    const bool holds = std::any_of(clause.begin(), clause.end(), [&latches](int l) {
      return latches[static_cast<std::size_t>(latchOf(l))].init == latchIsTrue(l);
    });
    if (!holds) return false;
  }
  SatSolver solver;
  CircuitCopy copy(solver, aig);
  std::vector<int> var;
  for (const auto& latch : latches) {
    var.push_back(solver.newVar());
    copy.bind(latch.var, var.back());
  }
  const auto now = [&var](int l) { return latchIsTrue(l) ? var[static_cast<std::size_t>(latchOf(l))] : -var[static_cast<std::size_t>(latchOf(l))]; };
  for (const auto& clause : clauses) {
    std::vector<int> c;
    for (const int l : clause) c.push_back(now(l));
    solver.addClause(c);
  }
  // No bad state inside, and no step leaves.
  if (solver.solve({copy.lit(bad)}) != SatSolver::Result::Unsat) return false;
  for (const auto& clause : clauses) {
    std::vector<int> assumptions;
    for (const int l : clause) {
      const int n = copy.next(static_cast<std::size_t>(latchOf(l)));
      assumptions.push_back(latchIsTrue(l) ? -n : n);
    }
    if (solver.solve(assumptions) != SatSolver::Result::Unsat) return false;
  }
  return true;
}

} // namespace ladder
