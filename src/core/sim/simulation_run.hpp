#pragma once
// SimulationRun: one simulation of a project, as the window and ladder-tool
// run it. It owns the engine's state, the timing trace, the machine rules,
// the permanent-operation boxes, a recording being made, a test script
// being replayed and a run to the next change, and keeps the order of a
// 100 ms tick in one place:
//
//   the scan (timers count, the diagram is evaluated when owed),
//   the machine's rules (presses and releases of the inputs they drive),
//   the script's lines of that tick (panel actions, then its expectations
//   compared with the state they leave),
//   the trace's sample of the tick.
//
// Hand actions (the panel's buttons and boxes) and expectations added by
// hand go through it too, so that a recording notes exactly what ran. It
// has no clock: the window's session decides when ticks are due and is the
// only one that changes a run; the tools and tests run it straight through.
//
// A replay from a fresh simulation (what replayScript() below does):
//   SimulationRun run(model);
//   run.enter();
//   run.beginScript(events, rules);
//   while (!run.scriptDone()) run.tick();
//   run.state(), run.trace(), run.script()->results()

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/machine_rules.hpp"
#include "core/sim/run_to_change.hpp"
#include "core/sim/script_recorder.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/sim/test_script.hpp"
#include "core/sim/trace_recorder.hpp"

namespace ladder {

class SimulationRun {
 public:
  // Untraced runs (ladder-tool) record no trace; the window's run does.
  enum class Tracing { On, Off };
  explicit SimulationRun(const ProgramModel& model, Tracing tracing = Tracing::On);
  SimulationRun(const SimulationRun&) = delete;
  SimulationRun& operator=(const SimulationRun&) = delete;

  const ProgramModel& model() const { return model_; }
  const SimulationState& state() const { return state_; }
  const TraceRecorder& trace() const { return trace_; }
  // The tick that ran last (0 right after enter()).
  int64_t tick() const { return tick_; }
  // The rules given by hand (the window's machine-rules window).
  const MachineModel& machine() const { return machine_; }
  // The rules that drive the inputs now: a replayed script's, else the
  // rules given by hand.
  const MachineModel& drivingMachine() const { return script_ ? scriptMachine_ : machine_; }
  // The permanent-operation boxes: a replayed script's, else the panel's.
  const std::array<bool, kInputCount>& permanent() const { return script_ ? script_->permanent() : permanent_; }
  const ScriptRecorder& recorder() const { return recorder_; }
  // The script being replayed, or null.
  const ScriptRunner* script() const { return script_.get(); }
  bool replaying() const { return script_ != nullptr; }
  // The replayed script's last line has run: no tick is due any more.
  bool scriptDone() const { return script_ && script_->done(); }
  // The run to the next change under way or last finished, or null.
  const RunToChange* changeRun() const { return changeRun_.get(); }
  bool runningToChange() const { return changeRun_ && changeRun_->status() == RunToChangeStatus::Running; }

  // Editing: the state as the project stands, nothing running.
  void reset();
  // Enters simulation: the engine's start, the machine's rules from their
  // start, the trace from tick 0; a replay or a run to the next change ends.
  void enter();
  // Without a script, the rules act before the first tick as after every
  // other: true when they did.
  bool startMachine() { return applyMachine(0); }
  // Back to editing; a recording and a replay end.
  void leave();

  // One 100 ms tick in the order above. True when the diagram was scanned
  // (a timer that ran out, a panel action), so lamps may have changed.
  bool tick();
  // At most `count` ticks, fewer when a replayed script ends; how many ran
  // and whether any scanned.
  struct Ticks {
    int ran = 0;
    bool scanned = false;
  };
  Ticks runTicks(int count);

  // A panel action by hand: Press, Release (leftButton false: a press of the
  // other mouse button, which only releases), Check, Uncheck an input,
  // Click an output or auxiliary coil. A driven input pressed by hand is
  // held by the hand until its release. True when the machine's holds
  // changed.
  bool act(PanelAction action, ElementKind kind, int number, bool leftButton = true);
  // Notes an expectation of a traced signal's value as it is now.
  void expect(int signal);

  // The rules given by hand; they take effect at once.
  void setMachineRules(std::vector<MachineRule> rules);

  // Recording: from now (a running simulation) or from the simulation's
  // start (see enter()). A recording that fills up stops; recordingFilled()
  // says so once.
  void startRecording();
  void stopRecording() { recorder_.stop(); }
  void clearRecording() { recorder_.clear(); }
  void markRecordingSaved() { recorder_.markSaved(); }
  bool takeRecordingFilled();

  // Replays a script from the simulation just entered, with the script's
  // machine rules (none: no rules): the lines of time 0 apply now.
  void beginScript(std::vector<PanelEvent> events, std::vector<MachineRule> rules);
  // Ends the replay: its results stay readable as finishedScript() until
  // the next replay; the boxes stay as the script left them.
  void endScript();
  const ScriptRunner* finishedScript() const { return finished_.get(); }

  // Runs to the next change of an output, coil, timer or counter, at most
  // `maxTicks` at a time; each tick goes into the trace.
  void beginRunToChange();
  RunToChangeStatus advanceRunToChange(int64_t maxTicks);
  void stopRunToChange() { changeRun_.reset(); }

  // Tests and benchmarks that set the engine's state up by hand (a scan of
  // a diagram the syntax check refuses, a scan owed at every tick); nothing
  // in the windows or the tools does.
  SimulationState& stateForTests() { return state_; }

 private:
  bool applyMachine(int64_t now);
  void record(bool recorded);
  void traceTick();

  const ProgramModel& model_;
  const bool traced_;
  SimulationState state_;
  TraceRecorder trace_;
  int64_t tick_ = 0;
  MachineModel machine_;
  std::array<bool, kInputCount> permanent_{};
  ScriptRecorder recorder_;
  bool recordingFilled_ = false;
  std::unique_ptr<ScriptRunner> script_;
  std::unique_ptr<ScriptRunner> finished_;
  MachineModel scriptMachine_;
  std::unique_ptr<RunToChange> changeRun_;
};

// Replays `events` with the machine's `rules` from a fresh simulation in
// `run` to the tick of the script's last line; the run stays there, with
// its state, its trace (when traced) and the script's results.
void replayScript(SimulationRun& run, std::vector<PanelEvent> events, std::vector<MachineRule> rules);

} // namespace ladder
