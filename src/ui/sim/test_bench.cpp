/*
 * Runs the Simulation menu and the Record and Next change controls in the top row. It holds the
 * run only by const reference, so user choices go out as the signals recordingRequested,
 * replayRequested and nextChangeRequested, and the session's answers come back through its public
 * slots. Most slots end in updateEnabled, which recomputes every control from the run's replaying,
 * run-to-change and recorder state. A test script is parsed and its machine rules resolved here
 * before the replay is requested. Its name waits in requestedName_ until replayStarted copies it
 * into replayName_, which titles the results dock.
 */
#include "ui/sim/test_bench.hpp"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>
#include <sstream>

#include "core/model/file_system.hpp"
#include "core/model/project_file.hpp"
#include "core/sim/trace_format.hpp"
#include "core/text/ui_texts.hpp"
#include "ladder_version.hpp"
#include "convert/qt_path.hpp"
#include "convert/qt_text.hpp"
#include "ui/common/top_row.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "ui/sim/test_results.hpp"
#include "ui/sim/trace_view.hpp"

namespace ladder {
namespace {

// Checks or unchecks without reporting it as the user's toggle.
void setQuietly(QAction* action, QToolButton* button, bool checked) {
  // The blockers silence both senders for this scope: otherwise setChecked would fire toggled into
  // recordToggled and emit recordingRequested. It also keeps the action and button mirror
  // connections from running, which is why both are set here by hand.
  const QSignalBlocker quietAction(action);
  const QSignalBlocker quietButton(button);
  action->setChecked(checked);
  button->setChecked(checked);
}

} // namespace

TestBench::TestBench(const SimulationRun& run, SimulationPanel& panel, TraceView& traceView, Dialogs& dialogs,
                     QMainWindow* window, TopRow& topRow)
    : QObject(window),
      run_(run),
      panel_(panel),
      traceView_(traceView),
      dialogs_(dialogs),
      window_(window),
      recordButton_(new QToolButton),
      nextChangeButton_(new QToolButton),
      changeLabel_(new QLabel) {
  // The controls must exist before updateEnabled below, which reads every one of them.
  buildControls(topRow);

  // The list beside the diagram, where it has the window's height.
  results_ = new TestResultsView(window);
  // The dock stays hidden until replayStarted shows it.
  window->addDockWidget(Qt::RightDockWidgetArea, results_);
  results_->hide();
  // The trace view is shown before its cursor moves, so a tick chosen while the trace is hidden
  // can still be seen.
  connect(results_, &TestResultsView::tickChosen, this, [this](int64_t tick) {
    traceView_.show();
    traceView_.showTick(tick);
  });
  updateEnabled();
}

TestBench::~TestBench() = default;

// Next change, Record and the label in the top row; the Simulation menu.
void TestBench::buildControls(TopRow& topRow) {
  // updateEnabled sets its checked state from the run, so the button's down state follows the run
  // rather than the click.
  nextChangeButton_->setCheckable(true);  // down while it runs; a second click stops it
  topRow.place(TopRowSlot::NextChange, nextChangeButton_, "NextChangeButton", 90);
  recordButton_->setCheckable(true);
  topRow.place(TopRowSlot::Record, recordButton_, "RecordButton", 60);
  topRow.place(TopRowSlot::NextChangeLabel, changeLabel_, "NextChangeLabel", 0);
  // Hidden until simulationChanged(true) makes them visible.
  for (QWidget* w : std::initializer_list<QWidget*>{nextChangeButton_, recordButton_, changeLabel_}) w->hide();
  menu_ = new QMenu(window_);
  menu_->setObjectName("SimulationMenu");
  menu_->menuAction()->setObjectName("SimulationMenu");
  // The texts stay empty until updateLanguage fills them.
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

  // Only the action reaches recordToggled. A button click gets there through the mirror below,
  // once. The mirror stops after one round because setChecked emits toggled only when the state
  // changes.
  connect(recordAction_, &QAction::toggled, this, &TestBench::recordToggled);
  connect(recordButton_, &QToolButton::toggled, recordAction_, &QAction::setChecked);
  connect(recordAction_, &QAction::toggled, recordButton_, &QToolButton::setChecked);
  // An empty path is ignored, so nothing is saved.
  connect(saveRecordingAction_, &QAction::triggered, this, [this] {
    const QString path = dialogs_.saveScriptFile(window_);
    if (!path.isEmpty()) saveRecording(path);
  });
  connect(runScriptAction_, &QAction::triggered, this, [this] {
    const QString path = dialogs_.openScriptFile(window_);
    if (!path.isEmpty()) runTestScript(path);
  });
  // Both the menu item and the button emit the same nextChangeRequested. The button's clicked is
  // used rather than toggled, so updateEnabled's setChecked emits no request.
  connect(nextChangeAction_, &QAction::triggered, this, &TestBench::runToNextChange);
  connect(nextChangeButton_, &QToolButton::clicked, this, &TestBench::runToNextChange);
}

bool TestBench::confirmQuit() {
  // Closing goes on without a question when nothing is recorded or the recording is saved;
  // otherwise only a Yes answer lets it go on.
  return run_.recorder().empty() || run_.recorder().saved() ||
         say(qs(ui_text::kQuitWithUnsavedRecording, language()), MessageIcon::Warning, MessageButtons::YesNo) ==
             MessageAnswer::Yes;
}

MessageAnswer TestBench::say(const QString& text, MessageIcon icon, MessageButtons buttons) {
  return dialogs_.message(window_, text, icon, buttons);
}

void TestBench::updateEnabled() {
  const bool replaying = run_.replaying();
  const bool toChange = run_.runningToChange();
  const ScriptRecorder& recorder = run_.recorder();
  // Record is off during a replay. Run Test Script is blocked only while running to a change, so
  // it is offered while editing too. Next change needs simulation and no replay.
  recordAction_->setEnabled(!replaying);
  recordButton_->setEnabled(!replaying);
  saveRecordingAction_->setEnabled(!recorder.empty());
  runScriptAction_->setEnabled(!toChange);
  nextChangeAction_->setEnabled(inSimulation_ && !replaying);
  nextChangeButton_->setEnabled(inSimulation_ && !replaying);
  nextChangeButton_->setChecked(toChange);
  // Expectations can be added only while the recorder is recording.
  panel_.setExpectationsOffered(recorder.recording());
  traceView_.setExpectationsOffered(recorder.recording());
}

void TestBench::recordToggled(bool on) {
  const ScriptRecorder& recorder = run_.recorder();
  // Only switching on over an unsaved, non-empty recording asks. A No answer unchecks both
  // controls quietly and requests nothing. Switching off is always requested.
  if (on && !recorder.saved() && !recorder.empty() &&
      say(qs(ui_text::kDiscardRecording, language()), MessageIcon::Warning, MessageButtons::YesNo) !=
          MessageAnswer::Yes) {
    setQuietly(recordAction_, recordButton_, false);
    return;
  }
  emit recordingRequested(on);
}

void TestBench::simulationChanged(bool active) {
  // A repeated report of the same state does nothing.
  if (active == inSimulation_) return;
  inSimulation_ = active;
  if (!active) {
    // A recording ends with its simulation; the next one asks before replacing it.
    setQuietly(recordAction_, recordButton_, false);
  } else {
    showMachine();
    changeLabel_->clear();
  }
  for (QWidget* w : std::initializer_list<QWidget*>{changeLabel_, recordButton_, nextChangeButton_}) {
    w->setVisible(active);
  }
  updateEnabled();
}

// A full recording stops, and says so once; what it holds can be saved.
void TestBench::recordingFull() {
  // Unchecked quietly: the recording has already stopped, so no request goes out. The message
  // names the number of actions it holds.
  setQuietly(recordAction_, recordButton_, false);
  say(qs(fillIn(ui_text::kRecordingFull.in(language()), {std::to_string(run_.recorder().size())})),
      MessageIcon::Warning, MessageButtons::Ok);
  updateEnabled();
}

void TestBench::showMachine() {
  const MachineModel& machine = run_.drivingMachine();
  std::array<int, kInputCount> marks{};
  // Inputs are numbered from 1 but marks from 0. A mark is 0 for an input the rules don't drive, 1
  // for a driven input and 2 for a driven input that is held. For example, input 3 driven and held
  // gives marks[2] = 2.
  for (int n = 1; n <= kInputCount; ++n) {
    if (machine.drives(n)) marks[static_cast<std::size_t>(n - 1)] = machine.held(n) ? 2 : 1;
  }
  panel_.markMachineInputs(marks, language());
}

void TestBench::replayAdvanced() {
  panel_.setPermanentStates(run_.permanent());
  // Once the script is done, replayFinished lists the final results, so they are not shown twice
  // here.
  if (!run_.scriptDone()) showResults();
}

void TestBench::showResults() {
  const ScriptRunner* script = run_.script();
  ReplayProgress progress;
  // Without a script the dock gets no results, a count of 0 and a default progress.
  if (script) progress = {true, script->tick(), script->lastTime()};
  results_->setResults(replayName_, script ? script->results() : std::vector<ExpectationResult>{},
                       script ? script->expectationCount() : 0, progress, language());
}

void TestBench::runTestScript(const QString& path) {
  ParsedScript script = readScript(corePath(QDir::toNativeSeparators(path)), kMaxScriptTime, language());
  const QString name = QFileInfo(path).fileName();
  if (!script.ok()) {
    // An error with a line number is wrapped in the malformed-script text with the file name; any
    // other error is shown as it stands.
    say(script.errorLine > 0
            ? qs(fillIn(ui_text::kScriptMalformed.in(language()), {name.toStdString() + ": " + script.error}))
            : qs(script.error),
        MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  // The machine the script names, else the rules of the window.
  MachineRules machine;
  // The script's own machine is used only when it names a machine file or has rules; otherwise the
  // window's rules are copied.
  if (!script.machineFile.empty() || !script.rules.empty()) {
    machine = machineOfScript(script, corePath(QDir::toNativeSeparators(path)), language());
    if (!machine.ok()) {
      say(qs(fillIn(ui_text::kScriptMalformed.in(language()), {name.toStdString() + ": " + machine.error})),
          MessageIcon::Error, MessageButtons::Ok);
      return;
    }
  } else {
    machine.rules = run_.machine().rules();
  }
  // Record is unchecked quietly so a replay never starts with Record shown on.
  if (recordAction_->isChecked()) setQuietly(recordAction_, recordButton_, false);
  // The name only waits here: if the replay is refused, replayName_ keeps the previous script's
  // name.
  requestedName_ = name;
  emit replayRequested(std::move(script.events), std::move(machine.rules));
}

// The replay has begun: the panel and the trace follow the script.
void TestBench::replayStarted() {
  replayName_ = requestedName_;
  // The replay has begun, so the run's script is taken to be present.
  const ScriptRunner& script = *run_.script();
  panel_.setPermanentStates(run_.permanent());
  panel_.setInteractive(false);
  // The previous replay's marks are cleared and the cursor goes to tick -1, before any tick.
  traceView_.setMarks({});
  traceView_.canvas()->setCursorTick(-1);
  traceView_.show();
  // The list starts empty, with the progress running at tick 0 of the script's last time.
  results_->setResults(replayName_, {}, script.expectationCount(), {true, 0, script.lastTime()}, language());
  results_->show();
  results_->raise();
  updateEnabled();
}

// The end of a replay: its unmet expectations marked in the trace.
void TestBench::replayFinished() {
  // With no finished script, no marks are set and the list keeps what it had, but the panel is
  // made interactive again either way.
  const ScriptRunner* finished = run_.finishedScript();
  std::vector<TraceCanvas::Mark> marks;
  if (finished) {
    for (const ExpectationResult& r : finished->results()) {
      if (!r.met()) marks.push_back({r.tick, r.signalIndex});
    }
    // The empty progress leaves the summary no longer running.
    results_->setResults(replayName_, finished->results(), finished->expectationCount(), {}, language());
  }
  traceView_.setMarks(std::move(marks));
  panel_.setInteractive(true);
  updateEnabled();
}

bool TestBench::saveRecording(const QString& path) {
  RecordingHeader header;
  header.version = kProgramVersion;
  header.date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
  header.project = projectBaseName(run_.model().projectFileName);  // empty for a new work
  header.language = language();
  std::ostringstream text;
  // When the text can't be composed, the write is skipped and an out-of-memory status stands in
  // for its result.
  const bool composed = run_.recorder().write(text, header);
  const std::string contents = text.str();
  const IoStatus written =
      composed ? writeFileAtomically(corePath(path), std::vector<uint8_t>(contents.begin(), contents.end()))
               : IoStatus{"out of memory"};
  // On failure the message is followed by the native path and the error on its own line, and
  // recordingSaved is not emitted.
  if (!written.ok()) {
    say(qs(ui_text::kRecordingNotWritten, language()) + QDir::toNativeSeparators(path) + "\n" +
            QString::fromStdString(written.error),
        MessageIcon::Error, MessageButtons::Ok);
    return false;
  }
  emit recordingSaved();
  return true;
}

void TestBench::changeRunChanged() {
  // The label is cleared only when a run begins, so what stopped the last run stays shown until
  // the next one.
  if (run_.runningToChange()) changeLabel_->clear();
  updateEnabled();
}

void TestBench::changeRunEnded() {
  // With no run to change, the label keeps its text.
  if (const RunToChange* ended = run_.changeRun()) changeLabel_->setText(qs(runToChangeText(*ended, language())));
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
  // The '&' mnemonic marker is removed from the accessible name.
  recordButton_->setAccessibleName(qs(ui_text::kRecordItem, language).remove('&'));
  nextChangeButton_->setText(qs(ui_text::kNextChange, language));
  nextChangeButton_->setToolTip(qs(ui_text::kNextChangeToolTip, language));
  nextChangeButton_->setAccessibleName(qs(ui_text::kNextChange, language));
  changeLabel_->setAccessibleName(qs(ui_text::kNextChange, language));
  // The results dock is relabelled too, which redraws any rows it shows.
  results_->updateLanguage(language);
}

} // namespace ladder
