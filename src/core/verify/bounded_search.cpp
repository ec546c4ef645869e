/*
 * Searches for a run that reaches the bad literal within maxDepth steps, using bounded model
 * checking. Unrolling stacks copies of the circuit in one SatSolver, binding copy f's latches to
 * copy f-1's next-state literals. boundedSearch then asks the solver, one depth at a time, whether
 * bad can hold there. A satisfying assignment is read back as the input values of each step.
 */
#include <memory>

#include "core/verify/search.hpp"

namespace ladder {
namespace {

// A run unrolled in one solver: copy f holds the state after f steps.
class Unrolling {
 public:
  Unrolling(const Aig& aig, const SearchStop& stop) : aig_(aig), solver_(&stop) {}

  // Frames are built on demand and strictly in order, because each one binds its latches to the
  // previous frame's next-state literals.
  CircuitCopy& frame(std::size_t f) {
    while (frames_.size() <= f) addFrame();
    return *frames_[f];
  }
  SatSolver& solver() { return solver_; }

  std::vector<std::vector<bool>> inputsUpTo(std::size_t depth) {
    std::vector<std::vector<bool>> steps;
    for (std::size_t f = 0; f < depth; ++f) {
      std::vector<bool> values;
      for (const uint32_t var : aig_.inputs()) {
        // An input for which the copy holds no solver literal (0) reads false.
        const int l = frames_[f]->existing(aigLit(var));
        values.push_back(l != 0 && solver_.value(l));
      }
      steps.push_back(std::move(values));
    }
    return steps;
  }

 private:
  void addFrame() {
    auto copy = std::make_unique<CircuitCopy>(solver_, aig_);
    const auto& latches = aig_.latches();
    for (std::size_t i = 0; i < latches.size(); ++i) {
      // Frame 0 fixes each latch to its power-on value through the solver's true literal or its
      // negation.
      const int value = frames_.empty() ? (latches[i].init ? solver_.trueLit() : -solver_.trueLit())
                                        : frames_.back()->next(i);
      copy->bind(latches[i].var, value);
    }
    frames_.push_back(std::move(copy));
  }

  const Aig& aig_;
  SatSolver solver_;
  std::vector<std::unique_ptr<CircuitCopy>> frames_;
};

} // namespace

SearchResult boundedSearch(const Aig& aig, AigLit bad, int maxDepth, const SearchStop& stop) {
  SearchResult result;
  result.depth = -1;  // nothing checked yet
  Unrolling run(aig, stop);
  for (int depth = 0; depth <= maxDepth; ++depth) {
    const int b = run.frame(static_cast<std::size_t>(depth)).lit(bad);
    // bad is passed as an assumption rather than a clause, so an Unsat answer leaves the solver
    // usable for deeper frames.
    switch (run.solver().solve({b})) {
      case SatSolver::Result::Sat:
        result.kind = SearchResult::Kind::Reached;
        result.steps = run.inputsUpTo(static_cast<std::size_t>(depth));
        result.depth = depth;
        return result;
      case SatSolver::Result::Unsat:
        // No bad state at this depth: later depths may assume so.
        run.solver().addClause({-b});
        result.depth = depth;
        break;
      // On a stop, depth stays at the last depth proven free of bad, or -1 if none was.
      case SatSolver::Result::Stopped: return result;
    }
  }
  return result;
}

} // namespace ladder
