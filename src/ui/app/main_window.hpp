#pragma once
// MainForm: the editor's main window. It owns the open project's document
// and the simulation state, builds the menus and the top row of controls,
// and carries out the File, Diagram, Language and About commands;
// the Port menu and the transfers have their own classes. Message boxes and file dialogs go through Dialogs.

#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "core/edit/project_document.hpp"
#include "core/model/program_model.hpp"
#include "core/model/grid_columns.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/text/language_tables.hpp"
#include "ui/common/dialogs.hpp"
#include "ui/common/qt_document.hpp"
#include "ui/sim/simulation_session.hpp"

class QAction;
class QComboBox;
class QTimer;
class QToolButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTranslator;

namespace ladder {

class LadderDrawGrid;
class SimulationPanel;
class TraceView;
class WarningForm;
class LadderPopupMenus;
class ParameterWindows;
class PortMenu;
class TransferController;
struct SyntaxError;
struct Warning;

// What the editor's command line asks for: Qt's own options are taken by
// QApplication before this sees the rest (the program name left out).
struct EditorArguments {
  QString file;           // one project to open
  QString unknownOption;  // the first option that is not ours
  bool tooManyFiles = false;
  bool version = false;   // --version: print the version, open no window
  bool help = false;      // --help or -h: print the usage, open no window
};
EditorArguments parseEditorArguments(const QStringList& arguments);
class EditCommands;
class PrintCommands;
class RecentProjects;
class RecoveryKeeper;
class TestBench;
class TopRow;

class MainForm : public QMainWindow {
  Q_OBJECT

 public:
  // dialogs: null for the real message boxes and file dialogs.
  explicit MainForm(std::unique_ptr<Dialogs> dialogs = nullptr, QWidget* parent = nullptr);
  ~MainForm() override;

  // The open project: read through model(), changed only through the document.
  QtDocument& document() const { return *document_; }
  const ProgramModel& model() const { return document_->model(); }
  SimulationSession* session() const { return session_; }
  const SimulationState& simulation() const { return session_->simulation(); }
  SimulationState& simulation() { return session_->simulation(); }
  Language language() const { return languageFromFlag(model().languageTurkish); }

  // Resets the whole program state: a new Turkish work on COM1 with ladder symbols.
  void Initialize_All();
  // Title, then " - " and the project's base name once there is one.
  void UpdateMainFormCaption();
  // Applies the current language to the menus and the controls.
  void UpdateLanguage();
  // Whether Qt's own Turkish catalogue (standard buttons, file dialogs) is in
  // use or not needed; false when the Turkish interface could not load it.
  bool qtCatalogueLoaded() const { return qtCatalogueLoaded_; }
  // Asks whether to quit; true allows closing.
  bool ConfirmExit();
  // The question of File New (and of Read Program, which replaces the work too).
  bool ConfirmNewWork();

  // The File menu's commands.
  void FileNewItemClick();
  void FileOpenItemClick();
  void FileSaveItemClick();
  // Opens a project as File Open does after its dialog: the same checks and
  // messages; a file that fails leaves the work as it was.
  void openProjectPath(const QString& path);
  // Opens a project from File → Recent Projects: the same question and the
  // same opening as File → Open.
  void openRecentProject(const QString& path);
  RecentProjects* recentProjects() const { return recentProjects_; }
  // The window's size, place and docks as the user left them (from the
  // settings); false when none are stored.
  bool restoreWindowState();
  // Offers the unsaved work that editors which did not end properly left
  // behind (start-up, after the splash).
  void offerRecovery();
  RecoveryKeeper* recovery() const { return recovery_; }
  // `ladder-editor [FILE.ldr]`: opens FILE, or tells what is wrong with the
  // arguments and keeps the new work.
  void openFromCommandLine(const QStringList& arguments);
  void FileSaveAsItemClick();

  // Menu items by their component names, for the language switch and tests.
  QAction* action(MainMenuItem item) const { return actions_[static_cast<std::size_t>(item)]; }
  QMenu* menu(MainMenuItem item) const;
  QAction* turkishMenuItem() const { return turkishItem_; }
  QAction* englishMenuItem() const { return englishItem_; }
  QMenu* languageMenu() const { return languageMenu_; }
  QAction* comMenuItem(int number) const { return comItems_.at(static_cast<std::size_t>(number - 1)); }
  // Data Transfer's Read Program from Device and Compare with Device.
  QAction* readProgramMenuItem() const { return readProgramItem_; }
  QAction* compareMenuItem() const { return compareItem_; }

  LadderDrawGrid* grid() const { return grid_; }
  LadderPopupMenus* popupMenus() const { return popupMenus_; }
  QLineEdit* commentEditor() const { return commentMaskEdit_; }
  ParameterWindows* parameterWindows() const { return parameterWindows_; }
  PortMenu* portMenu() const { return portMenu_; }
  TransferController* transferController() const { return transfer_; }
  EditCommands* editCommands() const { return editCommands_; }
  PrintCommands* printCommands() const { return printCommands_; }

  // The contact menu's line entries, on the current line.
  void InsertLineClick();
  void DeleteLineClick();
  // Opens the comment editor over the current comment cell.
  void LadderDrawGridDblClick();
  // Stores the comment editor's text and hides it.
  void CommentMaskEditExit();
  // Shows the LCD settings window modally; the grid is repainted after it.
  void LCDMenuDesignerMenuItemClick();

  // Simulation mode: entered only after a passed syntax check; left by Editor.
  void SimulationButtonClick();
  void EditorButtonClick();
  // The simulation tick (100 ms at x1).
  void Timer1Timer();
  // The warnings check with its list and red panel; the panel's blink tick
  // and click.
  void CheckWarningsAndShow();
  // The box of a syntax error, with its cell selected; the warnings list and
  // the red panel for the warnings of a check.
  void ShowSyntaxError(const SyntaxError& error);
  void ShowWarnings(const std::vector<Warning>& warnings);
  void DisplayWarningMessage();
  void Timer2Timer();
  void WarningPanelClick();
  bool warningsExist() const { return warningsExist_; }
  int warningWordIndex() const { return warningWordIndex_; }

  SimulationPanel* simulationPanel() const { return panel_; }
  WarningForm* warningForm() const { return warningForm_; }
  QTimer* simulationTimer() const { return session_->timer(); }
  QTimer* warningTimer() const { return timer2_; }
  QAction* simulationToggle() const { return simulationToggle_; }
  QToolButton* pauseButton() const { return pauseButton_; }
  QToolButton* stepButton() const { return stepButton_; }
  QComboBox* speedBox() const { return speedBox_; }
  // Ticks the simulation timer has run since start-up (for benchmarks).
  int64_t ticksRun() const { return session_->ticksRun(); }
  // The timing trace: recorded from each start of simulation, shown in its dock.
  const TraceRecorder& traceRecorder() const { return session_->trace(); }
  TraceView* traceView() const { return traceView_; }
  QToolButton* traceButton() const { return traceButton_; }
  // Recording, replaying test scripts and running to the next change.
  TestBench* testBench() const { return bench_; }

  // The top row's height and the grid's left edge.
  static constexpr int kGridLeft = 18;

 signals:
  // The language changed: each part retranslates its menus, docks and controls.
  void languageChanged(ladder::Language language);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildDiagramMenu();
  void buildLanguageMenu();
  void buildTransferMenu();
  QAction* addMenuAction(QMenu* menu, MainMenuItem item, const char* name);
  QMenu* addSubmenu(QMenu* parent, MainMenuItem item, int menuIndex, const char* name);
  void closeWindow() { close(); }
  void buildTopRow();
  void buildTopRowControls(TopRow* topRow);
  void buildGrid(QWidget* central, QHBoxLayout* gridRow);
  void buildSimulationParts();
  void buildSpeedControls(TopRow* topRow);
  // File, Edit, Parameters, Data Transfer and Miscellaneous with every action in them.
  void setModeMenusEnabled(bool enabled);
  void buildParameterWindows();
  void buildTransfer();
  // Shows a message of the current language and returns the answer.
  MessageAnswer ask(const QString& text, MessageIcon icon, MessageButtons buttons);
  void saveTo(const QString& path, bool keepBackup);
  void rememberRecentProject(const QString& path);
  void showAbout();
  void openPopup(QPoint globalPos);
  void repaintGrid();
  // The caption, the unsaved marker and the views that follow the project.
  void documentChanged(const DocumentChange& change);
  void simulationStateChanged(SimulationSession::State state);
  // Installs Qt's Turkish catalogue for Turkish, removes it for English.
  bool applyQtCatalogue(Language language);

  QtDocument* document_;
  SimulationSession* session_;
  std::unique_ptr<Dialogs> dialogs_;
  Language shownLanguage_ = Language::Turkish;  // the language the controls show

  std::array<QAction*, kMainMenuItemCount> actions_{};
  std::array<QMenu*, 6> menus_{};  // File, Settings, Diagram, Data Transfer, Miscellaneous, Port
  QMenu* languageMenu_ = nullptr;
  QAction* turkishItem_ = nullptr;
  QAction* englishItem_ = nullptr;
  std::array<QAction*, 4> comItems_{};
  QAction* readProgramItem_ = nullptr;
  QAction* compareItem_ = nullptr;

  QLabel* warningPanel_ = nullptr;
  QPushButton* editorButton_ = nullptr;
  QPushButton* simulationButton_ = nullptr;
  std::array<QPushButton*, 5> showButtons_{};  // ShowDI, ShowDQ, ShowAuxiliary, ShowTimer, ShowCounter
  QProgressBar* commProgressBar_ = nullptr;
  QLabel* downloadLabel_ = nullptr;
  LadderDrawGrid* grid_ = nullptr;
  LadderPopupMenus* popupMenus_ = nullptr;
  QLineEdit* commentMaskEdit_ = nullptr;
  int commentLine_ = 0;  // the line the open comment editor belongs to
  std::unique_ptr<QTranslator> qtTranslator_;
  SimulationPanel* panel_ = nullptr;
  WarningForm* warningForm_ = nullptr;
  QTimer* timer2_ = nullptr;
  QAction* simulationToggle_ = nullptr;
  QToolButton* pauseButton_ = nullptr;
  QToolButton* stepButton_ = nullptr;
  QComboBox* speedBox_ = nullptr;
  TraceView* traceView_ = nullptr;
  QToolButton* traceButton_ = nullptr;
  QSet<QAction*> modeDisabled_;  // actions simulation mode switched off
  GridCell savedCell_{1, 1};
  bool warningsExist_ = false;
  int warningWordIndex_ = 1;
  bool simulationShown_ = false;  // the window shows simulation mode
  bool qtCatalogueLoaded_ = true;
  ParameterWindows* parameterWindows_ = nullptr;
  PortMenu* portMenu_ = nullptr;
  TransferController* transfer_ = nullptr;
  EditCommands* editCommands_ = nullptr;
  PrintCommands* printCommands_ = nullptr;
  RecentProjects* recentProjects_ = nullptr;
  RecoveryKeeper* recovery_ = nullptr;
  TopRow* topRow_ = nullptr;
  TestBench* bench_ = nullptr;
};

} // namespace ladder
