/*
 * Builds the simulation's controls in the main window's top row and wires them to the
 * SimulationSession, which holds the mode, the clock and the recording. The constructor makes the
 * panel, the trace view and the test bench in that order, since each later one is given the
 * earlier ones, then connects the session's signals to them. simulationStateChanged shows or hides
 * the controls and sets the panel up whenever editing and simulation switch, and updateLanguage
 * rewords every control and forwards the language to the panel, trace and bench. The Machine Rules
 * form is made on first use and kept afterwards.
 */
#include "ui/sim/simulation_commands.hpp"

#include <QAction>
#include <QMenu>
#include <QComboBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>

#include "convert/qt_text.hpp"
#include "core/sim/panel_layout.hpp"
#include "core/text/ui_texts.hpp"
#include "ui/common/qt_document.hpp"
#include "ui/common/top_row.hpp"
#include "ui/sim/machine_rules_form.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "ui/sim/test_bench.hpp"
#include "ui/sim/trace_view.hpp"

namespace ladder {

namespace {

// The show buttons' groups and names, left to right.
constexpr PanelGroup kShowGroups[] = {PanelGroup::Inputs, PanelGroup::Outputs, PanelGroup::AuxCoils,
                                      PanelGroup::Timers, PanelGroup::Counters};
// kShowGroups, kShowNames and kShowTexts are read with one shared index, so their entries must
// line up with each other and with the five show buttons.
constexpr const char* kShowNames[] = {"ShowDI", "ShowDQ", "ShowAuxiliary", "ShowTimer", "ShowCounter"};
constexpr Message kShowTexts[] = {Message::ShowInputs, Message::ShowOutputs, Message::ShowAuxCoils,
                                  Message::ShowTimers, Message::Counters};

} // namespace

SimulationCommands::SimulationCommands(SimulationSession& session, Dialogs& dialogs, QMainWindow* window,
                                       TopRow& topRow)
    : QObject(window), session_(session),
      panel_(new SimulationPanel(session.document().model(), session.simulation(), window)), dialogs_(dialogs) {
  setObjectName("SimulationCommands");
  buildModeButtons(topRow);
  buildSpeedControls(topRow);
  // The trace view has to exist before buildTrace docks it and before the bench, which is handed
  // it.
  traceView_ = new TraceView(session_.trace(), dialogs, &session_.document().model().languageTurkish, window);
  buildTrace(window, topRow);
  bench_ = new TestBench(session_.run(), *panel_, *traceView_, dialogs, window, topRow);
  connectBench();
  bench_->menu()->addSeparator();
  // The Machine Rules item goes below a separator at the end of the bench's menu; its text is set
  // by updateLanguage.
  machineRulesItem_ = bench_->menu()->addAction(QString());
  machineRulesItem_->setObjectName("MachineRulesMenuItem");
  connect(machineRulesItem_, &QAction::triggered, this, &SimulationCommands::showMachineRules);

  // What shows the simulation follows its ticks and its mode.
  connect(&session_, &SimulationSession::ticked, this, [this](bool scanned) {
    traceView_->recorded();
    // A tick that ran a scan refreshes the whole panel; a tick without one updates only the
    // running times.
    if (scanned) {
      panel_->refresh();
    } else {
      panel_->refreshRunningTimes();
    }
  });
  connect(&session_, &SimulationSession::stateChanged, this, &SimulationCommands::simulationStateChanged);

  // F9 enters and leaves simulation mode; it lives outside the menus, which
  // are disabled while the simulation runs.
  simulationToggle_ = new QAction(window);
  simulationToggle_->setObjectName("SimulationToggle");
  simulationToggle_->setShortcut(QKeySequence(Qt::Key_F9));
  // The action is added to the window itself, so F9 works in the whole window even while the menus
  // are disabled.
  simulationToggle_->setShortcutContext(Qt::WindowShortcut);
  window->addAction(simulationToggle_);
  connect(simulationToggle_, &QAction::triggered, this, [this] {
    if (session_.active()) {
      EditorButtonClick();
    } else {
      SimulationButtonClick();
    }
  });
}

QMenu* SimulationCommands::menu() const { return bench_->menu(); }

bool SimulationCommands::confirmQuit() { return bench_->confirmQuit(); }

Language SimulationCommands::language() const { return languageFromFlag(session_.document().model().languageTurkish); }

void SimulationCommands::buildModeButtons(TopRow& topRow) {
  editorButton_ = new QPushButton;
  topRow.place(TopRowSlot::EditorButton, editorButton_, "EditorButton", 60);
  // Editing is the starting mode, so Editor stays disabled until the simulation starts.
  editorButton_->setEnabled(false);
  connect(editorButton_, &QPushButton::clicked, this, &SimulationCommands::EditorButtonClick);
  simulationButton_ = new QPushButton;
  topRow.place(TopRowSlot::SimulationButton, simulationButton_, "SimulationButton", 60);
  connect(simulationButton_, &QPushButton::clicked, this, &SimulationCommands::SimulationButtonClick);
  // Each show button toggles its panel group.
  for (std::size_t i = 0; i < showButtons_.size(); ++i) {
    showButtons_[i] = new QPushButton;
    topRow.place(TopRowSlot::ShowButtons, showButtons_[i], kShowNames[i], 75);
    // Show buttons stay hidden until simulationStateChanged shows them.
    showButtons_[i]->hide();
    const PanelGroup group = kShowGroups[i];
    connect(showButtons_[i], &QPushButton::clicked, this, [this, group] {
      QDockWidget* dock = panel_->group(group);
      // Each click flips its group's dock between shown and hidden.
      dock->setVisible(!dock->isVisible());
    });
  }
  // A panel action scans at once; the trace has recorded it.
  connect(panel_, &SimulationPanel::acted, &session_, &SimulationSession::act);
  connect(&session_, &SimulationSession::actedByHand, this, [this] {
    panel_->refresh();
    traceView_->recorded();
    emit scanned();
  });
}

// The test bench asks the session and follows it.
void SimulationCommands::connectBench() {
  connect(panel_, &SimulationPanel::expectRequested, &session_, &SimulationSession::expect);
  connect(traceView_, &TraceView::expectRequested, &session_, &SimulationSession::expect);
  connect(bench_, &TestBench::recordingRequested, &session_, &SimulationSession::setRecording);
  connect(bench_, &TestBench::recordingSaved, &session_, &SimulationSession::markRecordingSaved);
  connect(bench_, &TestBench::replayRequested, &session_, &SimulationSession::replay);
  connect(bench_, &TestBench::nextChangeRequested, &session_, &SimulationSession::runToNextChange);
  connect(&session_, &SimulationSession::stateChanged, bench_,
          [this](SimulationSession::State state) { bench_->simulationChanged(state != SimulationSession::State::Editing); });
  connect(&session_, &SimulationSession::machineChanged, bench_, &TestBench::showMachine);
  connect(&session_, &SimulationSession::recordingChanged, bench_, &TestBench::recordingChanged);
  connect(&session_, &SimulationSession::recordingFull, bench_, &TestBench::recordingFull);
  connect(&session_, &SimulationSession::replayStarted, bench_, &TestBench::replayStarted);
  connect(&session_, &SimulationSession::replayAdvanced, bench_, &TestBench::replayAdvanced);
  connect(&session_, &SimulationSession::replayFinished, bench_, &TestBench::replayFinished);
  connect(&session_, &SimulationSession::changeRunChanged, bench_, &TestBench::changeRunChanged);
  connect(&session_, &SimulationSession::changeRunEnded, bench_, &TestBench::changeRunEnded);
}

void SimulationCommands::buildSpeedControls(TopRow& topRow) {
  pauseButton_ = new QToolButton;
  pauseButton_->setCheckable(true);
  topRow.place(TopRowSlot::Pause, pauseButton_, "PauseButton", 60);
  connect(pauseButton_, &QToolButton::toggled, &session_, &SimulationSession::setPaused);
  connect(&session_, &SimulationSession::pausedChanged, this, [this](bool paused) {
    // setChecked raises toggled only on a real change, so echoing the session's state does not
    // call setPaused a second time.
    pauseButton_->setChecked(paused);
    // The caption says what a click does, also when paused before simulation.
    pauseButton_->setText(qs(paused ? ui_text::kRun : ui_text::kPause, language()));
  });
  stepButton_ = new QToolButton;
  topRow.place(TopRowSlot::Step, stepButton_, "StepButton", 50);
  connect(stepButton_, &QToolButton::clicked, &session_, &SimulationSession::step);
  speedBox_ = new QComboBox;
  topRow.place(TopRowSlot::Speed, speedBox_, "SpeedBox", 96);
  for (int speed : {1, 10, 100}) speedBox_->addItem(QStringLiteral("\u00d7%1").arg(speed), speed);
  // The fourth item carries speed 0; updateLanguage fills its text, at index 3.
  speedBox_->addItem(QString(), 0);
  connect(speedBox_, &QComboBox::currentIndexChanged, this,
          [this] { session_.setSpeed(speedBox_->currentData().toInt()); });
  connect(&session_, &SimulationSession::speedChanged, this,
          [this](int speed) { speedBox_->setCurrentIndex(speedBox_->findData(speed)); });
  for (QWidget* w : std::initializer_list<QWidget*>{pauseButton_, stepButton_, speedBox_}) w->hide();
}

// The trace's dock, and its button, which shows and hides it in either mode.
void SimulationCommands::buildTrace(QMainWindow* window, TopRow& topRow) {
  window->addDockWidget(Qt::BottomDockWidgetArea, traceView_);
  traceView_->hide();
  traceButton_ = new QToolButton;
  traceButton_->setCheckable(true);
  topRow.place(TopRowSlot::Trace, traceButton_, "TraceButton", 110);
  // The button and the dock's view action follow each other, so closing the dock also unchecks the
  // button.
  connect(traceButton_, &QToolButton::toggled, traceView_, &QWidget::setVisible);
  connect(traceView_->toggleViewAction(), &QAction::toggled, traceButton_, &QToolButton::setChecked);
}

void SimulationCommands::showMachineRules() {
  if (!machineRules_) {
    // Made once and then reused; its parent is the window that holds the inputs panel group.
    machineRules_ = new MachineRulesForm(session_, dialogs_, &session_.document().model().languageTurkish,
                                         panel_->group(PanelGroup::Inputs)->window());
  }
  machineRules_->show();
  // raise and activateWindow bring an already open form to the front.
  machineRules_->raise();
  machineRules_->activateWindow();
}

void SimulationCommands::SimulationButtonClick() {
  // A click while already simulating does nothing.
  if (session_.active()) return;
  session_.start();  // the syntax check's box when it refuses
}

void SimulationCommands::EditorButtonClick() { session_.stop(); }

void SimulationCommands::Timer1Timer() { session_.runDueTicks(); }

void SimulationCommands::windowStateRestored() {
  // Restoring the window's state can show the panel docks, so outside simulation they are hidden
  // again.
  if (!session_.active()) panel_->hideAll();
}

// Entering simulation compacts the panel to what the diagram uses and shows
// the simulation's controls; leaving hides them.
void SimulationCommands::simulationStateChanged(SimulationSession::State state) {
  const bool active = state != SimulationSession::State::Editing;
  // Repeated states on the same side of Editing, such as several changes while simulating, change
  // nothing here.
  if (active == simulationShown_) return;
  simulationShown_ = active;
  simulationButton_->setEnabled(!active);
  editorButton_->setEnabled(active);
  for (QPushButton* b : showButtons_) b->setVisible(active);
  for (QWidget* w : std::initializer_list<QWidget*>{pauseButton_, stepButton_, speedBox_}) w->setVisible(active);
  if (!active) {
    panel_->hideAll();
    return;
  }
  panel_->refresh();
  panel_->compact();
  for (std::size_t i = 0; i < showButtons_.size(); ++i) {
    // Once compacted, a show button is enabled only when its group's dock is visible in the
    // layout.
    showButtons_[i]->setEnabled(panel_->layout()[kShowGroups[i]].visible);
  }
  panel_->updateToolTips(language());
  traceView_->setLanes(panel_->layout());
  // The trace starts each simulation with the panel's lanes, no marks and no cursor tick.
  traceView_->setMarks({});
  traceView_->canvas()->setCursorTick(-1);
}

void SimulationCommands::updateLanguage(Language l) {
  const auto text = [l](Message name) { return QString::fromStdString(message(name, l)); };
  editorButton_->setText(text(Message::Editor));
  simulationButton_->setText(text(Message::Simulation));
  for (std::size_t i = 0; i < showButtons_.size(); ++i) showButtons_[i]->setText(text(kShowTexts[i]));
  pauseButton_->setText(qs(pauseButton_->isChecked() ? ui_text::kRun : ui_text::kPause, l));
  pauseButton_->setToolTip(qs(ui_text::kPauseToolTip, l));
  stepButton_->setText(qs(ui_text::kStep, l));
  stepButton_->setToolTip(qs(ui_text::kStepToolTip, l));
  // Index 3 is the fastest item that buildSpeedControls added last.
  speedBox_->setItemText(3, qs(ui_text::kFastest, l));
  speedBox_->setToolTip(qs(ui_text::kSpeedToolTip, l));
  speedBox_->setAccessibleName(qs(ui_text::kSpeed, l));
  traceButton_->setText(qs(ui_text::kTrace, l));
  simulationToggle_->setText(qs(ui_text::kSimulationToggle, l));
  machineRulesItem_->setText(qs(ui_text::kMachineRulesItem, l));
  // The form exists only after its first opening.
  if (machineRules_) machineRules_->updateLanguage();
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{editorButton_, simulationButton_, pauseButton_,
                                                                    stepButton_, traceButton_}) {
    // Accessible names are copied from the texts set above, so they must come after them.
    b->setAccessibleName(b->text());
  }
  for (QPushButton* b : showButtons_) b->setAccessibleName(b->text());
  panel_->updateLanguage(l);
  traceView_->updateLanguage(l);
  bench_->updateLanguage(l);
}

} // namespace ladder
