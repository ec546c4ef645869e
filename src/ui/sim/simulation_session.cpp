#include "ui/sim/simulation_session.hpp"

#include <QElapsedTimer>
#include <QTimer>

#include "core/sim/scan_engine.hpp"
#include "ui/common/qt_document.hpp"
#include "ui/sim/test_bench.hpp"

namespace ladder {

SimulationSession::SimulationSession(QtDocument& document, QObject* parent) : QObject(parent), document_(document) {
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &SimulationSession::runDueTicks);
  connect(&document_, &QtDocument::changed, this, [this](const DocumentChange& change) {
    if (change.part == DocumentChange::Part::Replaced) projectReplaced();
  });
  ResetSimulation(simulation_, document_.model());
}

SimulationSession::~SimulationSession() = default;

SimulationSession::State SimulationSession::state() const {
  if (!active_) return State::Editing;
  if (bench_ && bench_->replaying()) return State::Replaying;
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
  EnterSimulation(simulation_, model);
  machine_.reset();
  document_.setLocked(true);
  active_ = true;
  clock_.reset();
  trace_.start(simulation_);
  if (!paused_) timer_->start();
  emit stateChanged(state());
  return true;
}

void SimulationSession::setMachineRules(std::vector<MachineRule> rules) {
  machine_ = MachineModel(std::move(rules));
  emit machineChanged();
}

void SimulationSession::stop() {
  if (!active_) return;
  timer_->stop();
  active_ = false;
  LeaveSimulation(simulation_);
  document_.setLocked(false);
  emit stateChanged(state());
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
  if (!active_ || !bench_ || bench_->replayDone() || bench_->runningToChange()) return;
  bench_->tick();
  trace_.tick(simulation_);
  ++ticksRun_;
  emit ticked(true);
  bench_->ticksDone();
}

void SimulationSession::runDueTicks() {
  // At x1 one tick per 100 ms; faster speeds run every tick that is due and
  // refresh the window once for all of them.
  const int ticks = clock_.ticksDue();
  bool scanned = false;
  QElapsedTimer batch;
  batch.start();
  int ran = 0;
  for (; ran < ticks && !(bench_ && bench_->replayDone()); ++ran) {
    // A timer that runs out in the tick owes a scan as well as a panel action.
    scanned |= bench_ ? bench_->tick() : SimulationTick(simulation_, document_.model());
    trace_.tick(simulation_);
  }
  ticksRun_ += ran;
  // A script replayed at the fastest speed takes the next batch at once: the
  // window still paints and takes clicks between batches.
  timer_->setInterval(bench_ && bench_->replaying() && clock_.speed() == 0 ? 0 : clock_.timerIntervalMs());
  clock_.reportBatchMs(batch.elapsed());
  emit ticked(scanned);
  if (bench_) bench_->ticksDone();
}

void SimulationSession::projectReplaced() {
  stop();
  ResetSimulation(simulation_, document_.model());
}

} // namespace ladder
