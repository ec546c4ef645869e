#include "ui/app/resources.hpp"
#include "ui/app/main_window.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScrollBar>
#include <QSettings>
#include <QTranslator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

#include "core/edit/edits.hpp"
#include "core/model/editing.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "core/check/syntax_check.hpp"
#include "core/check/warnings_check.hpp"
#include "core/sim/simulation_panel.hpp"
#include "core/text/ui_texts.hpp"
#include "ui/app/warning_form.hpp"
#include "ui/app/about_form.hpp"
#include "ui/app/edit_commands.hpp"
#include "ui/app/print_commands.hpp"
#include "ui/app/recent_projects.hpp"
#include "ui/app/recovery_keeper.hpp"
#include "ui/app/top_row.hpp"
#include "common/qt_text.hpp"
#include "ui/common/qt_document.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/editor/popup_menus.hpp"
#include "ui/lcdmenu/menu_set_form.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "ui/sim/simulation_session.hpp"
#include "ui/sim/test_bench.hpp"
#include "ui/sim/trace_view.hpp"
#include "ui/params/parameter_windows.hpp"
#include "ui/device/port_menu.hpp"
#include "ui/device/transfer_controller.hpp"

namespace ladder {
namespace {


// Menus of the menu bar, in order, and the items each holds.
enum MenuIndex { kFileMenu, kSettingsMenu, kDiagramMenu, kTransferMenu, kMiscMenu, kPortMenu };

} // namespace

MainForm::MainForm(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QMainWindow(parent),
      document_(new QtDocument(this)),
      session_(new SimulationSession(*document_, this)),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>(&document_->model().languageTurkish)) {
  ensureResources();
  setObjectName("MainForm");
  setWindowIcon(QIcon(QStringLiteral(":/ladder/icon.png")));
  buildMenus();
  buildTopRow();
  buildParameterWindows();
  buildTransfer();
  // Undo, redo and the line clipboard over the document's history.
  editCommands_ = new EditCommands(*document_, *session_, *grid_, *dialogs_, this);
  connect(this, &MainForm::languageChanged, editCommands_, &EditCommands::updateLanguage);
  menuBar()->insertMenu(menus_[kSettingsMenu]->menuAction(), editCommands_->menu());
  // Unsaved work is marked in the caption and kept in a recovery copy.
  recovery_ = new RecoveryKeeper(*document_, QString(), this);
  connect(document_, &QtDocument::changed, this, &MainForm::documentChanged);
  printCommands_ = new PrintCommands(document_->model(), *dialogs_, menu(MainMenuItem::File), action(MainMenuItem::FileExit), this);
  connect(this, &MainForm::languageChanged, printCommands_, &PrintCommands::updateLanguage);
  recentProjects_ = new RecentProjects(menu(MainMenuItem::File), action(MainMenuItem::FileExit), this);
  connect(this, &MainForm::languageChanged, recentProjects_, &RecentProjects::updateLanguage);
  connect(recentProjects_, &RecentProjects::openRequested, this, &MainForm::openRecentProject);
  Initialize_All();
}

MainForm::~MainForm() = default;

QMenu* MainForm::menu(MainMenuItem item) const {
  switch (item) {
    case MainMenuItem::File: return menus_[kFileMenu];
    case MainMenuItem::Parameters: return menus_[kSettingsMenu];
    case MainMenuItem::Diagram: return menus_[kDiagramMenu];
    case MainMenuItem::DataTransfer: return menus_[kTransferMenu];
    case MainMenuItem::Miscellaneous: return menus_[kMiscMenu];
    case MainMenuItem::Port: return menus_[kPortMenu];
    default: return nullptr;
  }
}

namespace {

// One entry of a menu built from a table: its item, its object name, its
// shortcut and what it does (nothing: connected elsewhere). A null name is a
// separator.
struct MenuEntry {
  MainMenuItem item;
  const char* name;
  QKeySequence keys;
  void (MainForm::*slot)();
};

} // namespace

QAction* MainForm::addMenuAction(QMenu* menu, MainMenuItem item, const char* name) {
  QAction* a = menu->addAction(QString());
  a->setObjectName(name);
  actions_[static_cast<std::size_t>(item)] = a;
  return a;
}

QMenu* MainForm::addSubmenu(QMenu* parent, MainMenuItem item, int menuIndex, const char* name) {
  QMenu* m = parent ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  menus_[static_cast<std::size_t>(menuIndex)] = m;
  actions_[static_cast<std::size_t>(item)] = m->menuAction();
  return m;
}

void MainForm::buildMenus() {
  const auto addEntries = [this](QMenu* menu, std::initializer_list<MenuEntry> entries) {
    for (const MenuEntry& e : entries) {
      if (!e.name) {
        menu->addSeparator();
        continue;
      }
      QAction* a = addMenuAction(menu, e.item, e.name);
      a->setShortcut(e.keys);
      if (e.slot) connect(a, &QAction::triggered, this, e.slot);
    }
  };
  addEntries(addSubmenu(nullptr, MainMenuItem::File, kFileMenu, "FileMenuItem"),
             {{MainMenuItem::FileNew, "FileNewItem", QKeySequence(Qt::CTRL | Qt::Key_N), &MainForm::FileNewItemClick},
              {MainMenuItem::FileOpen, "FileOpenItem", QKeySequence(Qt::CTRL | Qt::Key_O), &MainForm::FileOpenItemClick},
              {MainMenuItem::FileSave, "FileSaveItem", QKeySequence(Qt::CTRL | Qt::Key_S), &MainForm::FileSaveItemClick},
              {MainMenuItem::FileSaveAs, "FileSaveAsItem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
               &MainForm::FileSaveAsItemClick},
              {MainMenuItem::FileExit, nullptr, {}, nullptr},
              {MainMenuItem::FileExit, "FileExitItem", QKeySequence(Qt::CTRL | Qt::Key_Q), &MainForm::closeWindow}});
  // The parameter windows are connected where they are made.
  addEntries(addSubmenu(nullptr, MainMenuItem::Parameters, kSettingsMenu, "ParametersMenuItem"),
             {{MainMenuItem::DiscreteInputs, "DiscreteInputsMenuItem", {}, nullptr},
              {MainMenuItem::DiscreteOutputs, "DiscreteOutputsMenuItem", {}, nullptr},
              {MainMenuItem::Auxiliaries, "AuxillariesMenuItem", {}, nullptr},
              {MainMenuItem::Timers, "TimersMenuItem", {}, nullptr},
              {MainMenuItem::Counters, "CountersMenuItem", {}, nullptr},
              {MainMenuItem::LcdMenuDesigner, "LCDMenuDesignerMenuItem", {}, &MainForm::LCDMenuDesignerMenuItemClick}});
  buildDiagramMenu();
  buildLanguageMenu();
  buildTransferMenu();
  addEntries(addSubmenu(nullptr, MainMenuItem::Miscellaneous, kMiscMenu, "MiscellaneousMenuItem"),
             {{MainMenuItem::About, "AboutMenuItem", {}, &MainForm::showAbout}});
}

void MainForm::buildDiagramMenu() {
  QMenu* diagram = addSubmenu(nullptr, MainMenuItem::Diagram, kDiagramMenu, "DiagramMenuItem");
  QAction* ladderMode = addMenuAction(diagram, MainMenuItem::LadderMode, "LadderModeMenuItem");
  QAction* electricalMode = addMenuAction(diagram, MainMenuItem::ElectricalMode, "ElectricalModeMenuItem");
  for (QAction* a : {ladderMode, electricalMode}) a->setCheckable(true);
  connect(ladderMode, &QAction::triggered, this, [this] { document_->document().setDiagramMode(0); });
  connect(electricalMode, &QAction::triggered, this, [this] { document_->document().setDiagramMode(1); });
  connect(diagram, &QMenu::aboutToShow, this, [this, ladderMode, electricalMode] {
    ladderMode->setChecked(model().diagramMode == 0);
    electricalMode->setChecked(model().diagramMode != 0);
  });
}

// The language menu keeps its captions in both languages at once.
void MainForm::buildLanguageMenu() {
  languageMenu_ = menuBar()->addMenu(qs(kLanguageMenuCaption));
  languageMenu_->setObjectName("LanguageMenu");
  turkishItem_ = languageMenu_->addAction(qs(kTurkishMenuCaption));
  turkishItem_->setObjectName("TurkishMenuItem");
  englishItem_ = languageMenu_->addAction(qs(kEnglishMenuCaption));
  englishItem_->setObjectName("EnglishMenuItem");
  for (QAction* a : {turkishItem_, englishItem_}) a->setCheckable(true);
  connect(turkishItem_, &QAction::triggered, this, [this] { document_->document().setLanguageTurkish(1); });
  connect(englishItem_, &QAction::triggered, this, [this] { document_->document().setLanguageTurkish(0); });
  connect(languageMenu_, &QMenu::aboutToShow, this, [this] {
    turkishItem_->setChecked(model().languageTurkish != 0);
    englishItem_->setChecked(model().languageTurkish == 0);
  });
}

void MainForm::buildTransferMenu() {
  QMenu* transfer = addSubmenu(nullptr, MainMenuItem::DataTransfer, kTransferMenu, "DataTransferMenuItem");
  QMenu* port = addSubmenu(transfer, MainMenuItem::Port, kPortMenu, "PortMenuItem");
  portMenu_ = new PortMenu(port, *document_, *dialogs_, this);
  connect(this, &MainForm::languageChanged, portMenu_, &PortMenu::refresh);
  for (int n = 1; n <= 4; ++n) comItems_[static_cast<std::size_t>(n - 1)] = portMenu_->comItem(n);
  transfer->addSeparator();
  addMenuAction(transfer, MainMenuItem::Download, "DownloadMenuItem");
  readProgramItem_ = transfer->addAction(QString());
  readProgramItem_->setObjectName("ReadProgramMenuItem");
  compareItem_ = transfer->addAction(QString());
  compareItem_->setObjectName("CompareMenuItem");
  transfer->addSeparator();
  addMenuAction(transfer, MainMenuItem::EraseSoftware, "EraseSoftwareMenuItem");
}

void MainForm::buildTopRow() {
  auto* central = new QWidget(this);
  central->setObjectName("MainArea");
  setCentralWidget(central);
  // The top row keeps its controls in their order and widths, on a second
  // line where the window is too narrow; the grid takes the rest of the
  // window and the panel groups dock below it.
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* topRow = new TopRow(kGridLeft, central);
  topRow_ = topRow;
  column->addWidget(topRow);
  auto* gridRow = new QHBoxLayout;
  gridRow->setContentsMargins(kGridLeft, 0, 0, 0);
  column->addLayout(gridRow, 1);

  buildTopRowControls(topRow);
  buildGrid(central, gridRow);
  buildSimulationParts();
}

// What the top row's controls do.
void MainForm::buildTopRowControls(TopRow* topRow) {
  warningPanel_ = topRow->warningPanel();
  warningPanel_->installEventFilter(this);
  editorButton_ = topRow->editorButton();
  connect(editorButton_, &QPushButton::clicked, this, &MainForm::EditorButtonClick);
  simulationButton_ = topRow->simulationButton();
  connect(simulationButton_, &QPushButton::clicked, this, &MainForm::SimulationButtonClick);
  // ShowDI, ShowDQ, ShowAuxiliary, ShowTimer, ShowCounter toggle these groups.
  const PanelGroup showGroups[] = {PanelGroup::Inputs, PanelGroup::Outputs, PanelGroup::AuxCoils, PanelGroup::Timers,
                                   PanelGroup::Counters};
  for (int i = 0; i < 5; ++i) {
    showButtons_[i] = topRow->showButtons()[static_cast<std::size_t>(i)];
    const PanelGroup group = showGroups[i];
    connect(showButtons_[i], &QPushButton::clicked, this, [this, group] {
      QDockWidget* dock = panel_->group(group);
      dock->setVisible(!dock->isVisible());
    });
  }
  commProgressBar_ = topRow->progressBar();
  downloadLabel_ = topRow->downloadLabel();
  buildSpeedControls(topRow);
}

// The ladder grid, its comment editor and its pop-up menus.
void MainForm::buildGrid(QWidget* central, QHBoxLayout* gridRow) {
  grid_ = new LadderDrawGrid(*document_, *session_, central);
  gridRow->addWidget(grid_);
  connect(grid_, &LadderDrawGrid::popupRequested, this, &MainForm::openPopup);
  connect(grid_, &LadderDrawGrid::commentEditRequested, this, &MainForm::LadderDrawGridDblClick);
  // The comment editor belongs to one line: a scroll of the grid stores it.
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &MainForm::CommentMaskEditExit);
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &MainForm::CommentMaskEditExit);
  connect(grid_, &LadderDrawGrid::zoomChanged, this, &MainForm::CommentMaskEditExit);

  commentMaskEdit_ = new QLineEdit(central);
  commentMaskEdit_->setObjectName("CommentMaskEdit");
  commentMaskEdit_->setMaxLength(38);
  commentMaskEdit_->resize(GridLayout::kColumnWidths[kGridCommentColumn], 21);
  commentMaskEdit_->hide();
  commentMaskEdit_->installEventFilter(this);
  connect(commentMaskEdit_, &QLineEdit::returnPressed, this, [this] {
    CommentMaskEditExit();
    grid_->setFocus(Qt::OtherFocusReason);
  });

  popupMenus_ = new LadderPopupMenus(*document_, this);
  connect(this, &MainForm::languageChanged, popupMenus_, &LadderPopupMenus::updateLanguage);
  connect(popupMenus_, &LadderPopupMenus::insertLineRequested, this, &MainForm::InsertLineClick);
  connect(popupMenus_, &LadderPopupMenus::deleteLineRequested, this, &MainForm::DeleteLineClick);
  // The line commands also work from the keyboard while the grid has the focus.
  grid_->addActions(popupMenus_->lineActions());
}

// The simulation panel, the timing trace, the two timers, the warnings
// window and the F9 toggle.
void MainForm::buildSimulationParts() {
  panel_ = new SimulationPanel(model(), session_->simulation(), this);
  connect(this, &MainForm::languageChanged, panel_, &SimulationPanel::updateLanguage);
  connect(panel_, &SimulationPanel::scanned, this, &MainForm::repaintGrid);
  traceView_ = new TraceView(session_->trace(), *dialogs_, &model().languageTurkish, this);
  connect(this, &MainForm::languageChanged, traceView_, &TraceView::updateLanguage);
  addDockWidget(Qt::BottomDockWidgetArea, traceView_);
  traceView_->hide();
  connect(traceButton_, &QToolButton::toggled, traceView_, &QWidget::setVisible);
  connect(traceView_->toggleViewAction(), &QAction::toggled, traceButton_, &QToolButton::setChecked);
  connect(panel_, &SimulationPanel::scanned, this, [this] {
    session_->trace().update(session_->simulation());
    traceView_->recorded();
  });
  // What shows the simulation follows its ticks and its mode.
  connect(session_, &SimulationSession::ticked, this, [this](bool scanned) {
    traceView_->recorded();
    if (scanned) {
      panel_->refresh();
      repaintGrid();
    } else {
      panel_->refreshRunningTimes();
    }
  });
  connect(session_, &SimulationSession::stateChanged, this, &MainForm::simulationStateChanged);
  connect(session_, &SimulationSession::refused, this, &MainForm::ShowSyntaxError);
  connect(session_, &SimulationSession::warningsChecked, this, &MainForm::ShowWarnings);
  timer2_ = new QTimer(this);
  timer2_->setObjectName("Timer2");
  timer2_->setInterval(1000);
  connect(timer2_, &QTimer::timeout, this, &MainForm::Timer2Timer);
  warningForm_ = new WarningForm(&model().languageTurkish, this);
  connect(this, &MainForm::languageChanged, warningForm_, &WarningForm::updateLanguage);

  // F9 enters and leaves simulation mode; it lives outside the menus, which
  // are disabled while the simulation runs.
  simulationToggle_ = new QAction(this);
  simulationToggle_->setObjectName("SimulationToggle");
  simulationToggle_->setShortcut(QKeySequence(Qt::Key_F9));
  simulationToggle_->setShortcutContext(Qt::WindowShortcut);
  addAction(simulationToggle_);
  connect(simulationToggle_, &QAction::triggered, this, [this] {
    if (session_->active()) {
      EditorButtonClick();
    } else {
      SimulationButtonClick();
    }
  });

  bench_ = new TestBench(model(), *session_, *panel_, *traceView_, *dialogs_, this,
                         {topRow_->recordButton(), topRow_->nextChangeButton(), topRow_->changeLabel()});
  session_->attach(bench_);
  connect(this, &MainForm::languageChanged, bench_, &TestBench::updateLanguage);
  menuBar()->insertMenu(languageMenu_->menuAction(), bench_->menu());
}

void MainForm::buildSpeedControls(TopRow* topRow) {
  pauseButton_ = topRow->pauseButton();
  connect(pauseButton_, &QToolButton::toggled, session_, &SimulationSession::setPaused);
  connect(session_, &SimulationSession::pausedChanged, this, [this](bool paused) {
    pauseButton_->setChecked(paused);
    // The caption says what a click does, also when paused before simulation.
    pauseButton_->setText(qs(paused ? ui_text::kRun : ui_text::kPause, language()));
  });
  stepButton_ = topRow->stepButton();
  connect(stepButton_, &QToolButton::clicked, session_, &SimulationSession::step);
  speedBox_ = topRow->speedBox();
  for (int speed : {1, 10, 100}) speedBox_->addItem(QStringLiteral("\u00d7%1").arg(speed), speed);
  speedBox_->addItem(QString(), 0);
  connect(speedBox_, &QComboBox::currentIndexChanged, this,
          [this] { session_->setSpeed(speedBox_->currentData().toInt()); });
  connect(session_, &SimulationSession::speedChanged, this,
          [this](int speed) { speedBox_->setCurrentIndex(speedBox_->findData(speed)); });
  traceButton_ = topRow->traceButton();
}

void MainForm::repaintGrid() { grid_->viewport()->update(); }

void MainForm::documentChanged(const DocumentChange& change) {
  setWindowModified(document_->document().isModified());
  switch (change.part) {
    case DocumentChange::Part::Replaced:
      // The editor's comment belonged to the work that is gone.
      commentMaskEdit_->hide();
      grid_->resetDrawing();
      UpdateLanguage();
      break;
    case DocumentChange::Part::Header:
      // The language, the file name after a save, the port or the symbols.
      if (language() != shownLanguage_) {
        UpdateLanguage();
      } else {
        UpdateMainFormCaption();
      }
      break;
    default: break;
  }
}

void MainForm::buildParameterWindows() {
  parameterWindows_ = new ParameterWindows(*document_, *dialogs_, this);
  // Ladder comments may have changed while a window was open.
  connect(parameterWindows_, &ParameterWindows::closed, this, &MainForm::repaintGrid);
  for (auto [item, table] : {std::pair{MainMenuItem::DiscreteInputs, ParameterTable::InputNotes},
                             std::pair{MainMenuItem::DiscreteOutputs, ParameterTable::OutputNotes},
                             std::pair{MainMenuItem::Auxiliaries, ParameterTable::AuxNotes},
                             std::pair{MainMenuItem::Timers, ParameterTable::Timers},
                             std::pair{MainMenuItem::Counters, ParameterTable::Counters}}) {
    connect(action(item), &QAction::triggered, this, [this, table] { parameterWindows_->open(table); });
  }
  connect(grid_, &LadderDrawGrid::elementParametersRequested, this,
          [this](int32_t kind, int32_t number) { parameterWindows_->openForElement(kind, number); });
}

void MainForm::buildTransfer() {
  TransferHost host;
  host.window = this;
  host.document = document_;
  host.dialogs = dialogs_.get();
  host.ports = portMenu_;
  host.progressBar = commProgressBar_;
  host.label = downloadLabel_;
  host.showSyntaxError = [this](const SyntaxError& error) { ShowSyntaxError(error); };
  host.showWarnings = [this](const std::vector<Warning>& warnings) { ShowWarnings(warnings); };
  host.reviewWarnings = [this] { warningForm_->exec(); };
  host.confirmNewWork = [this] { return ConfirmNewWork(); };
  host.selectCell = [this](GridCell cell) {
    if (session_->active()) return;
    grid_->setCurrentCell(cell.column, cell.row);
    grid_->setFocus(Qt::OtherFocusReason);
    activateWindow();
  };
  transfer_ = new TransferController(std::move(host), this);
  connect(this, &MainForm::languageChanged, transfer_, &TransferController::updateLanguage);
  connect(readProgramItem_, &QAction::triggered, transfer_, &TransferController::ReadProgramMenuItemClick);
  connect(compareItem_, &QAction::triggered, transfer_, &TransferController::CompareMenuItemClick);
  connect(action(MainMenuItem::Download), &QAction::triggered, transfer_, &TransferController::DownloadMenuItemClick);
  connect(action(MainMenuItem::EraseSoftware), &QAction::triggered, transfer_,
          &TransferController::EraseSoftwareMenuItemClick);
}

void MainForm::openPopup(QPoint globalPos) {
  if (session_->active()) return;
  if (QMenu* menu = popupMenus_->prepareFor(grid_->currentCell())) menu->popup(globalPos);
}

void MainForm::InsertLineClick() {
  if (session_->active()) return;
  const int line = grid_->currentCell().row;
  if (isLineUsed(model(), kLineCount) &&
      ask(QString::fromStdString(message(Message::LastLineNotEmpty, language())), MessageIcon::Warning,
          MessageButtons::YesNo) != MessageAnswer::Yes) {
    repaintGrid();
    return;
  }
  document_->apply(edits::insertLine(line));
}

void MainForm::DeleteLineClick() {
  if (session_->active()) return;
  const int line = grid_->currentCell().row;
  if (ask(QString::fromStdString(message(Message::LineWillBeDeleted, language())), MessageIcon::Warning,
          MessageButtons::YesNo) == MessageAnswer::Yes) {
    document_->apply(edits::deleteLine(line));
  }
}

void MainForm::LadderDrawGridDblClick() {
  const GridCell cell = grid_->currentCell();
  if (session_->active() || !isCommentColumn(cell.column)) return;
  commentLine_ = cell.row;
  const QRect rect = grid_->cellRect(cell);
  commentMaskEdit_->move(grid_->x() + rect.left() + 2, grid_->y() + rect.top() + 21);
  commentMaskEdit_->resize(rect.width(), commentMaskEdit_->height());
  commentMaskEdit_->setText(QString::fromStdString(model().lineComment(cell.row)->utf8()));
  commentMaskEdit_->show();
  commentMaskEdit_->raise();
  commentMaskEdit_->setFocus(Qt::OtherFocusReason);
}

void MainForm::CommentMaskEditExit() {
  if (!commentMaskEdit_->isVisible()) return;
  // Hidden first: the edit may move the focus, which comes back here.
  commentMaskEdit_->hide();
  document_->apply(edits::lineComment(commentLine_, commentMaskEdit_->text().toStdString()));
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == warningPanel_ && event->type() == QEvent::MouseButtonRelease) {
    WarningPanelClick();
    return true;
  }
  // The editor is left by a click elsewhere, Tab or another window; its own
  // context menu (a popup) takes the focus only for a while.
  if (watched == commentMaskEdit_ && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    CommentMaskEditExit();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainForm::Initialize_All() {
  ProgramModel fresh;
  ladder::Initialize_All(fresh);
  portMenu_->forgetOtherPort();
  document_->document().replace(std::move(fresh), ProjectOrigin::NewWork);
  update();
}

void MainForm::UpdateMainFormCaption() {
  QString caption = qs(kMainWindowTitle);
  if (!model().projectFileName.empty()) caption += " - " + qs(projectBaseName(model().projectFileName));
  // Qt shows "*" in place of the marker while the work has unsaved changes.
  setWindowTitle(caption + "[*]");
  setWindowModified(document_->document().isModified());
}

bool MainForm::applyQtCatalogue(Language language) {
  if (language == Language::English) {
    if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
    qtTranslator_.reset();
    return true;
  }
  if (qtTranslator_) return true;
  auto translator = std::make_unique<QTranslator>();
  // qt_tr pulls in qtbase_tr: the standard buttons and the file dialogs.
  if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  QCoreApplication::installTranslator(translator.get());
  qtTranslator_ = std::move(translator);
  return true;
}

void MainForm::UpdateLanguage() {
  const Language l = language();
  shownLanguage_ = l;
  qtCatalogueLoaded_ = applyQtCatalogue(l);
  for (int i = 0; i < kMainMenuItemCount; ++i) {
    const auto item = static_cast<MainMenuItem>(i);
    if (QAction* a = action(item)) a->setText(qs(mainMenuCaption(item), l));
  }
  auto text = [l](Message name) { return QString::fromStdString(message(name, l)); };
  editorButton_->setText(text(Message::Editor));
  simulationButton_->setText(text(Message::Simulation));
  const Message showTexts[] = {Message::ShowInputs, Message::ShowOutputs, Message::ShowAuxCoils, Message::ShowTimers,
                               Message::Counters};
  for (int i = 0; i < 5; ++i) showButtons_[i]->setText(text(showTexts[i]));
  downloadLabel_->setText(text(Message::DownloadingTo));
  readProgramItem_->setText(qs(ui_text::kReadProgramItem, l));
  compareItem_->setText(qs(ui_text::kCompareItem, l));
  DisplayWarningMessage();
  pauseButton_->setText(qs(pauseButton_->isChecked() ? ui_text::kRun : ui_text::kPause, l));
  pauseButton_->setToolTip(qs(ui_text::kPauseToolTip, l));
  stepButton_->setText(qs(ui_text::kStep, l));
  stepButton_->setToolTip(qs(ui_text::kStepToolTip, l));
  speedBox_->setItemText(3, qs(ui_text::kFastest, l));
  speedBox_->setToolTip(qs(ui_text::kSpeedToolTip, l));
  speedBox_->setAccessibleName(qs(ui_text::kSpeed, l));
  traceButton_->setText(qs(ui_text::kTrace, l));
  simulationToggle_->setText(qs(ui_text::kSimulationToggle, l));
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{editorButton_, simulationButton_, showButtons_[0],
                                                                    showButtons_[1], showButtons_[2], showButtons_[3],
                                                                    showButtons_[4], pauseButton_, stepButton_,
                                                                    traceButton_}) {
    b->setAccessibleName(b->text());
  }
  warningPanel_->setAccessibleName(qs(warningPanelWords()[3], l));
  // Every part retranslates what it added to the window.
  emit languageChanged(l);
  UpdateMainFormCaption();
  repaintGrid();
  update();
}

MessageAnswer MainForm::ask(const QString& text, MessageIcon icon, MessageButtons buttons) {
  return dialogs_->message(this, text, icon, buttons);
}

bool MainForm::ConfirmExit() {
  if (ask(QString::fromStdString(message(Message::ConfirmExit, language())), MessageIcon::Warning, MessageButtons::YesNo) !=
      MessageAnswer::Yes) {
    return false;
  }
  // A recording lives only in the window until it is saved.
  const ScriptRecorder& recording = bench_->recorder();
  return recording.empty() || recording.saved() ||
         ask(qs(ui_text::kQuitWithUnsavedRecording, language()), MessageIcon::Warning, MessageButtons::YesNo) ==
             MessageAnswer::Yes;
}

void MainForm::closeEvent(QCloseEvent* event) {
  if (ConfirmExit()) {
    QSettings settings;
    settings.setValue("window/geometry", saveGeometry());
    settings.setValue("window/state", saveState());
    settings.setValue("grid/zoom", grid_->zoom());
    event->accept();
  } else {
    event->ignore();
  }
}

bool MainForm::ConfirmNewWork() {
  return ask(QString::fromStdString(message(Message::NewWork, language())), MessageIcon::Warning,
             MessageButtons::YesNo) == MessageAnswer::Yes;
}

void MainForm::FileNewItemClick() {
  if (ConfirmNewWork()) Initialize_All();
}

void MainForm::FileOpenItemClick() {
  if (ask(QString::fromStdString(message(Message::OpenWork, language())), MessageIcon::Warning,
           MessageButtons::YesNo) != MessageAnswer::Yes) {
    return;
  }
  const QString path = dialogs_->openProjectFile(this);
  if (path.isEmpty()) {
    update();
    return;
  }
  openProjectPath(path);
}

void MainForm::openRecentProject(const QString& path) {
  if (ask(QString::fromStdString(message(Message::OpenWork, language())), MessageIcon::Warning,
          MessageButtons::YesNo) != MessageAnswer::Yes) {
    return;
  }
  openProjectPath(path);
}

void MainForm::rememberRecentProject(const QString& path) {
  if (recentProjects_) recentProjects_->add(path);
}

bool MainForm::restoreWindowState() {
  const QSettings settings;
  bool zoomRead = false;
  const double zoom = settings.value("grid/zoom").toDouble(&zoomRead);
  if (zoomRead && std::isfinite(zoom)) grid_->setZoom(zoom);
  // A damaged value restores nothing: the window then opens as on a first start.
  if (!restoreGeometry(settings.value("window/geometry").toByteArray())) return false;
  // The docks come back where they were; the panel groups show only in
  // simulation, whatever mode the window was closed in.
  restoreState(settings.value("window/state").toByteArray());
  if (!session_->active()) panel_->hideAll();
  return true;
}

void MainForm::offerRecovery() {
  for (const RecoveryKeeper::Left& left : recovery_->leftBehind()) {
    ProgramModel copy;
    const RecoveryNote note = left.info.value_or(RecoveryNote{});
    const LoadResult loaded = openProject(QFile::encodeName(left.copy).toStdString(), copy);
    if (!left.info || !loaded.ok()) {
      const std::string reason = loaded.ok() ? std::string() : loadErrorText(loaded, language());
      ask(QString::fromStdString(damagedRecoveryText(note, reason, language())), MessageIcon::Warning,
          MessageButtons::Ok);
      RecoveryKeeper::setAside(left);
      continue;
    }
    switch (dialogs_->recoveryChoice(this, QString::fromStdString(recoveryQuestion(note, language())))) {
      case RecoveryChoice::Restore:
        copy.projectFileName = note.project;
        portMenu_->forgetOtherPort();
        RecoveryKeeper::remove(left);
        document_->document().replace(std::move(copy), ProjectOrigin::RecoveryCopy);
        return;  // one restored work; any other copy waits for the next start
      case RecoveryChoice::Discard: RecoveryKeeper::remove(left); break;
      case RecoveryChoice::Later: break;
    }
  }
}

void MainForm::openProjectPath(const QString& path) {
  // A file that fails leaves the work as it was.
  ProgramModel opened = model();
  const LoadResult loaded = openProject(path.toStdString(), opened);
  if (!loaded.ok()) {
    ask(QString::fromStdString(loadErrorText(loaded, language())), MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  portMenu_->forgetOtherPort();  // the project brings its own COMn
  rememberRecentProject(path);
  // The project brings its own language, port and symbol style.
  document_->document().replace(std::move(opened), ProjectOrigin::OpenedFile);
}

void MainForm::openFromCommandLine(const QStringList& arguments) {
  const EditorArguments parsed = parseEditorArguments(arguments);
  if (!parsed.unknownOption.isEmpty()) {
    ask(qs(ui_text::kUnknownOption, language()) + parsed.unknownOption + "\n\n" + qs(ui_text::kCommandLineUsage, language()),
        MessageIcon::Error, MessageButtons::Ok);
  } else if (parsed.tooManyFiles) {
    ask(qs(ui_text::kCommandLineUsage, language()), MessageIcon::Error, MessageButtons::Ok);
  } else if (!parsed.file.isEmpty()) {
    openProjectPath(parsed.file);
  }
}

EditorArguments parseEditorArguments(const QStringList& arguments) {
  EditorArguments parsed;
  bool optionsEnded = false;
  QStringList files;
  for (const QString& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "--version") {
      parsed.version = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      parsed.help = true;
    } else if (!optionsEnded && argument.startsWith('-') && argument.size() > 1) {
      if (parsed.unknownOption.isEmpty()) parsed.unknownOption = argument;
    } else {
      files << argument;
    }
  }
  parsed.tooManyFiles = files.size() > 1;
  if (files.size() == 1) parsed.file = files.first();
  return parsed;
}

void MainForm::FileSaveItemClick() {
  if (model().projectFileName.empty()) {
    FileSaveAsItemClick();
    return;
  }
  saveTo(QString::fromStdString(model().projectFileName), true);
}

void MainForm::FileSaveAsItemClick() {
  const QString path = dialogs_->saveProjectFile(this);
  if (!path.isEmpty()) saveTo(path, false);
}

void MainForm::saveTo(const QString& path, bool keepBackup) {
  ProgramModel written = model();
  const SaveResult saved =
      saveProject(written, path.toStdString(), keepBackup ? SaveBackup::KeepPrevious : SaveBackup::None);
  if (!saved.ok()) {
    ask(QString::fromStdString(saved.systemError), MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  rememberRecentProject(path);
  document_->document().markSaved(written);
}

void MainForm::CheckWarningsAndShow() { ShowWarnings(ladder::CheckWarnings(model())); }

void MainForm::ShowWarnings(const std::vector<Warning>& warnings) {
  // The list keeps the language of the moment it was written.
  warningForm_->setLines(warningsMemoLines(warnings, language()));
  warningsExist_ = !warnings.empty();
  warningWordIndex_ = 1;
  DisplayWarningMessage();
  if (warningsExist_) {
    timer2_->start();
    warningPanel_->show();
  } else {
    timer2_->stop();
    warningPanel_->hide();
  }
}

void MainForm::DisplayWarningMessage() {
  const int index = std::clamp(warningWordIndex_, 1, 4);
  warningPanel_->setText(qs(warningPanelWords()[static_cast<std::size_t>(index - 1)], language()));
}

void MainForm::Timer2Timer() {
  warningWordIndex_ = nextWarningWord(warningWordIndex_);
  DisplayWarningMessage();
}

void MainForm::WarningPanelClick() {
  CheckWarningsAndShow();
  warningForm_->exec();
}

void MainForm::ShowSyntaxError(const SyntaxError& error) {
  if (error.kind == SyntaxError::Kind::Cell) grid_->setCurrentCell(error.gridColumn, error.line);
  repaintGrid();
  ask(QString::fromStdString(syntaxErrorText(error, language())), MessageIcon::Error, MessageButtons::Ok);
}

void MainForm::setModeMenusEnabled(bool enabled) {
  // Every action of the four menus, so that their shortcuts are off as well;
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
  for (QMenu* m : {menu(MainMenuItem::File), editCommands_->menu(), menu(MainMenuItem::Parameters),
                   menu(MainMenuItem::DataTransfer), menu(MainMenuItem::Miscellaneous)}) {
    walk(m);
    m->menuAction()->setEnabled(enabled);
  }
  if (enabled) modeDisabled_.clear();
}

void MainForm::SimulationButtonClick() {
  if (session_->active()) return;
  CommentMaskEditExit();
  session_->start();  // the syntax check's box when it refuses
}

void MainForm::EditorButtonClick() { session_->stop(); }

void MainForm::Timer1Timer() { session_->runDueTicks(); }

// Entering simulation compacts the panel to what the diagram uses, shows
// the simulation's controls and turns the editing menus off; leaving undoes
// it and puts the cursor back where editing left it.
void MainForm::simulationStateChanged(SimulationSession::State state) {
  const bool active = state != SimulationSession::State::Editing;
  if (active == simulationShown_) return;
  simulationShown_ = active;
  simulationButton_->setEnabled(!active);
  editorButton_->setEnabled(active);
  setModeMenusEnabled(!active);
  for (QPushButton* b : showButtons_) b->setVisible(active);
  for (QWidget* w : std::initializer_list<QWidget*>{pauseButton_, stepButton_, speedBox_}) w->setVisible(active);
  if (!active) {
    panel_->hideAll();
    grid_->setCurrentCell(savedCell_.column, savedCell_.row);
    repaintGrid();
    return;
  }
  panel_->refresh();
  savedCell_ = grid_->currentCell();
  grid_->setCurrentCell(kGridCommentColumn, savedCell_.row);
  panel_->compact();
  const PanelGroup groups[] = {PanelGroup::Inputs, PanelGroup::Outputs, PanelGroup::AuxCoils, PanelGroup::Timers,
                               PanelGroup::Counters};
  for (int i = 0; i < 5; ++i) showButtons_[i]->setEnabled(panel_->layout()[groups[i]].visible);
  panel_->updateToolTips(language());
  traceView_->setLanes(panel_->layout());
  traceView_->setMarks({});
  traceView_->canvas()->setCursorTick(-1);
  repaintGrid();
}

void MainForm::LCDMenuDesignerMenuItemClick() {
  MenuSETForm form(*document_, *dialogs_, this);
  form.exec();
  repaintGrid();
}

void MainForm::showAbout() {
  if (model().languageTurkish != 0) {
    HakkindaForm(this).exec();
  } else {
    AboutForm(this).exec();
  }
}

} // namespace ladder
