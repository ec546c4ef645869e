#pragma once
// Random programs for the model checker's tests: a few dense lines over few
// resources, any link shape and coil type, short presets.

#include <random>

#include "core/model/model_operations.hpp"

namespace ladder::testing_program {

// A program of a few dense lines over few resources, so that rungs read what
// other rungs drive, scans take many passes and every coil type, link shape,
// timer mode and time base comes up; presets short enough to run out.
inline ProgramModel denseProgram(std::mt19937& random, bool timers, int inputs = 6) {
  const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const int kFew[] = {0, 0, inputs, 3, 4, 3, 2};  // by element kind
  ProgramModel m;
  Initialize_All(m);
  const int lines = pick(3, 14);
  for (int line = 1; line <= lines; ++line) {
    const int contacts = pick(1, kContactColumnCount);
    for (int c = 1; c <= kContactColumnCount; ++c) {
      int kind = c <= contacts && pick(0, 9) > 0 ? pick(2, 6) : 1;
      if (timers && kind != 1 && pick(0, 1) == 0) kind = 2;
      *m.contact(c, line) = {kind, kind == 1 ? 0 : pick(1, kFew[kind]), kind != 1 && pick(0, 9) < 3 ? 1 : 0};
      *m.link(c, line) = pick(0, 3) > 0 ? static_cast<int32_t>(LinkShape::LeftRight) : pick(0, kLinkShapeCount - 1);
    }
    const int kind = timers && pick(0, 9) < 7 ? 5 : pick(3, 6);
    const int types = kind <= 4 ? kCoilTypeCount : kFunctionInputCount;
    *m.coil(line) = {kind, pick(1, kFew[kind]), pick(0, types - 1)};
  }
  for (auto& t : m.timerSettings) {
    // Mostly the flasher and on/off-delay modes in timer programs: their phases chain.
    t.function = timers && pick(0, 1) == 0 ? pick(8, 11) : pick(0, kTimerModeCount - 1);
    t.unit = pick(0, timers ? 1 : 2) == 0 ? 2 : pick(0, 1);
    t.presetA = pick(0, timers ? 6 : 25);
    t.presetB = pick(0, timers ? 6 : 25);
  }
  for (auto& c : m.counterSettings) {
    c.direction = pick(0, 1);
    c.preset = pick(0, 4);
  }
  return m;
}

} // namespace ladder::testing_program
