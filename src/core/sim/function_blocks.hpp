#pragma once
// Timer and counter function blocks: their per-pass rules (inside a scan)
// and the timers' per-tick countdown.

#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"

namespace ladder {

// Tick reload and counts per step of a time unit (0.01 s, 0.1 s, s, min).
struct TimeBase {
  int32_t ticksPerStep;
  int32_t step;
};
TimeBase timeBaseOf(int32_t unit);

void initializeTimer(TimerState& timer, const TimerSetting& setting);
void initializeCounter(CounterState& counter, const CounterSetting& setting);

// Per-pass rules; return whether the block's output changed.
bool timerPass(TimerState& timer, const TimerSetting& setting, bool powerOnScan);
bool counterPass(CounterState& counter, const CounterSetting& setting, bool powerOnScan);

// Per-tick countdown; returns whether the timer's output changed.
bool timerTick(TimerState& timer, const TimerSetting& setting);

} // namespace ladder
