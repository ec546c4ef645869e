/*
 * Turns wall-clock time into 100 ms simulation ticks. At x1 each wake-up gives one tick. At x10
 * and x100, elapsed milliseconds times the speed are collected into whole ticks and the remainder
 * is carried. The fastest setting returns a batch that reportBatchMs adjusts.
 */
#include "core/sim/simulation_clock.hpp"

#include <algorithm>

namespace ladder {

int64_t SimulationClock::steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

SimulationClock::SimulationClock(int speed, Clock now)
    : speed_(speed == 1 || speed == 10 || speed == 100 || speed == 0 ? speed : 1), now_(std::move(now)) {}

void SimulationClock::reset() {
  last_ = -1;
  carryMs_ = 0;
}

int SimulationClock::ticksDue() {
  if (speed_ == 1) return 1;
  if (speed_ == 0) return fastestBatch_;
  const int64_t now = now_();
  // The first call after a reset counts as one timer interval elapsed.
  if (last_ < 0) last_ = now - timerIntervalMs();
  // A long stall (a modal box, a suspended machine) is not caught up all at once.
  const int64_t elapsed = std::clamp<int64_t>(now - last_, 0, 1000);
  last_ = now;
  carryMs_ += elapsed * speed_;
  const int64_t ticks = carryMs_ / kTickMs;
  // Example: at x10, 33 ms elapsed gives 330 ms, which is 3 ticks, with 30 ms carried to the next
  // call.
  carryMs_ -= ticks * kTickMs;
  return static_cast<int>(ticks);
}

void SimulationClock::reportBatchMs(int64_t elapsedMs) {
  if (speed_ != 0) return;
  // Halving or doubling keeps the batch between 1 and 65536.
  if (elapsedMs > 30) {
    fastestBatch_ = std::max(1, fastestBatch_ / 2);
  } else if (elapsedMs < 20) {
    fastestBatch_ = std::min(1 << 16, fastestBatch_ * 2);
  }
}

} // namespace ladder
