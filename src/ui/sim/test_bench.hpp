#pragma once
// TestBench: the simulation as a test bench. It records the panel's actions
// and the expectations the user adds into a test script, saves it, replays a
// script with the panel and the trace following and lists its results, and
// runs to the next change. The recorder, the runner and the run to the next
// change are the core's (core/sim/); this connects them to the window's
// controls. The simulation session keeps the mode and the clock and asks
// this for each tick.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/model/program_model.hpp"
#include "core/sim/run_to_change.hpp"
#include "core/sim/script_recorder.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/sim/test_script.hpp"
#include "core/sim/trace_recorder.hpp"
#include "core/text/language_tables.hpp"
#include "ui/common/dialogs.hpp"

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QTimer;
class QToolButton;

namespace ladder {

class SimulationPanel;
class SimulationSession;
class TopRow;
class TestResultsView;
class TraceView;

class TestBench : public QObject {
  Q_OBJECT

 public:
  // Places Next change, Record and what stopped the run in the top row.
  TestBench(const ProgramModel& model, SimulationSession& session, SimulationPanel& panel, TraceView& traceView,
            Dialogs& dialogs, QMainWindow* window, TopRow& topRow);
  ~TestBench() override;

  // The panel shows which inputs the rules drive and which are held by hand.
  void showMachine();
  // Whether closing may go on: a recording lives only in the window until it
  // is saved, so an unsaved one is asked about.
  bool confirmQuit();
  // The Simulation menu: Record, Save Recording…, Run Test Script…, Run to Next Change.
  QMenu* menu() const { return menu_; }
  QAction* recordAction() const { return recordAction_; }
  QAction* saveRecordingAction() const { return saveRecordingAction_; }
  QAction* runScriptAction() const { return runScriptAction_; }
  QAction* nextChangeAction() const { return nextChangeAction_; }
  TestResultsView* results() const { return results_; }
  const ScriptRecorder& recorder() const { return recorder_; }
  QLabel* changeLabel() const { return changeLabel_; }


  // One 100 ms tick: the script's while one replays, else the engine's.
  // True when it scanned.
  bool tick();
  // No tick is due any more: the replayed script has reached its last line.
  bool replayDone() const { return replay_ && replay_->done(); }
  bool replaying() const { return replay_ != nullptr; }
  // After a batch of ticks: the replay's results and end.
  void ticksDone();
  bool runningToChange() const { return toChange_ != nullptr; }

  // Simulation → Run Test Script… with its file chosen; Save Recording… likewise.
  void runTestScript(const QString& path);
  bool saveRecording(const QString& path);
  void runToNextChange();
  void updateLanguage(Language language);

 private:
  void buildControls(TopRow& topRow);
  Language language() const { return languageFromFlag(model_.languageTurkish); }
  void recordToggled(bool on);
  void acted(PanelAction action, ElementKind kind, int number);
  // The machine's rules after the scan of tick `now`: they press and release
  // their inputs as the panel would; a recording notes it.
  bool applyMachine(int64_t now);

  void expect(int signal);
  void recordingFull();
  void changeStep();
  void finishReplay(bool pause);
  void showResults();
  void updateEnabled();
  MessageAnswer say(const QString& text, MessageIcon icon, MessageButtons buttons);

  void simulationEntered();
  void simulationLeft();

  const ProgramModel& model_;
  SimulationSession& session_;
  SimulationState& simulation_;
  TraceRecorder& trace_;
  SimulationPanel& panel_;
  TraceView& traceView_;
  Dialogs& dialogs_;
  QMainWindow* window_;

  QMenu* menu_ = nullptr;
  QAction* recordAction_ = nullptr;
  QAction* saveRecordingAction_ = nullptr;
  QAction* runScriptAction_ = nullptr;
  QAction* nextChangeAction_ = nullptr;
  QToolButton* recordButton_ = nullptr;
  QToolButton* nextChangeButton_ = nullptr;
  QLabel* changeLabel_ = nullptr;
  TestResultsView* results_ = nullptr;
  QTimer* changeTimer_ = nullptr;

  ScriptRecorder recorder_;
  std::unique_ptr<ScriptRunner> replay_;
  MachineModel replayMachine_;  // the machine of the script replayed
  bool replayStarting_ = false;  // the simulation restarts for a replay
  QString replayName_;
  std::unique_ptr<RunToChange> toChange_;
  bool inSimulation_ = false;
};

} // namespace ladder
