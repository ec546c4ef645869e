#pragma once
// SimulationSession: the simulation of the open project in the window. It
// owns the one run (core/sim/simulation_run.hpp: the engine's state, the
// trace, the machine rules, a recording, a replayed script, a run to the
// next change) and is the only one that changes it; it keeps the clock and
// its tick timer (Timer1), the mode (editing, running, paused, replaying)
// and the signals that the panel, the trace view, the grid, the menus, the
// top row and the test bench follow. It starts simulation after the syntax
// check, stops it, pauses, steps, sets the speed and runs the due ticks;
// the parts ask it for the rest (a panel action, an expectation, a
// recording, a replay, a run to the next change).

#include <QObject>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/check/syntax_check.hpp"
#include "core/check/warnings_check.hpp"
#include "core/sim/simulation_clock.hpp"
#include "core/sim/simulation_run.hpp"

class QTimer;

namespace ladder {

class QtDocument;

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
  const SimulationRun& run() const { return run_; }
  const SimulationState& simulation() const { return run_.state(); }
  const TraceRecorder& trace() const { return run_.trace(); }
  // The machine rules given in the window.
  const MachineModel& machine() const { return run_.machine(); }
  QTimer* timer() const { return timer_; }
  // Ticks run since start-up (for benchmarks).
  int64_t ticksRun() const { return ticksRun_; }
  bool paused() const { return paused_; }
  // 1, 10 or 100 times real time, or 0 for as fast as the machine goes.
  int speed() const { return clock_.speed(); }

  // The machine rules that drive inputs in simulation; new rules take effect
  // at once.
  void setMachineRules(std::vector<MachineRule> rules);

  // Starts simulation: the syntax check first (false, with `refused`
  // emitted, when it fails), then the warnings check, the run's start, the
  // machine's first look and the clock. The project is locked against
  // edits meanwhile.
  bool start();
  // Back to editing.
  void stop();
  void setPaused(bool paused);
  void setSpeed(int speed);
  // One tick by hand while paused (Step).
  void step();
  // The ticks that are due (Timer1's timeout).
  void runDueTicks();

  // A panel action by hand (see SimulationRun::act).
  void act(PanelAction action, ElementKind kind, int number, bool leftButton);
  // An expectation added by hand to the recording.
  void expect(int signal);
  // Record on or off; switched on outside simulation, the recording starts
  // with the next simulation.
  void setRecording(bool on);
  void markRecordingSaved();
  // Replays a script from a fresh simulation with these machine rules; the
  // syntax check may refuse.
  void replay(std::vector<PanelEvent> events, std::vector<MachineRule> rules);
  // Runs to the next change; a second call while it runs stops it.
  void runToNextChange();

  // Tests and benchmarks that set the engine's state up by hand; nothing in
  // the windows does.
  SimulationState& stateForTests() { return run_.stateForTests(); }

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
  // A panel action by hand scanned the diagram.
  void actedByHand();
  void refused(const ladder::SyntaxError& error);
  void warningsChecked(const std::vector<ladder::Warning>& warnings);
  void pausedChanged(bool paused);
  void speedChanged(int speed);
  // The recording took or stopped taking actions.
  void recordingChanged();
  // The recording is full and has stopped.
  void recordingFull();
  // A replay began (its lines of time 0 applied), advanced by a batch of
  // ticks, or ended (its results are the run's finished script's).
  void replayStarted();
  void replayAdvanced();
  void replayFinished();
  // A run to the next change began, was stopped or ended; ended: it stopped
  // at a change or at its limit (the run's changeRun() says which).
  void changeRunChanged();
  void changeRunEnded();

 private:
  void projectReplaced();
  void ticksDone();
  void finishReplay(bool pause);
  void changeStep();

  QtDocument& document_;
  SimulationRun run_;
  SimulationClock clock_;
  QTimer* timer_ = nullptr;
  QTimer* changeTimer_ = nullptr;
  int64_t ticksRun_ = 0;
  bool active_ = false;
  bool paused_ = false;
  bool recordFromStart_ = false;  // Record is on: a recording starts with the simulation
  bool replayStarting_ = false;   // the simulation restarts for a replay
};

} // namespace ladder
