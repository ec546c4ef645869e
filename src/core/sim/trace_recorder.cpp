/*
 * Keeps each traced signal as a lane of (tick, value) transitions, held in two parallel vectors of
 * equal length. Ticks in a lane increase, because the recorder only ever passes its own lastTick_.
 * start must come first: until then lastTick_ is -1, and tick and update return at once.
 * writeTrace replays all lanes together, with one cursor per lane.
 */
#include "core/sim/trace_recorder.hpp"

#include <algorithm>
#include <ostream>

namespace ladder {

std::size_t TraceLane::indexAt(int64_t tick) const {
  if (ticks_.empty()) return 0;
  const auto after = std::upper_bound(ticks_.begin(), ticks_.end(), tick);
  // With ticks {0, 5, 9}, tick 7 gives 1 and tick 9 gives 2. Tick -1, which lies before the first
  // transition, gives 0.
  return after == ticks_.begin() ? 0 : static_cast<std::size_t>(after - ticks_.begin()) - 1;
}

std::size_t TraceLane::indexAfter(int64_t tick) const {
  return static_cast<std::size_t>(std::upper_bound(ticks_.begin(), ticks_.end(), tick) - ticks_.begin());
}

std::size_t TraceLane::indexFrom(int64_t tick) const {
  return static_cast<std::size_t>(std::lower_bound(ticks_.begin(), ticks_.end(), tick) - ticks_.begin());
}

int32_t TraceLane::valueAt(int64_t tick) const { return ticks_.empty() ? 0 : values_[indexAt(tick)]; }

void TraceLane::clear() {
  ticks_.clear();
  values_.clear();
}

void TraceLane::set(int64_t tick, int32_t value) {
  if (!ticks_.empty() && ticks_.back() == tick) {
    // A second change within one tick: the tick keeps its last value, and a
    // change that returned to the value before is no change at all.
    if (ticks_.size() >= 2 && values_[values_.size() - 2] == value) {
      // For example, ticks {0, 5} with values {0, 1}: set(5, 0) removes the entry at 5, leaving
      // only {0}.
      ticks_.pop_back();
      values_.pop_back();
    } else {
      values_.back() = value;
    }
    return;
  }
  if (ticks_.size() >= kTraceLaneLimit) {
    // With these constants a lane that reaches 1,080,000 entries drops 216,000 and keeps 864,000.
    // erase keeps the capacity, so nothing is reallocated.
    ticks_.erase(ticks_.begin(), ticks_.begin() + kTraceLaneTrim);
    values_.erase(values_.begin(), values_.begin() + kTraceLaneTrim);
  }
  if (ticks_.size() == ticks_.capacity()) {
    // Doubling, but never past the limit: a full lane takes no more than it holds.
    const std::size_t capacity = std::min(std::max<std::size_t>(2 * ticks_.capacity(), 16), kTraceLaneLimit);
    ticks_.reserve(capacity);
    values_.reserve(capacity);
  }
  ticks_.push_back(tick);
  values_.push_back(value);
}

void TraceRecorder::start(const SimulationState& state) {
  for (TraceLane& lane : lanes_) lane.clear();
  lastTick_ = 0;
  sampleTrace(state, last_);
  // Every lane gets an entry at tick 0, so no lane is empty after start.
  for (std::size_t i = 0; i < lanes_.size(); ++i) lanes_[i].set(0, last_[i]);
}

void TraceRecorder::tick(const SimulationState& state) {
  if (lastTick_ < 0) return;
  ++lastTick_;
  record(state);
}

void TraceRecorder::update(const SimulationState& state) {
  if (lastTick_ < 0) return;
  record(state);
}

void TraceRecorder::record(const SimulationState& state) {
  sampleTrace(state, sample_);
  for (std::size_t i = 0; i < lanes_.size(); ++i) {
    // Only signals that differ from last_ reach set, so a tick without a change touches no lane.
    if (sample_[i] != last_[i]) [[unlikely]] {
      lanes_[i].set(lastTick_, sample_[i]);
      last_[i] = sample_[i];
    }
  }
}

int64_t TraceRecorder::firstCompleteTick() const {
  int64_t first = 0;
  // Stays 0 until a trim moves some lane's first entry later. The latest first entry is the
  // earliest tick that every lane can answer.
  for (const TraceLane& lane : lanes_) first = std::max(first, lane.firstTick());
  return first;
}

bool writeTrace(const TraceRecorder& recorder, TraceFormat format, std::ostream& out) {
  const auto writer = makeTraceWriter(format, out);
  // The writer is made first, so a recorder that never started still yields a header with no rows.
  if (!recorder.started()) return static_cast<bool>(out.flush());
  const int64_t first = recorder.firstCompleteTick();
  const int64_t last = recorder.lastTick();
  TraceValues values{};
  std::array<std::size_t, kTraceSignalCount> next{};
  constexpr int64_t kNever = INT64_MAX;
  int64_t nextChange = kNever;
  for (int i = 0; i < kTraceSignalCount; ++i) {
    const TraceLane& lane = recorder.lane(i);
    const std::size_t at = lane.indexAt(first);
    values[static_cast<std::size_t>(i)] = lane.value(at);
    next[static_cast<std::size_t>(i)] = at + 1;
    if (at + 1 < lane.size()) nextChange = std::min(nextChange, lane.tick(at + 1));
  }
  writer->row(first, values);
  // CSV writes every tick from first to last, repeating unchanged values; VCD jumps to the next
  // change. With first 0, last 10 and changes at 3 and 7, CSV writes 11 rows while VCD writes rows
  // at 0, 3 and 7. A failed stream ends the loop.
  for (int64_t t = first + 1; t <= last && out; ++t) {
    if (format == TraceFormat::Vcd) {
      if (nextChange > last) break;
      t = nextChange;  // a VCD has nothing to say about ticks without a change
    }
    if (t == nextChange) {
      nextChange = kNever;
      for (int i = 0; i < kTraceSignalCount; ++i) {
        const TraceLane& lane = recorder.lane(i);
        std::size_t& n = next[static_cast<std::size_t>(i)];
        if (n < lane.size() && lane.tick(n) == t) values[static_cast<std::size_t>(i)] = lane.value(n++);
        if (n < lane.size()) nextChange = std::min(nextChange, lane.tick(n));
      }
    }
    writer->row(t, values);
  }
  return static_cast<bool>(out.flush());
}

} // namespace ladder
