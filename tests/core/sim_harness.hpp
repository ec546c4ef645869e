#pragma once
// Drives a simulation as the panel and the tick would: enter simulation,
// tick, press and release inputs, and record a signal after every tick.

#include <functional>
#include <string>
#include <vector>

#include "core/sim/scan_engine.hpp"
#include "diagram_builder.hpp"

namespace ladder::testing_diagram {

struct InputEvent {
  int tick;
  int input;
  bool on;
};

class SimHarness {
 public:
  explicit SimHarness(const ProgramModel& model) : model_(model) { EnterSimulation(state_, model_); }

  void set(int input, bool on) {
    if (on) {
      PressInput(state_, model_, input, false);
    } else {
      ReleaseInput(state_, model_, input, false);
    }
  }

  // Tick 0 is the state right after entering (and its events); every later
  // tick is the 100 ms tick followed by that tick's events. Returns the
  // probe after each tick as '0'/'1'.
  std::string run(int ticks, const std::vector<InputEvent>& events, const std::function<bool()>& probe) {
    std::string trace;
    for (int tick = 0; tick <= ticks; ++tick) {
      if (tick > 0) SimulationTick(state_, model_);
      for (const auto& e : events) {
        if (e.tick == tick) set(e.input, e.on);
      }
      trace += probe() ? '1' : '0';
    }
    return trace;
  }

  // Runs until the probe reads true; returns the tick, or -1 after limit ticks.
  int ticksUntil(int limit, const std::function<bool()>& probe) {
    for (int tick = 1; tick <= limit; ++tick) {
      SimulationTick(state_, model_);
      if (probe()) return tick;
    }
    return -1;
  }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) SimulationTick(state_, model_);
  }

  SimulationState& state() { return state_; }

 private:
  const ProgramModel& model_;
  SimulationState state_;
};

} // namespace ladder::testing_diagram
