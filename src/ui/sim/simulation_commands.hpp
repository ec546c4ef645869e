#pragma once
// SimulationCommands: the simulation part of the main window. It adds the
// Editor and Simulation buttons (and F9, which toggles between them), the
// panel groups' show buttons, Pause, Step, the speed and the timing trace's
// button to the top row, the panel groups and the trace as docks, and the
// test bench with its menu. The session keeps the mode and the clock; this
// shows them.

#include <QObject>
#include <array>

#include "core/text/language_tables.hpp"
#include "ui/sim/simulation_session.hpp"

class QAction;
class QComboBox;
class QMainWindow;
class QMenu;
class QPushButton;
class QToolButton;

namespace ladder {

class Dialogs;
class MachineRulesForm;
class SimulationPanel;
class TestBench;
class TopRow;
class TraceView;

class SimulationCommands final : public QObject {
  Q_OBJECT

 public:
  SimulationCommands(SimulationSession& session, Dialogs& dialogs, QMainWindow* window, TopRow& topRow);

  // The test bench's menu, for the window's menu bar.
  QMenu* menu() const;
  // Whether closing may go on (an unsaved recording is asked about).
  bool confirmQuit();

  // Simulation mode: entered only after a passed syntax check; left by Editor.
  void SimulationButtonClick();
  void EditorButtonClick();
  // The simulation tick (100 ms at x1).
  void Timer1Timer();
  // Simulation > Machine Rules: the rules' table, beside the window.
  void showMachineRules();
  // The docks as the window's state restored them: the panel groups show
  // only in simulation.
  void windowStateRestored();
  void updateLanguage(Language language);

 signals:
  // A panel action ran a scan: the diagram shows the new states.
  void scanned();

 private:
  void buildModeButtons(TopRow& topRow);
  void buildSpeedControls(TopRow& topRow);
  void buildTrace(QMainWindow* window, TopRow& topRow);
  void connectBench();
  void simulationStateChanged(SimulationSession::State state);
  Language language() const;

  SimulationSession& session_;
  SimulationPanel* panel_;
  TraceView* traceView_ = nullptr;
  TestBench* bench_ = nullptr;
  QPushButton* editorButton_ = nullptr;
  QPushButton* simulationButton_ = nullptr;
  std::array<QPushButton*, 5> showButtons_{};  // ShowDI, ShowDQ, ShowAuxiliary, ShowTimer, ShowCounter
  QToolButton* pauseButton_ = nullptr;
  QToolButton* stepButton_ = nullptr;
  QComboBox* speedBox_ = nullptr;
  QToolButton* traceButton_ = nullptr;
  QAction* simulationToggle_ = nullptr;
  QAction* machineRulesItem_ = nullptr;
  MachineRulesForm* machineRules_ = nullptr;
  Dialogs& dialogs_;
  bool simulationShown_ = false;
};

} // namespace ladder
