#pragma once
// The searches of the model checker over a circuit with a bad-state literal
// (a function of the latches only): bounded model checking, which finds the
// shortest run to a bad state step by step, and property-directed
// reachability (IC3/PDR), which either finds a run or an inductive
// invariant that excludes every bad state. An invariant is checked again by
// a separate solver before it is reported; a run is only a proposal, which
// the caller replays.

#include <string>
#include <vector>

#include "core/verify/aig.hpp"
#include "core/verify/sat.hpp"

namespace ladder {

struct SearchResult {
  enum class Kind { Reached, Unreachable, Unknown };
  Kind kind = Kind::Unknown;
  // Reached: the input values of each step, from power on to the bad state.
  std::vector<std::vector<bool>> steps;
  // Unknown: no bad state within this many steps. Unreachable: the frame at
  // which the invariant closed.
  int depth = 0;
  // Unreachable: the invariant's clauses (for the record and the tests).
  std::size_t invariantSize = 0;
};

// Steps from minDepth to maxDepth, shortest first.
SearchResult boundedSearch(const Aig& aig, AigLit bad, int maxDepth, const SearchStop& stop);

// Property-directed reachability; Unknown when stopped.
SearchResult reachabilitySearch(const Aig& aig, AigLit bad, const SearchStop& stop);

// Whether clauses over the latches (each a vector of latch literals: index
// * 2, plus 1 for "latch is false") hold at power on, exclude bad and are
// kept by every step: the check of an invariant, in a solver of its own.
bool isInductiveInvariant(const Aig& aig, AigLit bad, const std::vector<std::vector<int>>& clauses);

} // namespace ladder
