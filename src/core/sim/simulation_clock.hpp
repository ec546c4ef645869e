#pragma once
// How many 100 ms ticks of simulated time are due at each wake-up of the
// window's timer. At x1 the timer fires every 100 ms and runs one tick, as
// the relay does; x10 and x100 wake about 30 times a second and run every
// tick that simulated time owes by then, so no tick is skipped. The fastest
// setting wakes again as soon as the window has painted and taken its
// clicks, and runs a batch of ticks sized to take about 25 ms: the machine
// is never idle while it runs.

#include <chrono>
#include <cstdint>
#include <functional>

namespace ladder {

inline constexpr int kTickMs = 100;

class SimulationClock {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds, monotonic

  // speed: 1, 10, 100, or 0 for as fast as possible.
  explicit SimulationClock(int speed = 1, Clock now = steadyMilliseconds);

  int speed() const { return speed_; }
  // The window timer's interval: 100 ms at x1, about 33 ms at x10 and x100,
  // none at the fastest setting.
  int timerIntervalMs() const { return speed_ == 1 ? kTickMs : speed_ == 0 ? 0 : 33; }
  // Ticks to run at this wake-up (at x1 always one).
  int ticksDue();
  // Forget the time that passed (after a pause or a restart).
  void reset();
  // At the fastest setting: ticks per wake-up, tuned so that a wake-up's
  // ticks take about 25 ms.
  void reportBatchMs(int64_t elapsedMs);

  static int64_t steadyMilliseconds();

 private:
  int speed_;
  Clock now_;
  int64_t last_ = -1;
  int64_t carryMs_ = 0;  // simulated milliseconds owed but not yet a whole tick
  int fastestBatch_ = 64;
};

} // namespace ladder
