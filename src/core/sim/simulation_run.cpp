/*
 * Holds the simulation state of one model and drives it one tick at a time. Each tick goes either
 * to a running script or to the engine's tick plus the machine rules, and then to the trace. Panel
 * actions go through act(), which applies them, updates the trace, lets the hand hold a
 * machine-driven input and records the action. tick_ is the shared clock for the recorder, the
 * machine rules and running to a change. Starting a script cancels any run to a change.
 */
#include "core/sim/simulation_run.hpp"

#include <utility>

#include "core/sim/scan_engine.hpp"

namespace ladder {

SimulationRun::SimulationRun(const ProgramModel& model, Tracing tracing)
    : model_(model), traced_(tracing == Tracing::On) {
  ResetSimulation(state_, model_);
}

void SimulationRun::reset() { ResetSimulation(state_, model_); }

void SimulationRun::enter() {
  // Entering drops any script and run to a change, restarts the machine and tick_ at 0, and starts
  // the trace from the freshly entered state.
  script_.reset();
  changeRun_.reset();
  EnterSimulation(state_, model_);
  machine_.reset();
  tick_ = 0;
  if (traced_) trace_.start(state_);
}

void SimulationRun::leave() {
  script_.reset();
  changeRun_.reset();
  recorder_.stop();
  LeaveSimulation(state_);
}

bool SimulationRun::tick() {
  ++tick_;
  bool scanned = false;
  if (script_) {
    scanned = script_->step();  // the scan, the script's rules, its lines and expectations
  } else {
    scanned = SimulationTick(state_, model_);
    // A timer that runs out in the tick owes a scan as well as a rule's press.
    scanned = applyMachine(tick_) || scanned;
  }
  if (traced_) trace_.tick(state_);
  return scanned;
}

SimulationRun::Ticks SimulationRun::runTicks(int count) {
  Ticks ticks;
  // Stops early once a script is done. scanned is true if any of the ticks scanned.
  for (; ticks.ran < count && !scriptDone(); ++ticks.ran) ticks.scanned |= tick();
  return ticks;
}

bool SimulationRun::applyMachine(int64_t now) {
  if (machine_.empty()) return false;
  const std::vector<PanelEvent> actions = machine_.evaluate(state_, now);
  if (actions.empty()) return false;  // most ticks: nothing to do
  // Given a copy, so nothing the events do to the boxes reaches permanent_.
  std::array<bool, kInputCount> permanent = permanent_;
  for (const PanelEvent& e : actions) {
    applyPanelEvent(state_, model_, permanent, e);
    if (recorder_.recording()) record(recorder_.machineActed(now, e.number, e.action == PanelAction::Press));
  }
  return true;
}

bool SimulationRun::act(PanelAction action, ElementKind kind, int number, bool leftButton) {
  const bool input = kind == ElementKind::Input && number >= 1 && number <= kInputCount;
  // For anything but an input this refers to entry 0, and no path that uses it is reached.
  bool& permanent = permanent_[static_cast<std::size_t>(input ? number - 1 : 0)];
  switch (action) {
    case PanelAction::Press:
      if (!input) return false;
      PressInput(state_, model_, number, permanent, leftButton);
      if (!leftButton) return false;  // the other button presses nothing
      break;
    case PanelAction::Release:
      if (!input) return false;
      ReleaseInput(state_, model_, number, permanent);
      break;
    case PanelAction::Check:
    case PanelAction::Uncheck:
      if (!input) return false;
      permanent = action == PanelAction::Check;
      break;
    case PanelAction::Click:
      if (kind == ElementKind::Output) {
        ClickOutput(state_, model_, number);
      } else if (kind == ElementKind::AuxCoil) {
        ClickAuxCoil(state_, model_, number);
      } else {
        return false;
      }
      break;
    case PanelAction::Expect: return false;
  }
  // Check and Uncheck change no simulated state, so they leave the trace alone.
  if (action != PanelAction::Check && action != PanelAction::Uncheck && traced_) trace_.update(state_);
  // A driven input pressed by hand is held by the hand until its release.
  const bool held = input && machine_.drives(number) && (action == PanelAction::Press || action == PanelAction::Release);
  if (held) machine_.hold(number, action == PanelAction::Press);
  if (recorder_.recording()) record(recorder_.record(tick_, action, kind, number));
  // The result tells the caller the hand now holds (or has let go of) a machine-driven input.
  return held;
}

void SimulationRun::expect(int signal) {
  if (!recorder_.recording() || signal < 0 || signal >= kTraceSignalCount) return;
  TraceValues values{};
  // The expected value is the signal's value at this moment.
  sampleTrace(state_, values);
  record(recorder_.expect(tick_, signal, values[static_cast<std::size_t>(signal)]));
}

void SimulationRun::setMachineRules(std::vector<MachineRule> rules) { machine_ = MachineModel(std::move(rules)); }

void SimulationRun::startRecording() {
  recordingFilled_ = false;
  recorder_.start(tick_, model_, state_, permanent_, machine_.rules());
}

void SimulationRun::record(bool recorded) {
  // When the recorder refuses an action because it is full, recording stops and the flag is
  // raised, for takeRecordingFilled to report once.
  if (recorded || !recorder_.full()) return;
  recorder_.stop();
  recordingFilled_ = true;
}

bool SimulationRun::takeRecordingFilled() { return std::exchange(recordingFilled_, false); }

void SimulationRun::beginScript(std::vector<PanelEvent> events, std::vector<MachineRule> rules) {
  changeRun_.reset();
  scriptMachine_ = MachineModel(std::move(rules));
  script_ = std::make_unique<ScriptRunner>(model_, state_, std::move(events));
  script_->setMachine(&scriptMachine_);
  script_->begin();
  if (traced_) trace_.update(state_);
}

void SimulationRun::endScript() {
  if (!script_) return;
  // The panel boxes keep what the script left them as. finished_ keeps the runner after the script
  // ends.
  permanent_ = script_->permanent();
  finished_ = std::move(script_);
}

void SimulationRun::beginRunToChange() { changeRun_ = std::make_unique<RunToChange>(state_); }

RunToChangeStatus SimulationRun::advanceRunToChange(int64_t maxTicks) {
  // Without a run to a change, it reports Changed so the caller stops.
  if (!changeRun_) return RunToChangeStatus::Changed;
  // Each tick advances tick_ and the trace, as tick() does.
  return changeRun_->advance(state_, model_, maxTicks, [this] {
    ++tick_;
    if (traced_) trace_.tick(state_);
  });
}

void replayScript(SimulationRun& run, std::vector<PanelEvent> events, std::vector<MachineRule> rules) {
  // Enters simulation afresh and ticks until the script is done.
  run.enter();
  run.beginScript(std::move(events), std::move(rules));
  while (!run.scriptDone()) run.tick();
}

} // namespace ladder
