#pragma once
// SimulationSession: the simulation of the open project. It owns the
// engine's state (and is the only one to set SimulationRunning), the clock
// and its tick timer (Timer1), and the timing trace; it starts simulation
// after the syntax check, stops it, pauses, steps, sets the speed and runs
// the due ticks. The ticks come from the test bench when one is attached (a
// replayed script drives the panel), else from the engine. The panel, the
// trace view, the grid, the menus and the top row listen to its signals.

#include <QObject>

#include "core/sim/machine_rules.hpp"
#include <cstdint>
#include <optional>
#include <vector>

#include "core/check/syntax_check.hpp"
#include "core/check/warnings_check.hpp"
#include "core/sim/simulation_clock.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/sim/trace_recorder.hpp"

class QTimer;

namespace ladder {

class QtDocument;
class TestBench;

class SimulationSession final : public QObject {
  Q_OBJECT

 public:
  enum class State { Editing, Running, Paused, Replaying };

  explicit SimulationSession(QtDocument& document, QObject* parent = nullptr);
  ~SimulationSession() override;

  State state() const;
  // The project simulated.
  const QtDocument& document() const { return document_; }
  // Simulation mode, running or paused.
  bool active() const { return active_; }
  const SimulationState& simulation() const { return simulation_; }
  // The panel's actions go into the engine's state.
  SimulationState& simulation() { return simulation_; }
  const TraceRecorder& trace() const { return trace_; }
  TraceRecorder& trace() { return trace_; }
  QTimer* timer() const { return timer_; }
  // Ticks run since start-up (for benchmarks).
  int64_t ticksRun() const { return ticksRun_; }
  bool paused() const { return paused_; }
  // 1, 10 or 100 times real time, or 0 for as fast as the machine goes.
  int speed() const { return clock_.speed(); }

  // The machine rules that drive inputs in simulation; new rules take effect
  // at once.
  const MachineModel& machine() const { return machine_; }
  MachineModel& machine() { return machine_; }
  void setMachineRules(std::vector<MachineRule> rules);

  // The test bench gives the ticks while it replays a script.
  void attach(TestBench* bench) { bench_ = bench; }

  // Starts simulation: the syntax check first (false, with `refused`
  // emitted, when it fails), then the warnings check, the engine's start,
  // the trace and the clock. The project is locked against edits meanwhile.
  bool start();
  // Back to editing.
  void stop();
  void setPaused(bool paused);
  void setSpeed(int speed);
  // One tick by hand while paused (Step).
  void step();
  // The ticks that are due (Timer1's timeout).
  void runDueTicks();
  // Ticks ran outside the timer (a script began, a run to the next change):
  // what shows the state follows.
  void ticksRan() { emit ticked(true); }

 signals:
  // Start was asked for: edits still open are to be stored now, before the
  // project is checked and locked.
  void aboutToStart();
  // The rules changed, or an input was held or let go by hand.
  void machineChanged();
  void stateChanged(ladder::SimulationSession::State state);
  // After every batch of ticks; scanned: the diagram was evaluated, so the
  // grid and the panel's lamps may have changed, not only running times.
  void ticked(bool scanned);
  void refused(const ladder::SyntaxError& error);
  void warningsChecked(const std::vector<ladder::Warning>& warnings);
  void pausedChanged(bool paused);
  void speedChanged(int speed);

 private:
  void projectReplaced();

  QtDocument& document_;
  MachineModel machine_;
  SimulationState simulation_;
  TraceRecorder trace_;
  SimulationClock clock_;
  QTimer* timer_ = nullptr;
  TestBench* bench_ = nullptr;
  int64_t ticksRun_ = 0;
  bool active_ = false;
  bool paused_ = false;
};

} // namespace ladder
