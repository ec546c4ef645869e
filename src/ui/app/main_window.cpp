#include "ui/app/resources.hpp"
#include "ui/app/main_window.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

#include "core/model/editing.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "core/sim/scan_engine.hpp"
#include "ui/app/about_form.hpp"
#include "ui/app/qt_text.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/editor/popup_menus.hpp"
#include "ui/params/parameter_windows.hpp"

namespace ladder {
namespace {

constexpr int kMessageLineWillBeDeleted = 18;
constexpr int kMessageLastLineNotEmpty = 19;
constexpr int kMessageExit = 20;
constexpr int kMessageNewWork = 52;
constexpr int kMessageOpenWork = 53;

// Menus of the menu bar, in order, and the items each holds.
enum MenuIndex { kFileMenu, kSettingsMenu, kDiagramMenu, kTransferMenu, kMiscMenu, kPortMenu };

// The base name: what follows the last "\" or "/" (all of it if there is none).
QString baseName(const std::string& path) {
  const QString full = QString::fromStdString(path);
  const qsizetype cut = std::max(full.lastIndexOf('\\'), full.lastIndexOf('/'));
  return full.mid(cut + 1);
}

} // namespace

MainForm::MainForm(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>(&model_.languageTurkish)) {
  ensureResources();
  setObjectName("MainForm");
  setWindowIcon(QIcon(QStringLiteral(":/ladder/icon.png")));
  buildMenus();
  buildTopRow();
  buildParameterWindows();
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

void MainForm::buildMenus() {
  auto add = [this](QMenu* menu, MainMenuItem item, const char* name) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(name);
    actions_[static_cast<std::size_t>(item)] = a;
    return a;
  };
  auto addMenu = [this](QMenu* parent, MainMenuItem item, MenuIndex index, const char* name) {
    QMenu* m = parent ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    menus_[index] = m;
    actions_[static_cast<std::size_t>(item)] = m->menuAction();
    return m;
  };

  QMenu* file = addMenu(nullptr, MainMenuItem::File, kFileMenu, "FileMenuItem");
  connect(add(file, MainMenuItem::FileNew, "FileNewItem"), &QAction::triggered, this, &MainForm::FileNewItemClick);
  connect(add(file, MainMenuItem::FileOpen, "FileOpenItem"), &QAction::triggered, this, &MainForm::FileOpenItemClick);
  connect(add(file, MainMenuItem::FileSave, "FileSaveItem"), &QAction::triggered, this, &MainForm::FileSaveItemClick);
  connect(add(file, MainMenuItem::FileSaveAs, "FileSaveAsItem"), &QAction::triggered, this,
          &MainForm::FileSaveAsItemClick);
  file->addSeparator();
  connect(add(file, MainMenuItem::FileExit, "FileExitItem"), &QAction::triggered, this, &QWidget::close);

  // The LCD menu designer comes with its own window; until then its item is
  // shown but unavailable. The other items open the parameter windows.
  QMenu* settings = addMenu(nullptr, MainMenuItem::Parameters, kSettingsMenu, "ParametersMenuItem");
  for (auto [item, name] : {std::pair{MainMenuItem::DiscreteInputs, "DiscreteInputsMenuItem"},
                            std::pair{MainMenuItem::DiscreteOutputs, "DiscreteOutputsMenuItem"},
                            std::pair{MainMenuItem::Auxiliaries, "AuxillariesMenuItem"},
                            std::pair{MainMenuItem::Timers, "TimersMenuItem"},
                            std::pair{MainMenuItem::Counters, "CountersMenuItem"},
                            std::pair{MainMenuItem::LcdMenuDesigner, "LCDMenuDesignerMenuItem"}}) {
    add(settings, item, name);
  }
  action(MainMenuItem::LcdMenuDesigner)->setEnabled(false);

  QMenu* diagram = addMenu(nullptr, MainMenuItem::Diagram, kDiagramMenu, "DiagramMenuItem");
  QAction* ladderMode = add(diagram, MainMenuItem::LadderMode, "LadderModeMenuItem");
  QAction* electricalMode = add(diagram, MainMenuItem::ElectricalMode, "ElectricalModeMenuItem");
  for (QAction* a : {ladderMode, electricalMode}) a->setCheckable(true);
  connect(ladderMode, &QAction::triggered, this, [this] {
    model_.diagramMode = 0;
    repaintGrid();
  });
  connect(electricalMode, &QAction::triggered, this, [this] {
    model_.diagramMode = 1;
    repaintGrid();
  });
  connect(diagram, &QMenu::aboutToShow, this, [this, ladderMode, electricalMode] {
    ladderMode->setChecked(model_.diagramMode == 0);
    electricalMode->setChecked(model_.diagramMode != 0);
  });

  languageMenu_ = menuBar()->addMenu(qs(kLanguageMenuCaption));
  languageMenu_->setObjectName("LanguageMenu");
  turkishItem_ = languageMenu_->addAction(qs(kTurkishMenuCaption));
  turkishItem_->setObjectName("TurkishMenuItem");
  englishItem_ = languageMenu_->addAction(qs(kEnglishMenuCaption));
  englishItem_->setObjectName("EnglishMenuItem");
  for (QAction* a : {turkishItem_, englishItem_}) a->setCheckable(true);
  connect(turkishItem_, &QAction::triggered, this, [this] {
    model_.languageTurkish = 1;
    UpdateLanguage();
  });
  connect(englishItem_, &QAction::triggered, this, [this] {
    model_.languageTurkish = 0;
    UpdateLanguage();
  });
  connect(languageMenu_, &QMenu::aboutToShow, this, [this] {
    turkishItem_->setChecked(model_.languageTurkish != 0);
    englishItem_->setChecked(model_.languageTurkish == 0);
  });

  QMenu* transfer = addMenu(nullptr, MainMenuItem::DataTransfer, kTransferMenu, "DataTransferMenuItem");
  QMenu* port = addMenu(transfer, MainMenuItem::Port, kPortMenu, "PortMenuItem");
  for (int n = 1; n <= 4; ++n) {
    QAction* com = port->addAction(QStringLiteral("COM&%1").arg(n));
    com->setObjectName(QStringLiteral("COM%1MenuItem").arg(n));
    com->setCheckable(true);
    comItems_[static_cast<std::size_t>(n - 1)] = com;
    connect(com, &QAction::triggered, this, [this, n] {
      model_.commPortNumber = n;
      for (int k = 1; k <= 4; ++k) comMenuItem(k)->setChecked(k == n);
    });
  }
  connect(port, &QMenu::aboutToShow, this, [this] {
    for (int k = 1; k <= 4; ++k) comMenuItem(k)->setChecked(k == model_.commPortNumber);
  });
  transfer->addSeparator();
  add(transfer, MainMenuItem::Download, "DownloadMenuItem")->setEnabled(false);
  transfer->addSeparator();
  add(transfer, MainMenuItem::EraseSoftware, "EraseSoftwareMenuItem")->setEnabled(false);

  QMenu* misc = addMenu(nullptr, MainMenuItem::Miscellaneous, kMiscMenu, "MiscellaneousMenuItem");
  connect(add(misc, MainMenuItem::About, "AboutMenuItem"), &QAction::triggered, this, &MainForm::showAbout);
}

void MainForm::buildTopRow() {
  auto* central = new QWidget(this);
  central->setObjectName("MainArea");
  setCentralWidget(central);

  auto place = [](QWidget* w, int left, int width, int height = 25) {
    w->setGeometry(left, 2, width, height);
    w->hide();
  };
  warningPanel_ = new QLabel(central);
  warningPanel_->setObjectName("WarningPanel");
  warningPanel_->setAlignment(Qt::AlignCenter);
  warningPanel_->setStyleSheet("background: red; color: white; font-weight: bold;");
  place(warningPanel_, 18, 81);
  editorButton_ = new QPushButton(central);
  editorButton_->setObjectName("EditorButton");
  place(editorButton_, 236, 60);
  simulationButton_ = new QPushButton(central);
  simulationButton_->setObjectName("SimulationButton");
  place(simulationButton_, 304, 60);
  const char* showNames[] = {"ShowDI", "ShowDQ", "ShowAuxiliary", "ShowTimer", "ShowCounter"};
  for (int i = 0; i < 5; ++i) {
    showButtons_[i] = new QPushButton(central);
    showButtons_[i]->setObjectName(showNames[i]);
    place(showButtons_[i], 394 + 84 * i, 75);
  }
  commProgressBar_ = new QProgressBar(central);
  commProgressBar_->setObjectName("CommProgressBar");
  commProgressBar_->setRange(0, 200);
  place(commProgressBar_, 396, 125, 21);
  downloadLabel_ = new QLabel(central);
  downloadLabel_->setObjectName("DownloadLabel");
  place(downloadLabel_, 532, 300);

  grid_ = new LadderDrawGrid(model_, simulation_, central);
  grid_->setGeometry(18, 28, LadderDrawGrid::kWidth, LadderDrawGrid::kHeight);
  connect(grid_, &LadderDrawGrid::popupRequested, this, &MainForm::openPopup);
  connect(grid_, &LadderDrawGrid::commentEditRequested, this, &MainForm::LadderDrawGridDblClick);
  connect(grid_, &LadderDrawGrid::modelChanged, this, &MainForm::repaintGrid);

  commentMaskEdit_ = new QLineEdit(central);
  commentMaskEdit_->setObjectName("CommentMaskEdit");
  commentMaskEdit_->setMaxLength(38);
  commentMaskEdit_->resize(GridLayout::kColumnWidths[kGridCommentColumn], 21);
  commentMaskEdit_->hide();
  commentMaskEdit_->installEventFilter(this);

  popupMenus_ = new LadderPopupMenus(model_, this);
  connect(popupMenus_, &LadderPopupMenus::changed, this, &MainForm::repaintGrid);
  connect(popupMenus_, &LadderPopupMenus::insertLineRequested, this, &MainForm::InsertLineClick);
  connect(popupMenus_, &LadderPopupMenus::deleteLineRequested, this, &MainForm::DeleteLineClick);
}

void MainForm::repaintGrid() { grid_->viewport()->update(); }

void MainForm::buildParameterWindows() {
  parameterWindows_ = new ParameterWindows(model_, *dialogs_, this);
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

void MainForm::openPopup(QPoint globalPos) {
  if (simulation_.simulationRunning != 0) return;
  if (QMenu* menu = popupMenus_->prepareFor(grid_->currentCell())) menu->popup(globalPos);
}

void MainForm::InsertLineClick() {
  const int line = grid_->currentCell().row;
  if (isLineUsed(model_, kLineCount) &&
      ask(QString::fromStdString(message(kMessageLastLineNotEmpty, language())), MessageIcon::Warning,
          MessageButtons::YesNo) != MessageAnswer::Yes) {
    repaintGrid();
    return;
  }
  ShiftSubsequentLines(model_, line);
  repaintGrid();
}

void MainForm::DeleteLineClick() {
  const int line = grid_->currentCell().row;
  if (ask(QString::fromStdString(message(kMessageLineWillBeDeleted, language())), MessageIcon::Warning,
          MessageButtons::YesNo) == MessageAnswer::Yes) {
    DeleteLine(model_, line);
  }
  repaintGrid();
}

void MainForm::LadderDrawGridDblClick() {
  const GridCell cell = grid_->currentCell();
  if (simulation_.simulationRunning != 0 || !isCommentColumn(cell.column)) return;
  commentLine_ = cell.row;
  const QRect rect = grid_->cellRect(cell);
  commentMaskEdit_->move(grid_->x() + rect.left() + 2, grid_->y() + rect.top() + 21);
  commentMaskEdit_->setText(QString::fromStdString(model_.lineComment(cell.row)->utf8()));
  commentMaskEdit_->show();
  commentMaskEdit_->raise();
  commentMaskEdit_->setFocus(Qt::OtherFocusReason);
}

void MainForm::CommentMaskEditExit() {
  if (!commentMaskEdit_->isVisible()) return;
  if (ShortString<38>* comment = model_.lineComment(commentLine_)) comment->assignUtf8(commentMaskEdit_->text().toStdString());
  commentMaskEdit_->hide();
  repaintGrid();
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == commentMaskEdit_ && event->type() == QEvent::FocusOut) CommentMaskEditExit();
  return QMainWindow::eventFilter(watched, event);
}

void MainForm::Initialize_All() {
  ladder::Initialize_All(model_);
  InitializeSimulation(simulation_, model_);
  grid_->resetDrawing();
  simulation_.pendingScans = 0;
  simulation_.simulationRunning = 0;
  simulation_.powerOnScan = 0;
  UpdateMainFormCaption();
  UpdateLanguage();
  update();
}

void MainForm::UpdateMainFormCaption() {
  QString caption = qs(kMainWindowTitle);
  if (!model_.projectFileName.empty()) caption += " - " + baseName(model_.projectFileName);
  setWindowTitle(caption);
}

void MainForm::UpdateLanguage() {
  const Language l = language();
  for (int i = 0; i < kMainMenuItemCount; ++i) {
    const auto item = static_cast<MainMenuItem>(i);
    if (QAction* a = action(item)) a->setText(qs(mainMenuCaption(item), l));
  }
  auto text = [l](int index) { return QString::fromStdString(message(index, l)); };
  editorButton_->setText(text(11));
  simulationButton_->setText(text(12));
  const int showTexts[] = {13, 14, 16, 15, 17};  // ShowDI, ShowDQ, ShowAuxiliary, ShowTimer, ShowCounter
  for (int i = 0; i < 5; ++i) showButtons_[i]->setText(text(showTexts[i]));
  downloadLabel_->setText(text(44));
  warningPanel_->setText(qs(warningPanelWords()[0], l));
  popupMenus_->updateLanguage(l);
  UpdateMainFormCaption();
  repaintGrid();
  update();
}

MessageAnswer MainForm::ask(const QString& text, MessageIcon icon, MessageButtons buttons) {
  return dialogs_->message(this, text, icon, buttons);
}

bool MainForm::ConfirmExit() {
  return ask(QString::fromStdString(message(kMessageExit, language())), MessageIcon::Warning,
              MessageButtons::YesNo) == MessageAnswer::Yes;
}

void MainForm::closeEvent(QCloseEvent* event) {
  if (ConfirmExit()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainForm::FileNewItemClick() {
  if (ask(QString::fromStdString(message(kMessageNewWork, language())), MessageIcon::Warning,
           MessageButtons::YesNo) == MessageAnswer::Yes) {
    Initialize_All();
  }
}

void MainForm::FileOpenItemClick() {
  if (ask(QString::fromStdString(message(kMessageOpenWork, language())), MessageIcon::Warning,
           MessageButtons::YesNo) != MessageAnswer::Yes) {
    return;
  }
  const QString path = dialogs_->openProjectFile(this);
  if (path.isEmpty()) {
    update();
    return;
  }
  const LoadResult loaded = openProject(path.toStdString(), model_);
  if (!loaded.ok()) {
    ask(QString::fromStdString(loadErrorText(loaded, language())), MessageIcon::Error, MessageButtons::Ok);
  }
  // The project brings its own language, port and symbol style.
  UpdateLanguage();
  repaintGrid();
}

void MainForm::FileSaveItemClick() {
  if (model_.projectFileName.empty()) {
    FileSaveAsItemClick();
    return;
  }
  saveTo(QString::fromStdString(model_.projectFileName), true);
}

void MainForm::FileSaveAsItemClick() {
  const QString path = dialogs_->saveProjectFile(this);
  if (!path.isEmpty()) saveTo(path, false);
}

void MainForm::saveTo(const QString& path, bool keepBackup) {
  const SaveResult saved =
      saveProject(model_, path.toStdString(), keepBackup ? SaveBackup::KeepPrevious : SaveBackup::None);
  if (!saved.ok()) {
    ask(QString::fromStdString(saved.systemError), MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  UpdateMainFormCaption();
}

void MainForm::showAbout() {
  if (model_.languageTurkish != 0) {
    HakkindaForm(this).exec();
  } else {
    AboutForm(this).exec();
  }
}

} // namespace ladder
