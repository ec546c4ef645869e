#pragma once
// Running to the next change: ticks until an output, an auxiliary coil, a
// timer output or a counter output differs from what it was when the run
// began, or until a limit of simulated time, so that a long timer can be
// stepped through without waiting for it. The window runs it a batch per
// wake-up and records every tick in its trace; a command runs it at once.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

// 100 simulated hours.
inline constexpr int64_t kRunToChangeLimit = 3'600'000;

struct ObservedChange {
  int signalIndex = 0;  // its column among the traced signals (trace_format.hpp)
  int32_t from = 0;
  int32_t to = 0;
  friend bool operator==(const ObservedChange&, const ObservedChange&) = default;
};

enum class RunToChangeStatus { Running, Changed, LimitReached };

class RunToChange {
 public:
  // Remembers the watched states as they are now.
  RunToChange(const SimulationState& state, int64_t limitTicks = kRunToChangeLimit);

  // Runs at most maxTicks more ticks, calling afterTick() after each; stops
  // at the first tick after which a watched state differs.
  template <typename AfterTick>
  RunToChangeStatus advance(SimulationState& state, const ProgramModel& model, int64_t maxTicks, AfterTick&& afterTick);
  RunToChangeStatus advance(SimulationState& state, const ProgramModel& model, int64_t maxTicks) {
    return advance(state, model, maxTicks, [] {});
  }

  RunToChangeStatus status() const { return status_; }
  int64_t ticksRun() const { return ticksRun_; }
  int64_t limit() const { return limit_; }
  // What changed at the stopping tick, in the traced signals' order.
  const std::vector<ObservedChange>& changes() const { return changes_; }

 private:
  using Watched = std::array<uint8_t, kOutputCount + kAuxCoilCount + kTimerCount + kCounterCount>;
  static void watch(const SimulationState& state, Watched& into);
  bool tickAndCompare(SimulationState& state, const ProgramModel& model);

  Watched before_{};
  Watched now_{};
  int64_t limit_;
  int64_t ticksRun_ = 0;
  RunToChangeStatus status_ = RunToChangeStatus::Running;
  std::vector<ObservedChange> changes_;
};

template <typename AfterTick>
RunToChangeStatus RunToChange::advance(SimulationState& state, const ProgramModel& model, int64_t maxTicks,
                                       AfterTick&& afterTick) {
  for (int64_t i = 0; i < maxTicks && status_ == RunToChangeStatus::Running; ++i) {
    const bool changed = tickAndCompare(state, model);
    afterTick();
    if (changed) {
      status_ = RunToChangeStatus::Changed;
    } else if (ticksRun_ >= limit_) {
      status_ = RunToChangeStatus::LimitReached;
    }
  }
  return status_;
}

// What stopped the run, for the window: "After 1:00:00.0: T1 went on (and 1
// more)" or "Nothing changed in 100:00:00.0 (the limit)"; empty while running.
std::string runToChangeText(const RunToChange& run, Language language);

} // namespace ladder
