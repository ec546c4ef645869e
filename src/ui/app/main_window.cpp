#include "ui/app/main_window.hpp"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QVBoxLayout>
#include <functional>

#include "convert/qt_text.hpp"
#include "core/model/project_file.hpp"
#include "ui/editor/edit_commands.hpp"
#include "ui/file/file_commands.hpp"
#include "ui/app/help_commands.hpp"
#include "ui/app/language_commands.hpp"
#include "ui/file/print_commands.hpp"
#include "ui/app/resources.hpp"
#include "ui/check/warnings_indicator.hpp"
#include "ui/common/top_row.hpp"
#include "ui/device/transfer_controller.hpp"
#include "ui/editor/diagram_editor.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/params/parameter_commands.hpp"
#include "ui/params/parameter_windows.hpp"
#include "ui/sim/simulation_commands.hpp"

namespace ladder {

MainForm::MainForm(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QMainWindow(parent),
      document_(new QtDocument(this)),
      session_(new SimulationSession(*document_, this)),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>(&document_->model().languageTurkish)) {
  ensureResources();
  setObjectName("MainForm");
  setWindowIcon(QIcon(QStringLiteral(":/ladder/icon.png")));
  buildLayout();
  buildParts();
  connectParts();
  placeMenus();
  Initialize_All();
}

MainForm::~MainForm() = default;

// The top row over the grid, which takes the rest of the window; the panel
// groups and the trace dock below it, the test results beside it.
void MainForm::buildLayout() {
  area_ = new QWidget(this);
  area_->setObjectName("MainArea");
  setCentralWidget(area_);
  topRow_ = new TopRow(kGridLeft, area_);
  // The row's captions use the grid's small font, as the relay's own
  // programs did; a caption that still does not fit widens its button.
  topRow_->setFont(LadderDrawGrid::gridFont());
}

void MainForm::buildParts() {
  warnings_ = new WarningsIndicator(model(), *topRow_, this);
  diagram_ = new DiagramEditor(*document_, *session_, *dialogs_, area_);
  auto* column = new QVBoxLayout(area_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(topRow_);
  auto* gridRow = new QHBoxLayout;
  gridRow->setContentsMargins(kGridLeft, 0, 0, 0);
  gridRow->addWidget(diagram_->grid());
  column->addLayout(gridRow, 1);

  files_ = new FileCommands(*document_, *dialogs_, this);
  edits_ = new EditCommands(*document_, *session_, *diagram_->grid(), *dialogs_, this);
  parameters_ = new ParameterCommands(*document_, *dialogs_, this);
  simulation_ = new SimulationCommands(*session_, *dialogs_, this, *topRow_);
  languages_ = new LanguageCommands(*document_, this);
  transfer_ = new TransferController(*document_, *dialogs_, this, *topRow_);
  printing_ = new PrintCommands(model(), *dialogs_, files_->menu(), files_->commandsPlace(), this);
  help_ = new HelpCommands(*document_, this);
}

void MainForm::connectParts() {
  // Qt's catalogue first, so that the parts' standard buttons follow.
  connect(this, &MainForm::languageChanged, languages_, &LanguageCommands::updateLanguage);
  connect(this, &MainForm::languageChanged, files_, &FileCommands::updateLanguage);
  connect(this, &MainForm::languageChanged, edits_, &EditCommands::updateLanguage);
  connect(this, &MainForm::languageChanged, parameters_, &ParameterCommands::updateLanguage);
  connect(this, &MainForm::languageChanged, diagram_, &DiagramEditor::updateLanguage);
  connect(this, &MainForm::languageChanged, simulation_, &SimulationCommands::updateLanguage);
  connect(this, &MainForm::languageChanged, transfer_, &TransferController::updateLanguage);
  connect(this, &MainForm::languageChanged, printing_, &PrintCommands::updateLanguage);
  connect(this, &MainForm::languageChanged, help_, &HelpCommands::updateLanguage);
  connect(this, &MainForm::languageChanged, warnings_, &WarningsIndicator::updateLanguage);

  connect(document_, &QtDocument::changed, this, &MainForm::documentChanged);
  connect(session_, &SimulationSession::stateChanged, this,
          [this](SimulationSession::State state) { setModeMenusEnabled(state == SimulationSession::State::Editing); });
  connect(session_, &SimulationSession::warningsChecked, warnings_, &WarningsIndicator::ShowWarnings);
  connect(simulation_, &SimulationCommands::scanned, diagram_, &DiagramEditor::repaint);
  // Ladder comments may have changed while a parameter window was open.
  connect(parameters_, &ParameterCommands::closed, diagram_, &DiagramEditor::repaint);
  connect(diagram_->grid(), &LadderDrawGrid::elementParametersRequested, this,
          [this](int32_t kind, int32_t number) { parameters_->windows()->openForElement(kind, number); });
  // A download checks the project as the simulation does.
  connect(transfer_, &TransferController::syntaxErrorFound, diagram_, &DiagramEditor::ShowSyntaxError);
  connect(transfer_, &TransferController::warningsChecked, warnings_, &WarningsIndicator::ShowWarnings);
  connect(transfer_, &TransferController::warningsReviewRequested, warnings_, &WarningsIndicator::review);
  connect(transfer_, &TransferController::cellRequested, diagram_, &DiagramEditor::selectCell);
  // A place in the differences from a project file.
  connect(files_, &FileCommands::cellRequested, diagram_, &DiagramEditor::selectCell);
  connect(files_, &FileCommands::resourceRequested, this,
          [this](int32_t kind, int32_t number) { parameters_->windows()->openForElement(kind, number); });
}

void MainForm::placeMenus() {
  for (QMenu* menu : {files_->menu(), edits_->menu(), parameters_->menu(), diagram_->diagramMenu(),
                      simulation_->menu(), languages_->menu(), transfer_->menu(), help_->menu()}) {
    menuBar()->addMenu(menu);
  }
}

void MainForm::documentChanged(const DocumentChange& change) {
  setWindowModified(document_->isModified());
  if (change.part == DocumentChange::Part::Replaced ||
      (change.part == DocumentChange::Part::Header && language() != shownLanguage_)) {
    UpdateLanguage();
  } else if (change.part == DocumentChange::Part::Header) {
    // The file name after a save, the port or the symbols.
    UpdateMainFormCaption();
  }
}

void MainForm::Initialize_All() {
  files_->newWork();
  update();
}

void MainForm::UpdateMainFormCaption() {
  QString caption = qs(kMainWindowTitle);
  if (!model().projectFileName.empty()) caption += " - " + qs(projectBaseName(model().projectFileName));
  // Qt shows "*" in place of the marker while the work has unsaved changes.
  setWindowTitle(caption + "[*]");
  setWindowModified(document_->isModified());
}

void MainForm::UpdateLanguage() {
  shownLanguage_ = language();
  // Every part retranslates what it added to the window.
  emit languageChanged(shownLanguage_);
  UpdateMainFormCaption();
  update();
}

bool MainForm::ConfirmExit() {
  return askYesNo(*dialogs_, this, Message::ConfirmExit, language()) && simulation_->confirmQuit();
}

void MainForm::closeEvent(QCloseEvent* event) {
  if (!ConfirmExit()) {
    event->ignore();
    return;
  }
  QSettings settings;
  settings.setValue("window/geometry", saveGeometry());
  settings.setValue("window/state", saveState());
  diagram_->saveSettings(settings);
  event->accept();
}

bool MainForm::restoreWindowState() {
  const QSettings settings;
  diagram_->restoreSettings(settings);
  // A damaged value restores nothing: the window then opens as on a first start.
  if (!restoreGeometry(settings.value("window/geometry").toByteArray())) return false;
  // The docks come back where they were, whatever mode the window was closed in.
  restoreState(settings.value("window/state").toByteArray());
  simulation_->windowStateRestored();
  return true;
}

void MainForm::offerRecovery() { files_->offerRecovery(); }

void MainForm::openFromCommandLine(const QStringList& arguments) { files_->openFromCommandLine(arguments); }

void MainForm::setModeMenusEnabled(bool enabled) {
  // Every action of the five menus, so that their shortcuts are off as well;
  // what was unavailable before stays so afterwards.
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->menu()) walk(a->menu());
      if (enabled) {
        if (modeDisabled_.contains(a)) a->setEnabled(true);
      } else if (a->isEnabled()) {
        modeDisabled_.insert(a);
        a->setEnabled(false);
      }
    }
  };
  for (QMenu* m : {files_->menu(), edits_->menu(), parameters_->menu(), transfer_->menu(), help_->menu()}) {
    walk(m);
    m->menuAction()->setEnabled(enabled);
  }
  if (enabled) modeDisabled_.clear();
}

} // namespace ladder
