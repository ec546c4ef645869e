/*
 * Ties the ladder grid to the document and the simulation: it owns the grid, its right-click
 * menus, the Diagram menu and a floating line edit for line comments. Line inserts and deletes,
 * comments and the diagram mode go to the document as edits or setters, while the popups, line
 * commands, comment editing and cell selection do nothing while session_ is active. A comment
 * being edited is stored when the editor loses focus, the grid scrolls or zooms, Enter is pressed
 * or a simulation is about to start, and dropped when the work is replaced. Entering simulation
 * parks the cursor in the comment column; leaving restores the cell from before.
 */
#include "ui/editor/diagram_editor.hpp"

#include <QAction>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <cmath>

#include "convert/qt_text.hpp"
#include "core/edit/edits.hpp"
#include "core/model/editing.hpp"
#include "draw/grid_layout.hpp"
#include "ui/common/dialogs.hpp"
#include "ui/common/qt_document.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/editor/popup_menus.hpp"

namespace ladder {

// The grid draws inside area; the popup menus belong to area's top-level window.
DiagramEditor::DiagramEditor(QtDocument& document, SimulationSession& session, Dialogs& dialogs, QWidget* area)
    : QObject(area), document_(document), session_(session), dialogs_(dialogs),
      grid_(new LadderDrawGrid(document, session, area)), popupMenus_(new LadderPopupMenus(document, area->window())) {
  setObjectName("DiagramEditor");
  connect(grid_, &LadderDrawGrid::popupRequested, this, &DiagramEditor::openPopup);
  connect(grid_, &LadderDrawGrid::commentEditRequested, this, &DiagramEditor::LadderDrawGridDblClick);
  connect(popupMenus_, &LadderPopupMenus::insertLineRequested, this, &DiagramEditor::InsertLineClick);
  connect(popupMenus_, &LadderPopupMenus::deleteLineRequested, this, &DiagramEditor::DeleteLineClick);
  // The line commands also work from the keyboard while the grid has the focus.
  grid_->addActions(popupMenus_->lineActions());
  buildCommentEditor(area);
  buildDiagramMenu(area);

  connect(&document_, &QtDocument::changed, this, [this](const DocumentChange& change) {
    // Only a replacement of the whole work resets the editor; other change parts are ignored here.
    if (change.part == DocumentChange::Part::Replaced) documentChanged();
  });
  // Edits still open are stored before the simulation checks the project.
  connect(&session_, &SimulationSession::aboutToStart, this, &DiagramEditor::CommentMaskEditExit);
  connect(&session_, &SimulationSession::stateChanged, this, &DiagramEditor::simulationStateChanged);
  connect(&session_, &SimulationSession::ticked, this, [this](bool scanned) {
    // Repaints only on ticks that ran a scan.
    if (scanned) repaint();
  });
  connect(&session_, &SimulationSession::refused, this, &DiagramEditor::ShowSyntaxError);
}

// The comment editor belongs to one line: a scroll or zoom of the grid, Enter,
// or leaving it stores it.
void DiagramEditor::buildCommentEditor(QWidget* area) {
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &DiagramEditor::CommentMaskEditExit);
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &DiagramEditor::CommentMaskEditExit);
  connect(grid_, &LadderDrawGrid::zoomChanged, this, &DiagramEditor::CommentMaskEditExit);
  commentMaskEdit_ = new QLineEdit(area);
  commentMaskEdit_->setObjectName("CommentMaskEdit");
  commentMaskEdit_->setMaxLength(38);
  // The starting width is the comment column's; a double click resizes it to the cell's actual
  // rectangle.
  commentMaskEdit_->resize(GridLayout::kColumnWidths[kGridCommentColumn], 21);
  commentMaskEdit_->hide();
  commentMaskEdit_->installEventFilter(this);
  connect(commentMaskEdit_, &QLineEdit::returnPressed, this, [this] {
    CommentMaskEditExit();
    // Focus goes back to the grid, so keyboard editing goes on there.
    grid_->setFocus(Qt::OtherFocusReason);
  });
}

void DiagramEditor::buildDiagramMenu(QWidget* area) {
  diagramMenu_ = menuItems_.addMenu(area->window(), MainMenuItem::Diagram, "DiagramMenuItem");
  QAction* ladderMode = menuItems_.add(diagramMenu_, MainMenuItem::LadderMode, "LadderModeMenuItem");
  QAction* electricalMode = menuItems_.add(diagramMenu_, MainMenuItem::ElectricalMode, "ElectricalModeMenuItem");
  // The two entries are not grouped; the aboutToShow handler sets both marks from diagramMode each
  // time the menu opens.
  for (QAction* a : {ladderMode, electricalMode}) a->setCheckable(true);
  connect(ladderMode, &QAction::triggered, this, [this] { document_.setDiagramMode(0); });
  connect(electricalMode, &QAction::triggered, this, [this] { document_.setDiagramMode(1); });
  connect(diagramMenu_, &QMenu::aboutToShow, this, [this, ladderMode, electricalMode] {
    ladderMode->setChecked(document_.model().diagramMode == 0);
    // Any mode other than 0 shows as electrical.
    electricalMode->setChecked(document_.model().diagramMode != 0);
  });
}

// update schedules a repaint of the viewport instead of painting at once.
void DiagramEditor::repaint() { grid_->viewport()->update(); }

void DiagramEditor::documentChanged() {
  // The editor's comment belonged to the work that is gone.
  commentMaskEdit_->hide();
  grid_->resetDrawing();
}

void DiagramEditor::openPopup(QPoint globalPos) {
  if (session_.active()) return;
  // prepareFor may return no menu for the cell, and then nothing opens.
  if (QMenu* menu = popupMenus_->prepareFor(grid_->currentCell())) menu->popup(globalPos);
}

void DiagramEditor::InsertLineClick() {
  if (session_.active()) return;
  const int line = grid_->currentCell().row;
  // When the last line, kLineCount, is in use, inserting needs a Yes; on No the grid is repainted
  // and no edit is made.
  if (isLineUsed(document_.model(), kLineCount) && !askYesNo(dialogs_, grid_->window(), Message::LastLineNotEmpty, document_.language())) {
    repaint();
    return;
  }
  document_.apply(edits::insertLine(line));
}

void DiagramEditor::DeleteLineClick() {
  if (session_.active()) return;
  const int line = grid_->currentCell().row;
  if (askYesNo(dialogs_, grid_->window(), Message::LineWillBeDeleted, document_.language())) document_.apply(edits::deleteLine(line));
}

void DiagramEditor::LadderDrawGridDblClick() {
  const GridCell cell = grid_->currentCell();
  if (session_.active() || !isCommentColumn(cell.column)) return;
  // The line is remembered so the text is stored there even if the current cell moves before the
  // editor closes.
  commentLine_ = cell.row;
  const QRect rect = grid_->cellRect(cell);
  // The editor is a sibling of the grid in area, so the cell's rectangle is offset by the grid's
  // position plus fixed offsets of 2 and 21.
  commentMaskEdit_->move(grid_->x() + rect.left() + 2, grid_->y() + rect.top() + 21);
  commentMaskEdit_->resize(rect.width(), commentMaskEdit_->height());
  commentMaskEdit_->setText(QString::fromStdString(document_.model().lineComment(cell.row)->utf8()));
  commentMaskEdit_->show();
  commentMaskEdit_->raise();
  commentMaskEdit_->setFocus(Qt::OtherFocusReason);
}

void DiagramEditor::CommentMaskEditExit() {
  if (!commentMaskEdit_->isVisible()) return;
  // Hidden first: the edit may move the focus, which comes back here.
  commentMaskEdit_->hide();
  // The edit is applied whether or not the text changed.
  document_.apply(edits::lineComment(commentLine_, commentMaskEdit_->text().toStdString()));
}

bool DiagramEditor::eventFilter(QObject* watched, QEvent* event) {
  // The editor is left by a click elsewhere, Tab or another window; its own
  // context menu (a popup) takes the focus only for a while.
  if (watched == commentMaskEdit_ && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    CommentMaskEditExit();
  }
  return QObject::eventFilter(watched, event);
}

void DiagramEditor::ShowSyntaxError(const SyntaxError& error) {
  // Only cell errors move the cursor; other kinds just show the box.
  if (error.kind == SyntaxError::Kind::Cell) grid_->setCurrentCell(error.gridColumn, error.line);
  repaint();
  const Language l = languageFromFlag(document_.model().languageTurkish);
  dialogs_.message(grid_->window(), QString::fromStdString(syntaxErrorText(error, l)), MessageIcon::Error,
                   MessageButtons::Ok);
}

void DiagramEditor::selectCell(GridCell cell) {
  if (session_.active()) return;
  grid_->setCurrentCell(cell.column, cell.row);
  grid_->setFocus(Qt::OtherFocusReason);
  // Brings the grid's window forward and gives it the keyboard, wherever the request came from.
  grid_->activateWindow();
}

// In simulation the cursor waits in the comment column; leaving puts it back
// where editing left it.
void DiagramEditor::simulationStateChanged(SimulationSession::State state) {
  const bool active = state != SimulationSession::State::Editing;
  // Any state but Editing counts as active; a move between two such states returns here, so
  // savedCell_ keeps the cell from before the simulation.
  if (active == simulationShown_) return;
  simulationShown_ = active;
  if (active) {
    savedCell_ = grid_->currentCell();
    grid_->setCurrentCell(kGridCommentColumn, savedCell_.row);
  } else {
    grid_->setCurrentCell(savedCell_.column, savedCell_.row);
  }
  repaint();
}

void DiagramEditor::restoreSettings(const QSettings& settings) {
  bool zoomRead = false;
  const double zoom = settings.value("grid/zoom").toDouble(&zoomRead);
  // A missing, unreadable or non-finite value leaves the grid's zoom as it is.
  if (zoomRead && std::isfinite(zoom)) grid_->setZoom(zoom);
}

void DiagramEditor::saveSettings(QSettings& settings) const { settings.setValue("grid/zoom", grid_->zoom()); }

void DiagramEditor::updateLanguage(Language language) {
  menuItems_.retranslate(language);
  popupMenus_->updateLanguage(language);
  repaint();
}

} // namespace ladder
