#pragma once
// MainForm: the editor's main window. It owns the open project's document,
// the simulation session and the message boxes, and assembles the parts
// that do the work: each adds its own menu, docks and top-row controls and
// retranslates them when the language changes. The window keeps the
// caption, the layout (the menu bar's order, the top row over the grid, the
// docks), the start-up order and what is asked before closing.

#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <memory>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"
#include "ui/common/dialogs.hpp"
#include "ui/common/qt_document.hpp"
#include "ui/sim/simulation_session.hpp"

class QMenu;

namespace ladder {

class DiagramEditor;
class EditCommands;
class FileCommands;
class HelpCommands;
class LanguageCommands;
class ParameterCommands;
class PrintCommands;
class SimulationCommands;
class TopRow;
class TransferController;
class WarningsIndicator;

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
  Language language() const { return document_->language(); }

  // Resets the whole program state: a new Turkish work on COM1 with ladder symbols.
  void Initialize_All();
  // Title, then " - " and the project's base name once there is one.
  void UpdateMainFormCaption();
  // Applies the current language to the menus and the controls.
  void UpdateLanguage();
  // Asks whether to quit; true allows closing.
  bool ConfirmExit();

  // Start-up, in this order: the window's size, place and docks as the user
  // left them (false when none are stored); the unsaved work that editors
  // which did not end properly left behind; the project on the command line.
  bool restoreWindowState();
  void offerRecovery();
  void openFromCommandLine(const QStringList& arguments);

  // The grid's left edge, which the top row lines up with.
  static constexpr int kGridLeft = 18;

 signals:
  // The language changed: each part retranslates its menus, docks and controls.
  void languageChanged(ladder::Language language);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildLayout();
  void buildParts();
  void connectParts();
  void placeMenus();
  // File, Edit, Parameters, Data Transfer and Miscellaneous with every
  // action in them are off while the simulation runs.
  void setModeMenusEnabled(bool enabled);
  // The caption, the unsaved marker and the language of a replaced project.
  void documentChanged(const DocumentChange& change);

  QtDocument* document_;
  SimulationSession* session_;
  std::unique_ptr<Dialogs> dialogs_;
  Language shownLanguage_ = Language::Turkish;  // the language the controls show

  TopRow* topRow_ = nullptr;
  QWidget* area_ = nullptr;  // the top row over the grid
  FileCommands* files_ = nullptr;
  EditCommands* edits_ = nullptr;
  ParameterCommands* parameters_ = nullptr;
  DiagramEditor* diagram_ = nullptr;
  SimulationCommands* simulation_ = nullptr;
  LanguageCommands* languages_ = nullptr;
  TransferController* transfer_ = nullptr;
  PrintCommands* printing_ = nullptr;
  HelpCommands* help_ = nullptr;
  WarningsIndicator* warnings_ = nullptr;
  QSet<QAction*> modeDisabled_;  // actions simulation mode switched off
};

} // namespace ladder
