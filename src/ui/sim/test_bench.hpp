#pragma once
// TestBench: the simulation as a test bench, a view of the simulation run
// (core/sim/simulation_run.hpp). Its controls ask for a recording of the
// panel's actions and the expectations the user adds, the replay of a test
// script and a run to the next change; it saves a recording, shows the
// replay's progress and results, marks the unmet expectations in the trace
// and says what stopped a run to the next change. It reads the run and
// never changes it: what it asks for goes out as signals, which the
// simulation commands pass to the session; it follows the session's
// signals through its public slots.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/sim/simulation_run.hpp"
#include "core/text/language_tables.hpp"
#include "ui/common/dialogs.hpp"

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QToolButton;

namespace ladder {

class SimulationPanel;
class TopRow;
class TestResultsView;
class TraceView;

class TestBench : public QObject {
  Q_OBJECT

 public:
  // Places Next change, Record and what stopped the run in the top row.
  TestBench(const SimulationRun& run, SimulationPanel& panel, TraceView& traceView, Dialogs& dialogs,
            QMainWindow* window, TopRow& topRow);
  ~TestBench() override;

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
  const ScriptRecorder& recorder() const { return run_.recorder(); }
  QLabel* changeLabel() const { return changeLabel_; }
  bool replaying() const { return run_.replaying(); }
  bool runningToChange() const { return run_.runningToChange(); }

  // Simulation → Run Test Script… with its file chosen; Save Recording… likewise.
  void runTestScript(const QString& path);
  bool saveRecording(const QString& path);
  void runToNextChange() { emit nextChangeRequested(); }
  void updateLanguage(Language language);

 signals:
  void recordingRequested(bool on);
  void recordingSaved();
  void replayRequested(std::vector<ladder::PanelEvent> events, std::vector<ladder::MachineRule> rules);
  void nextChangeRequested();

 public slots:
  // What the session tells.
  void simulationChanged(bool active);
  // The panel shows which inputs the rules drive and which are held by hand.
  void showMachine();
  void recordingChanged() { updateEnabled(); }
  void recordingFull();
  void replayStarted();
  void replayAdvanced();
  void replayFinished();
  void changeRunChanged();
  void changeRunEnded();

 private:
  void buildControls(TopRow& topRow);
  Language language() const { return languageFromFlag(run_.model().languageTurkish); }
  void recordToggled(bool on);
  void showResults();
  void updateEnabled();
  MessageAnswer say(const QString& text, MessageIcon icon, MessageButtons buttons);

  const SimulationRun& run_;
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

  QString replayName_;
  QString requestedName_;  // the script asked for, until its replay starts
  bool inSimulation_ = false;
};

} // namespace ladder
