#pragma once
// The timing trace of a simulation: from its start, every traced signal
// (trace_format.hpp) as a lane of transitions (tick, value), stored as they
// happen. The window records after every 100 ms tick and every panel scan;
// the trace view reads the lanes and knows nothing the recorder needs.
//
// Ticks: tick 0 is the state right after entering simulation and the panel
// actions before the first tick; tick n follows the n-th 100 ms tick, with
// the actions taken before the next one. A lane holds the value its signal
// had at the end of each tick, as `ladder-tool simulate` samples it, so an
// export equals the tool's output for the same events.
//
// Memory: a transition takes 12 bytes and a lane that never changes holds
// one. A lane keeps at most kTraceLaneLimit transitions; when it is full its
// oldest kTraceLaneTrim are dropped, so it always holds its newest
// kTraceMinTicks changes: at least the last 24 h of ticks even for a signal
// that changes at every tick (at most ~13 MB per lane). The recording then
// starts at firstCompleteTick(). Recording a tick in which nothing changed
// allocates nothing.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/sim/simulation_state.hpp"
#include "core/sim/trace_format.hpp"

namespace ladder {

inline constexpr int64_t kTraceMinTicks = 864'000;  // 24 h of 100 ms ticks
inline constexpr std::size_t kTraceLaneTrim = kTraceMinTicks / 4;
inline constexpr std::size_t kTraceLaneLimit = kTraceMinTicks + kTraceLaneTrim;

class TraceLane {
 public:
  std::size_t size() const { return ticks_.size(); }
  bool empty() const { return ticks_.empty(); }
  int64_t tick(std::size_t i) const { return ticks_[i]; }
  int32_t value(std::size_t i) const { return values_[i]; }
  // The first tick the lane still knows; 0 for an empty lane.
  int64_t firstTick() const { return ticks_.empty() ? 0 : ticks_.front(); }
  // The last transition at or before tick (the first one for an earlier
  // tick); size() for an empty lane.
  std::size_t indexAt(int64_t tick) const;
  // The first transition after tick; size() when there is none.
  std::size_t indexAfter(int64_t tick) const;
  // The first transition at or after tick; size() when there is none.
  std::size_t indexFrom(int64_t tick) const;
  int32_t valueAt(int64_t tick) const;
  std::size_t capacity() const { return ticks_.capacity(); }

 private:
  friend class TraceRecorder;
  void clear();
  void set(int64_t tick, int32_t value);

  std::vector<int64_t> ticks_;
  std::vector<int32_t> values_;
};

class TraceRecorder {
 public:
  // Forgets the last recording and records the state as tick 0.
  void start(const SimulationState& state);
  // A 100 ms tick has run: records the state as the next tick.
  void tick(const SimulationState& state);
  // A panel action has scanned: records the state at the current tick.
  void update(const SimulationState& state);

  bool started() const { return lastTick_ >= 0; }
  // The newest tick; -1 before the first start.
  int64_t lastTick() const { return lastTick_; }
  // The first tick that every lane still holds (0 until a lane was trimmed).
  int64_t firstCompleteTick() const;
  const TraceLane& lane(int signal) const { return lanes_[static_cast<std::size_t>(signal)]; }

 private:
  void record(const SimulationState& state);

  std::array<TraceLane, kTraceSignalCount> lanes_;
  TraceValues last_{};
  TraceValues sample_{};
  int64_t lastTick_ = -1;
};

// The recording from firstCompleteTick() to lastTick() as `ladder-tool
// simulate` writes it (every tick a CSV row). False when the stream failed.
[[nodiscard]] bool writeTrace(const TraceRecorder& recorder, TraceFormat format, std::ostream& out);

} // namespace ladder
