#pragma once
// Makes a smaller copy of a circuit that decides the same things about a
// few of its literals (the roots): latches that provably keep their
// power-on value in every reachable state become constants (found by
// ternary simulation from the initial state, with every input unknown, to
// a fixed point), and only the cone of influence of the roots is kept.
// Both steps keep exactly the reachable behaviour of the roots.

#include <vector>

#include "core/verify/aig.hpp"

namespace ladder {

struct ReducedAig {
  Aig aig;
  std::vector<AigLit> roots;        // the roots, in the copy
  std::vector<int> inputOrigin;     // input index in the copy -> in the original
  std::vector<int> latchOrigin;     // latch index in the copy -> in the original
  std::vector<AigLit> latchValue;   // per original latch: kAigFalse/kAigTrue when constant, else its copy
};

ReducedAig reduceAig(const Aig& aig, const std::vector<AigLit>& roots);

} // namespace ladder
