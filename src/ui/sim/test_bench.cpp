#include "ui/sim/test_bench.hpp"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <sstream>

#include "core/model/file_system.hpp"
#include "core/model/project_file.hpp"
#include "core/sim/machine_rules.hpp"
#include "core/sim/scan_engine.hpp"
#include "core/sim/trace_format.hpp"
#include "core/text/ui_texts.hpp"
#include "ladder_version.hpp"
#include "convert/qt_text.hpp"
#include "ui/common/top_row.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "ui/sim/simulation_session.hpp"
#include "ui/sim/test_results.hpp"
#include "ui/sim/trace_view.hpp"

namespace ladder {
namespace {

// A run to the next change gives the window back this often.
constexpr qint64 kChangeBatchMs = 30;
constexpr int64_t kChangeChunkTicks = 2048;

// Checks or unchecks without reporting it as the user's toggle.
void setQuietly(QAction* action, QToolButton* button, bool checked) {
  const QSignalBlocker quietAction(action);
  const QSignalBlocker quietButton(button);
  action->setChecked(checked);
  button->setChecked(checked);
}

} // namespace

TestBench::TestBench(const ProgramModel& model, SimulationSession& session, SimulationPanel& panel,
                     TraceView& traceView, Dialogs& dialogs, QMainWindow* window, TopRow& topRow)
    : QObject(window),
      model_(model),
      session_(session),
      simulation_(session.simulation()),
      trace_(session.trace()),
      panel_(panel),
      traceView_(traceView),
      dialogs_(dialogs),
      window_(window),
      recordButton_(new QToolButton),
      nextChangeButton_(new QToolButton),
      changeLabel_(new QLabel) {
  buildControls(topRow);
  connect(&panel_, &SimulationPanel::acted, this, &TestBench::acted);
  connect(&panel_, &SimulationPanel::expectRequested, this, &TestBench::expect);
  connect(&traceView_, &TraceView::expectRequested, this, &TestBench::expect);

  // The list beside the diagram, where it has the window's height.
  results_ = new TestResultsView(window);
  window->addDockWidget(Qt::RightDockWidgetArea, results_);
  results_->hide();
  connect(results_, &TestResultsView::tickChosen, this, [this](int64_t tick) {
    traceView_.show();
    traceView_.showTick(tick);
  });

  changeTimer_ = new QTimer(this);
  changeTimer_->setInterval(0);
  connect(changeTimer_, &QTimer::timeout, this, &TestBench::changeStep);
  connect(&session_, &SimulationSession::stateChanged, this, [this](SimulationSession::State state) {
    const bool active = state != SimulationSession::State::Editing;
    if (active == inSimulation_) return;
    inSimulation_ = active;
    if (active) {
      simulationEntered();
    } else {
      simulationLeft();
    }
  });
  updateEnabled();
}

TestBench::~TestBench() = default;

// Next change, Record and the label in the top row; the Simulation menu.
void TestBench::buildControls(TopRow& topRow) {
  nextChangeButton_->setCheckable(true);  // down while it runs; a second click stops it
  topRow.place(TopRowSlot::NextChange, nextChangeButton_, "NextChangeButton", 90);
  recordButton_->setCheckable(true);
  topRow.place(TopRowSlot::Record, recordButton_, "RecordButton", 60);
  topRow.place(TopRowSlot::NextChangeLabel, changeLabel_, "NextChangeLabel", 0);
  for (QWidget* w : std::initializer_list<QWidget*>{nextChangeButton_, recordButton_, changeLabel_}) w->hide();
  menu_ = new QMenu(window_);
  menu_->setObjectName("SimulationMenu");
  menu_->menuAction()->setObjectName("SimulationMenu");
  recordAction_ = menu_->addAction(QString());
  recordAction_->setObjectName("RecordMenuItem");
  recordAction_->setCheckable(true);
  saveRecordingAction_ = menu_->addAction(QString());
  saveRecordingAction_->setObjectName("SaveRecordingMenuItem");
  menu_->addSeparator();
  runScriptAction_ = menu_->addAction(QString());
  runScriptAction_->setObjectName("RunTestScriptMenuItem");
  nextChangeAction_ = menu_->addAction(QString());
  nextChangeAction_->setObjectName("NextChangeMenuItem");

  connect(recordAction_, &QAction::toggled, this, &TestBench::recordToggled);
  connect(recordButton_, &QToolButton::toggled, recordAction_, &QAction::setChecked);
  connect(recordAction_, &QAction::toggled, recordButton_, &QToolButton::setChecked);
  connect(saveRecordingAction_, &QAction::triggered, this, [this] {
    const QString path = dialogs_.saveScriptFile(window_);
    if (!path.isEmpty()) saveRecording(path);
  });
  connect(runScriptAction_, &QAction::triggered, this, [this] {
    const QString path = dialogs_.openScriptFile(window_);
    if (!path.isEmpty()) runTestScript(path);
  });
  connect(nextChangeAction_, &QAction::triggered, this, &TestBench::runToNextChange);
  connect(nextChangeButton_, &QToolButton::clicked, this, &TestBench::runToNextChange);
}


bool TestBench::confirmQuit() {
  return recorder_.empty() || recorder_.saved() ||
         say(qs(ui_text::kQuitWithUnsavedRecording, language()), MessageIcon::Warning, MessageButtons::YesNo) ==
             MessageAnswer::Yes;
}

MessageAnswer TestBench::say(const QString& text, MessageIcon icon, MessageButtons buttons) {
  return dialogs_.message(window_, text, icon, buttons);
}

void TestBench::updateEnabled() {
  const bool running = session_.active();
  recordAction_->setEnabled(!replay_);
  recordButton_->setEnabled(!replay_);
  saveRecordingAction_->setEnabled(!recorder_.empty());
  runScriptAction_->setEnabled(!toChange_);
  nextChangeAction_->setEnabled(running && !replay_);
  nextChangeButton_->setEnabled(running && !replay_);
  nextChangeButton_->setChecked(toChange_ != nullptr);
  panel_.setExpectationsOffered(recorder_.recording());
  traceView_.setExpectationsOffered(recorder_.recording());
}

void TestBench::recordToggled(bool on) {
  if (on && !recorder_.saved() && !recorder_.empty() &&
      say(qs(ui_text::kDiscardRecording, language()), MessageIcon::Warning, MessageButtons::YesNo) !=
          MessageAnswer::Yes) {
    setQuietly(recordAction_, recordButton_, false);
    return;
  }
  if (!on) {
    recorder_.stop();
  } else if (session_.active()) {
    recorder_.start(trace_.lastTick(), model_, simulation_, panel_.permanentStates(), session_.machine().rules());
  } else {
    recorder_.clear();  // starts with the simulation
  }
  updateEnabled();
}

void TestBench::simulationEntered() {
  if (recordAction_->isChecked() && !replay_) {
    recorder_.start(0, model_, simulation_, panel_.permanentStates(), session_.machine().rules());
  }
  // The rules act before the first tick as after every other.
  if (!replay_ && !replayStarting_ && applyMachine(0)) session_.ticksRan();
  showMachine();
  changeLabel_->clear();
  changeLabel_->show();
  recordButton_->show();
  nextChangeButton_->show();
  updateEnabled();
}

void TestBench::simulationLeft() {
  changeTimer_->stop();
  toChange_.reset();
  if (replay_) finishReplay(false);
  // A recording ends with its simulation; the next one asks before replacing it.
  recorder_.stop();
  setQuietly(recordAction_, recordButton_, false);
  changeLabel_->hide();
  recordButton_->hide();
  nextChangeButton_->hide();
  updateEnabled();
}

// A full recording stops, and says so once; what it holds can be saved.
void TestBench::recordingFull() {
  recorder_.stop();
  setQuietly(recordAction_, recordButton_, false);
  say(qs(fillIn(ui_text::kRecordingFull.in(language()), {std::to_string(recorder_.size())})), MessageIcon::Warning,
      MessageButtons::Ok);
}

void TestBench::acted(PanelAction action, ElementKind kind, int number) {
  // A driven input pressed by hand is held by the hand until its release.
  if (kind == ElementKind::Input && session_.machine().drives(number) &&
      (action == PanelAction::Press || action == PanelAction::Release)) {
    session_.machine().hold(number, action == PanelAction::Press);
    showMachine();
  }
  if (!recorder_.recording()) return;
  if (!recorder_.record(trace_.lastTick(), action, kind, number) && recorder_.full()) recordingFull();
  updateEnabled();
}

void TestBench::expect(int signal) {
  if (!recorder_.recording() || signal < 0 || signal >= kTraceSignalCount) return;
  TraceValues values{};
  sampleTrace(simulation_, values);
  if (!recorder_.expect(trace_.lastTick(), signal, values[static_cast<std::size_t>(signal)]) && recorder_.full()) {
    recordingFull();
  }
  updateEnabled();
}

bool TestBench::tick() {
  if (replay_) return replay_->step();
  const bool scanned = SimulationTick(simulation_, model_);
  return applyMachine(trace_.lastTick() + 1) || scanned;
}

bool TestBench::applyMachine(int64_t now) {
  MachineModel& machine = session_.machine();
  if (machine.empty()) return false;
  const std::vector<PanelEvent> actions = machine.evaluate(simulation_, now);
  if (actions.empty()) return false;  // most ticks: nothing to do
  std::array<bool, kInputCount> permanent = panel_.permanentStates();
  for (const PanelEvent& e : actions) {
    applyPanelEvent(simulation_, model_, permanent, e);
    const bool on = e.action == PanelAction::Press;
    if (recorder_.recording() && !recorder_.machineActed(now, e.number, on) && recorder_.full()) recordingFull();
  }
  return true;
}

void TestBench::showMachine() {
  const MachineModel& machine = replay_ ? replayMachine_ : session_.machine();
  std::array<int, kInputCount> marks{};
  for (int n = 1; n <= kInputCount; ++n) {
    if (machine.drives(n)) marks[static_cast<std::size_t>(n - 1)] = machine.held(n) ? 2 : 1;
  }
  panel_.markMachineInputs(marks, language());
}

void TestBench::ticksDone() {
  if (!replay_) return;
  panel_.setPermanentStates(replay_->permanent());
  if (replay_->done()) {
    finishReplay(true);
  } else {
    showResults();
  }
}

void TestBench::showResults() {
  ReplayProgress progress;
  if (replay_) progress = {true, replay_->tick(), replay_->lastTime()};
  results_->setResults(replayName_, replay_ ? replay_->results() : std::vector<ExpectationResult>{},
                       replay_ ? replay_->expectationCount() : 0, progress, language());
}

void TestBench::runTestScript(const QString& path) {
  ParsedScript script = readScript(QDir::toNativeSeparators(path).toStdString(), kMaxScriptTime, language());
  const QString name = QFileInfo(path).fileName();
  if (!script.ok()) {
    say(script.errorLine > 0
            ? qs(fillIn(ui_text::kScriptMalformed.in(language()), {name.toStdString() + ": " + script.error}))
            : qs(script.error),
        MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  // The machine the script names, else the rules of the window.
  MachineRules machine;
  if (!script.machineFile.empty() || !script.rules.empty()) {
    machine = machineOfScript(script, QDir::toNativeSeparators(path).toStdString(), language());
    if (!machine.ok()) {
      say(qs(fillIn(ui_text::kScriptMalformed.in(language()), {name.toStdString() + ": " + machine.error})),
          MessageIcon::Error, MessageButtons::Ok);
      return;
    }
  } else {
    machine.rules = session_.machine().rules();
  }
  if (recordAction_->isChecked()) {
    recorder_.stop();
    setQuietly(recordAction_, recordButton_, false);
  }
  changeTimer_->stop();
  toChange_.reset();
  // Simulation starts afresh; the syntax check may refuse, with its box.
  session_.stop();
  replayStarting_ = true;
  const bool started = session_.start();
  replayStarting_ = false;
  if (!started) return;

  replayName_ = name;
  replay_ = std::make_unique<ScriptRunner>(model_, simulation_, std::move(script.events));
  replayMachine_ = MachineModel(std::move(machine.rules));
  replay_->setMachine(&replayMachine_);
  replay_->begin();
  showMachine();
  trace_.update(simulation_);
  panel_.setPermanentStates(replay_->permanent());
  panel_.setInteractive(false);
  traceView_.setMarks({});
  traceView_.canvas()->setCursorTick(-1);
  traceView_.show();
  results_->setResults(replayName_, {}, replay_->expectationCount(), {true, 0, replay_->lastTime()}, language());
  results_->show();
  results_->raise();
  updateEnabled();
  session_.setSpeed(0);
  session_.ticksRan();
  if (replay_->done()) {
    finishReplay(true);
  } else {
    session_.setPaused(false);
  }
}

// The end of a replay: paused where the script ends (not when the user left
// simulation, so that the next one starts running).
void TestBench::finishReplay(bool pause) {
  if (pause) session_.setPaused(true);
  std::vector<TraceCanvas::Mark> marks;
  for (const ExpectationResult& r : replay_->results()) {
    if (!r.met()) marks.push_back({r.tick, r.signalIndex});
  }
  traceView_.setMarks(std::move(marks));
  const std::unique_ptr<ScriptRunner> finished = std::move(replay_);
  results_->setResults(replayName_, finished->results(), finished->expectationCount(), {}, language());
  panel_.setInteractive(true);
  updateEnabled();
}

bool TestBench::saveRecording(const QString& path) {
  RecordingHeader header;
  header.version = kProgramVersion;
  header.date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
  header.project = projectBaseName(model_.projectFileName);  // empty for a new work
  header.language = language();
  std::ostringstream text;
  const bool composed = recorder_.write(text, header);
  const std::string contents = text.str();
  const IoStatus written =
      composed ? writeFileAtomically(path.toStdString(), std::vector<uint8_t>(contents.begin(), contents.end()))
               : IoStatus{"out of memory"};
  if (!written.ok()) {
    say(qs(ui_text::kRecordingNotWritten, language()) + QDir::toNativeSeparators(path) + "\n" +
            QString::fromStdString(written.error),
        MessageIcon::Error, MessageButtons::Ok);
    return false;
  }
  recorder_.markSaved();
  return true;
}

void TestBench::runToNextChange() {
  if (toChange_) {  // a second click stops it
    changeTimer_->stop();
    toChange_.reset();
    updateEnabled();
    return;
  }
  if (!session_.active() || replay_) {
    updateEnabled();
    return;
  }
  session_.setPaused(true);
  changeLabel_->clear();
  toChange_ = std::make_unique<RunToChange>(simulation_);
  changeTimer_->start();
  updateEnabled();
}

void TestBench::changeStep() {
  if (!toChange_) return;
  QElapsedTimer batch;
  batch.start();
  RunToChangeStatus status = RunToChangeStatus::Running;
  do {
    status = toChange_->advance(simulation_, model_, kChangeChunkTicks, [this] { trace_.tick(simulation_); });
  } while (status == RunToChangeStatus::Running && batch.elapsed() < kChangeBatchMs);
  session_.ticksRan();
  if (status == RunToChangeStatus::Running) return;
  changeTimer_->stop();
  changeLabel_->setText(qs(runToChangeText(*toChange_, language())));
  toChange_.reset();
  updateEnabled();
}

void TestBench::updateLanguage(Language language) {
  menu_->setTitle(qs(ui_text::kSimulationMenu, language));
  recordAction_->setText(qs(ui_text::kRecordItem, language));
  recordAction_->setToolTip(qs(ui_text::kRecordToolTip, language));
  saveRecordingAction_->setText(qs(ui_text::kSaveRecordingItem, language));
  runScriptAction_->setText(qs(ui_text::kRunTestScriptItem, language));
  nextChangeAction_->setText(qs(ui_text::kNextChangeItem, language));
  nextChangeAction_->setToolTip(qs(ui_text::kNextChangeToolTip, language));
  menu_->setToolTipsVisible(true);
  recordButton_->setText(qs(ui_text::kRecord, language));
  recordButton_->setToolTip(qs(ui_text::kRecordToolTip, language));
  recordButton_->setAccessibleName(qs(ui_text::kRecordItem, language).remove('&'));
  nextChangeButton_->setText(qs(ui_text::kNextChange, language));
  nextChangeButton_->setToolTip(qs(ui_text::kNextChangeToolTip, language));
  nextChangeButton_->setAccessibleName(qs(ui_text::kNextChange, language));
  changeLabel_->setAccessibleName(qs(ui_text::kNextChange, language));
  results_->updateLanguage(language);
}

} // namespace ladder
