#include "ui/sim/simulation_session.hpp"

#include <QElapsedTimer>
#include <QTimer>

#include "ui/common/qt_document.hpp"

namespace ladder {
namespace {

// A run to the next change gives the window back this often.
constexpr qint64 kChangeBatchMs = 30;
constexpr int64_t kChangeChunkTicks = 2048;

} // namespace

SimulationSession::SimulationSession(QtDocument& document, QObject* parent)
    : QObject(parent), document_(document), run_(document.model()) {
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &SimulationSession::runDueTicks);
  changeTimer_ = new QTimer(this);
  changeTimer_->setInterval(0);
  connect(changeTimer_, &QTimer::timeout, this, &SimulationSession::changeStep);
  connect(&document_, &QtDocument::changed, this, [this](const DocumentChange& change) {
    if (change.part == DocumentChange::Part::Replaced) projectReplaced();
  });
}

SimulationSession::~SimulationSession() = default;

SimulationSession::State SimulationSession::state() const {
  if (!active_) return State::Editing;
  if (run_.replaying()) return State::Replaying;
  return paused_ ? State::Paused : State::Running;
}

bool SimulationSession::start() {
  if (active_) return true;
  emit aboutToStart();
  const ProgramModel& model = document_.model();
  if (const std::optional<SyntaxError> error = CheckSyntax(model)) {
    emit refused(*error);
    return false;
  }
  emit warningsChecked(CheckWarnings(model));
  run_.enter();
  if (recordFromStart_ && !replayStarting_) run_.startRecording();
  document_.setLocked(true);
  active_ = true;
  clock_.reset();
  if (!paused_) timer_->start();
  emit stateChanged(state());
  // The rules act before the first tick as after every other.
  if (!replayStarting_ && run_.startMachine()) emit ticked(true);
  emit recordingChanged();
  return true;
}

void SimulationSession::setMachineRules(std::vector<MachineRule> rules) {
  run_.setMachineRules(std::move(rules));
  emit machineChanged();
}

void SimulationSession::stop() {
  if (!active_) return;
  timer_->stop();
  changeTimer_->stop();
  if (run_.replaying()) finishReplay(false);
  active_ = false;
  // A recording ends with its simulation; the next one asks before replacing it.
  recordFromStart_ = false;
  run_.leave();
  document_.setLocked(false);
  emit stateChanged(state());
  emit changeRunChanged();
  emit recordingChanged();
}

void SimulationSession::setPaused(bool paused) {
  clock_.reset();
  const bool changed = paused != paused_;
  paused_ = paused;
  if (active_) {
    if (paused) {
      timer_->stop();
    } else {
      timer_->start();
    }
  }
  if (!changed) return;
  emit pausedChanged(paused);
  if (active_) emit stateChanged(state());
}

void SimulationSession::setSpeed(int speed) {
  if (speed == clock_.speed()) return;
  clock_ = SimulationClock(speed);
  timer_->setInterval(clock_.timerIntervalMs());
  emit speedChanged(speed);
}

void SimulationSession::step() {
  if (!active_ || run_.scriptDone() || run_.runningToChange()) return;
  run_.tick();
  ++ticksRun_;
  emit ticked(true);
  ticksDone();
}

void SimulationSession::runDueTicks() {
  // At x1 one tick per 100 ms; faster speeds run every tick that is due and
  // refresh the window once for all of them.
  QElapsedTimer batch;
  batch.start();
  const SimulationRun::Ticks ticks = run_.runTicks(clock_.ticksDue());
  ticksRun_ += ticks.ran;
  clock_.reportBatchMs(batch.elapsed());
  emit ticked(ticks.scanned);
  ticksDone();
}

// After a batch of ticks: a full recording, the replay's progress and end.
void SimulationSession::ticksDone() {
  if (run_.takeRecordingFilled()) emit recordingFull();
  if (!run_.replaying()) return;
  emit replayAdvanced();
  if (run_.scriptDone()) finishReplay(true);
}

void SimulationSession::act(PanelAction action, ElementKind kind, int number, bool leftButton) {
  if (run_.act(action, kind, number, leftButton)) emit machineChanged();
  if (run_.takeRecordingFilled()) emit recordingFull();
  emit recordingChanged();
  if (action != PanelAction::Check && action != PanelAction::Uncheck) emit actedByHand();
}

void SimulationSession::expect(int signal) {
  run_.expect(signal);
  if (run_.takeRecordingFilled()) emit recordingFull();
  emit recordingChanged();
}

void SimulationSession::setRecording(bool on) {
  recordFromStart_ = on && !active_;
  if (!on) {
    run_.stopRecording();
  } else if (active_) {
    run_.startRecording();
  } else {
    run_.clearRecording();  // starts with the simulation
  }
  emit recordingChanged();
}

void SimulationSession::markRecordingSaved() {
  run_.markRecordingSaved();
  emit recordingChanged();
}

void SimulationSession::replay(std::vector<PanelEvent> events, std::vector<MachineRule> rules) {
  recordFromStart_ = false;
  run_.stopRecording();
  changeTimer_->stop();
  run_.stopRunToChange();
  // Simulation starts afresh; the syntax check may refuse, with its box.
  stop();
  replayStarting_ = true;
  const bool started = start();
  replayStarting_ = false;
  if (!started) return;
  run_.beginScript(std::move(events), std::move(rules));
  emit machineChanged();
  emit replayStarted();
  setSpeed(0);
  emit ticked(true);
  if (run_.scriptDone()) {
    finishReplay(true);
  } else {
    setPaused(false);
  }
}

// The end of a replay: paused where the script ends (not when the user left
// simulation, so that the next one starts running).
void SimulationSession::finishReplay(bool pause) {
  if (pause) setPaused(true);
  run_.endScript();
  emit replayFinished();
}

void SimulationSession::runToNextChange() {
  if (run_.runningToChange()) {  // a second click stops it
    changeTimer_->stop();
    run_.stopRunToChange();
    emit changeRunChanged();
    return;
  }
  if (!active_ || run_.replaying()) {
    emit changeRunChanged();
    return;
  }
  setPaused(true);
  run_.beginRunToChange();
  changeTimer_->start();
  emit changeRunChanged();
}

void SimulationSession::changeStep() {
  if (!run_.runningToChange()) return;
  QElapsedTimer batch;
  batch.start();
  RunToChangeStatus status = RunToChangeStatus::Running;
  do {
    status = run_.advanceRunToChange(kChangeChunkTicks);
  } while (status == RunToChangeStatus::Running && batch.elapsed() < kChangeBatchMs);
  emit ticked(true);
  if (status == RunToChangeStatus::Running) return;
  changeTimer_->stop();
  emit changeRunEnded();
  emit changeRunChanged();
}

void SimulationSession::projectReplaced() {
  stop();
  run_.reset();
}

} // namespace ladder
