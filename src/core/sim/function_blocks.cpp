#include "core/sim/function_blocks.hpp"

#include <algorithm>
#include <array>

namespace ladder {
namespace {

enum Mode : int32_t { A, B, C, D, E, F, G, H, I, J, K, L };

// The editors write presets of 0 and more only, but a project file keeps any
// signed 32-bit value. The engine gives every value a defined meaning, as it
// does for a unit or mode no editor writes: a negative preset is a phase of
// no counts, which ends at the first step (so the count left never starts
// below zero and a countdown cannot overflow). Presets above what the editors
// accept only count down for longer. Counters clamp their value
// to 0..kCounterPresetMax and compare it with the preset as stored, which is
// defined for every value.
int32_t phaseLength(int32_t preset) { return std::max(preset, int32_t{0}); }

void startA(TimerState& t, const TimerSetting& s) {
  t.running = 1;
  t.subTicks = t.ticksPerStep;
  t.remaining = phaseLength(s.presetA);
}

void startB(TimerState& t, const TimerSetting& s) {
  t.running = 1;
  t.subTicks = t.ticksPerStep;
  t.remaining = phaseLength(s.presetB);
}

void stopTimer(TimerState& t, const TimerSetting& s) {
  t.output = 0;
  t.running = 0;
  t.subTicks = t.ticksPerStep;
  t.remaining = phaseLength(s.presetA);
}

// One tick of a running phase; at its end the output takes endOutput.
void tickTimer(TimerState& t, uint8_t endOutput) {
  if (!t.running) return;
  if (--t.subTicks < 1) {
    t.subTicks = t.ticksPerStep;
    t.remaining -= t.step;
    if (t.remaining < 1) {
      t.running = 0;
      t.subTicks = 0;
      t.remaining = 0;
      t.output = endOutput;
    }
  }
}

constexpr int32_t kCounterMax = kCounterPresetMax;

} // namespace

TimeBase timeBaseOf(int32_t unit) {
  switch (unit) {
    case 0: return {1, 10};
    case 2: return {10, 1};
    case 3: return {600, 1};
    default: return {1, 1};  // tenths of a second (and any unit a crafted file holds)
  }
}

void initializeTimer(TimerState& t, const TimerSetting& s) {
  const TimeBase base = timeBaseOf(s.unit);
  t = TimerState{};
  t.ticksPerStep = base.ticksPerStep;
  t.step = base.step;
  t.subTicks = base.ticksPerStep;
  t.remaining = phaseLength(s.presetA);
}

void initializeCounter(CounterState& c, const CounterSetting& s) {
  c = CounterState{};
  c.value = s.direction == 0 ? 0 : std::clamp(s.preset, 0, kCounterMax);
}

namespace {

// What a pass sees of the START input.
struct StartEdges {
  bool on;
  bool rise;
  bool fall;
};
using ModePass = void (*)(TimerState&, const TimerSetting&, StartEdges);

// On delay while START is on.
void passA(TimerState& t, const TimerSetting& s, StartEdges in) {
  if (!in.on) {
    stopTimer(t, s);
  } else if (!t.output && !t.running) {
    startA(t, s);
  }
}

// On delay from a rising START, not retriggered until RESET.
void passB(TimerState& t, const TimerSetting& s, StartEdges in) {
  if (in.rise && !t.running && !t.output) startA(t, s);
}

// Pulse from a rising START, retriggered by every rise.
void passC(TimerState& t, const TimerSetting& s, StartEdges in) {
  if (in.rise) {
    startA(t, s);
    t.output = 1;
  }
}

// Pulse from a rising START, not retriggered while on.
void passD(TimerState& t, const TimerSetting& s, StartEdges in) {
  if (!t.output && !t.running && in.rise) {
    startA(t, s);
    t.output = 1;
  }
}

// On delay after power on; START plays no part.
void passE(TimerState& t, const TimerSetting& s, StartEdges) {
  if (!t.output && !t.running) startA(t, s);
}

// Off delay from a falling START.
void passF(TimerState& t, const TimerSetting& s, StartEdges in) {
  if (in.on) {
    stopTimer(t, s);
    t.output = 1;
  }
  if (in.fall) startA(t, s);
}

// Pulse from a falling START, cut by START.
void passG(TimerState& t, const TimerSetting& s, StartEdges in) {
  if (in.fall) {
    startA(t, s);
    t.output = 1;
  }
  if (in.on) stopTimer(t, s);
}

// Pulse from either edge of START.
void passH(TimerState& t, const TimerSetting& s, StartEdges in) {
  if (in.rise || in.fall) {
    startA(t, s);
    t.output = 1;
  }
}

// Flasher while START is on.
void passI(TimerState& t, const TimerSetting& s, StartEdges in) {
  if (!in.on) {
    stopTimer(t, s);
  } else if (!t.running) {
    startA(t, s);
    t.output = 1;
  }
}

// Flasher from a rising START.
void passJ(TimerState& t, const TimerSetting& s, StartEdges in) {
  if (in.rise && !t.running) {
    startA(t, s);
    t.output = 1;
  }
}

// Flasher from a falling START.
void passK(TimerState& t, const TimerSetting& s, StartEdges in) {
  if (in.fall && !t.running) startA(t, s);
}

// On delay tA, then off delay tB from the falling START; a fall during the
// on delay is kept until the on delay ends, or stops the timer when tB is
// shorter than what is left.
void passL(TimerState& t, const TimerSetting& s, StartEdges in) {
  if (in.rise && !t.running) {
    startA(t, s);
    t.savedSubTicks = 0;
    t.savedRemaining = 0;
    t.offDelayPending = 0;
  }
  if (in.fall) {
    if (t.output) {
      startB(t, s);
    } else if (t.remaining > phaseLength(s.presetB)) {
      stopTimer(t, s);
    } else {
      t.savedSubTicks = t.subTicks;
      t.savedRemaining = t.remaining;
      t.offDelayPending = 1;
    }
  }
}

constexpr std::array<ModePass, kTimerModeCount> kModePasses = {passA, passB, passC, passD, passE, passF,
                                                               passG, passH, passI, passJ, passK, passL};

} // namespace

bool timerPass(TimerState& t, const TimerSetting& s, bool powerOnScan) {
  if (!powerOnScan) {
    t.startRise = !t.previousStart && t.start;
    t.startFall = t.previousStart && !t.start;
  }
  // A mode no editor writes: the timer does nothing.
  if (s.function >= A && s.function <= L) {
    kModePasses[static_cast<std::size_t>(s.function)](t, s, {t.start != 0, t.startRise != 0, t.startFall != 0});
  }
  // RESET comes last so that it wins; mode E has no RESET.
  if (t.reset && s.function != E && s.function >= A && s.function <= L) stopTimer(t, s);

  const bool changed = t.output != t.previousOutput;
  t.previousOutput = t.output;
  t.startRise = 0;
  t.startFall = 0;
  t.previousStart = t.start;
  t.previousReset = t.reset;
  return changed;
}

bool timerTick(TimerState& t, const TimerSetting& s) {
  if (!t.gate) {
    switch (s.function) {
      case A:
      case B:
      case E: tickTimer(t, 1); break;
      case C:
      case D:
      case F:
      case G:
      case H: tickTimer(t, 0); break;
      case I:
      case J:
        if (t.running) {
          tickTimer(t, !t.output);
          if (!t.running) {
            if (t.output || s.presetB == 0) {
              startA(t, s);
            } else {
              startB(t, s);
            }
          }
        }
        break;
      case K:
        if (t.running) {
          tickTimer(t, !t.output);
          if (!t.running && t.output) startB(t, s);
        }
        break;
      case L:
        if (t.running) {
          tickTimer(t, !t.output);
          if (!t.running && t.output && t.offDelayPending) {
            // The OFF delay began when START fell during the ON delay.
            startB(t, s);
            t.subTicks -= t.savedSubTicks;
            t.remaining = std::max(t.remaining - t.savedRemaining, int32_t{0});
          }
        }
        break;
      default: break;
    }
  }
  const bool changed = t.output != t.previousOutput;
  t.previousOutput = t.output;
  return changed;
}

bool counterPass(CounterState& c, const CounterSetting& s, bool powerOnScan) {
  const bool upCounter = s.direction == 0;
  const bool countsUp = c.directionIn ? !upCounter : upCounter;
  if (!powerOnScan && !c.previousCountIn && c.countIn) {
    c.counted = 1;
    if (countsUp) {
      if (c.value < kCounterMax) ++c.value;
    } else if (c.value > 0) {
      --c.value;
    }
  }
  if (upCounter) {
    if (c.resetIn) {
      c.value = 0;
      c.counted = 0;
    }
    c.output = c.value >= s.preset;
  } else {
    if (c.resetIn) {
      c.value = std::clamp(s.preset, 0, kCounterMax);
      c.counted = 0;
    }
    c.output = c.value == 0;
  }
  const bool changed = c.output != c.previousOutput;
  c.previousOutput = c.output;
  c.previousCountIn = c.countIn;
  return changed;
}

} // namespace ladder
