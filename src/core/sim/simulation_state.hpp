#pragma once
// The simulated relay: the state of its inputs, outputs, auxiliary coils,
// timers and counters, and the power found in the diagram by the last scan.
// Owned by the main window beside the program model; the simulation never
// writes the model. Fixed arrays only: a scan allocates nothing.

#include <array>
#include <cstdint>

#include "core/model/program_model.hpp"

namespace ladder {

inline constexpr int32_t kMaxPendingScans = 100;
inline constexpr int kMaxPassesPerScan = 12;

// An output or auxiliary coil.
struct RelayState {
  uint8_t state = 0;  // what its contacts read
  uint8_t previousState = 0;
  uint8_t setPower = 0;    // level, toggle, SET latch and SET pulse coils of this pass
  uint8_t resetPower = 0;  // RESET latch and RESET pulse coils of this pass
  uint8_t previousSetPower = 0;
  uint8_t previousResetPower = 0;
  std::array<uint8_t, kCoilTypeCount> hasCoilType{};  // coil types driving it in this pass
};

struct TimerState {
  int32_t remaining = 0;     // counts left in the current phase
  int32_t subTicks = 0;      // ticks left before remaining next decreases
  int32_t ticksPerStep = 1;  // reload of subTicks
  int32_t step = 1;          // counts removed per step
  int32_t savedSubTicks = 0;   // mode L
  int32_t savedRemaining = 0;  // mode L
  uint8_t offDelayPending = 0;  // mode L
  uint8_t start = 0;
  uint8_t previousStart = 0;
  uint8_t startRise = 0;
  uint8_t startFall = 0;
  uint8_t reset = 0;
  uint8_t previousReset = 0;
  uint8_t gate = 0;
  uint8_t output = 0;  // what its contacts read
  uint8_t previousOutput = 0;
  uint8_t running = 0;
};

struct CounterState {
  int32_t value = 0;
  uint8_t countIn = 0;
  uint8_t previousCountIn = 0;
  uint8_t directionIn = 0;
  uint8_t resetIn = 0;
  uint8_t output = 0;  // what its contacts read
  uint8_t previousOutput = 0;
  uint8_t counted = 0;  // counted an edge since the last reset
};

struct SimulationState {
  std::array<uint8_t, kInputCount> inputStates{};
  std::array<RelayState, kOutputCount> outputStates{};
  std::array<RelayState, kAuxCoilCount> auxStates{};
  std::array<TimerState, kTimerCount> timerStates{};
  std::array<CounterState, kCounterCount> counterStates{};

  // powerGrid[c][l - 1]: power at the right-hand node of contact position c
  // on line l; column 0 is the left rail, column 5 what reaches the coil.
  std::array<std::array<uint8_t, kLineCount>, kContactColumnCount + 1> powerGrid{};
  // contactStateGrid[c - 1][l - 1]: the operand's state at its last
  // evaluation, before a normally-closed inversion (for display).
  std::array<std::array<uint8_t, kLineCount>, kContactColumnCount> contactStateGrid{};

  int32_t pendingScans = 0;  // scans the tick still owes, 0..100
  uint8_t powerOnScan = 0;   // no edge is recognised while 1
  int32_t simulationRunning = 0;

  int lastScanPasses = 0;  // passes the last scan took (for tests and benchmarks)

  // 1-based views for the panel and the grid; nullptr outside the range.
  const RelayState* output(int number) const;
  const RelayState* aux(int number) const;
  const TimerState* timer(int number) const;
  const CounterState* counter(int number) const;
  uint8_t input(int number) const;
  uint8_t power(int column, int line) const;          // column 0..5
  uint8_t contactState(int column, int line) const;   // column 1..5
};

} // namespace ladder
