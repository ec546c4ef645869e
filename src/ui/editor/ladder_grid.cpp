/*
 * A scroll area that paints the ladder grid itself, cell by cell, and turns mouse and keyboard
 * input into cursor moves, range selection, link drawing, zoom and requests to its owner. current_
 * is the cursor and anchor_ the selection's other corner. selectCell is the single step that moves
 * current_: while link-drawing mode is on and no simulation runs, each step applies a drawLinks
 * edit, otherwise it only advances the drawing record. Vertical scrolling counts whole lines and
 * horizontal scrolling counts logical pixels. layout_ keeps zoom, top row and left offset and maps
 * between cells and pixels. Edits go through the document, whose changed signal repaints the
 * viewport.
 */
#include "ui/editor/ladder_grid.hpp"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "core/edit/edits.hpp"
#include "core/sim/panel_layout.hpp"
#include "draw/cell_painter.hpp"
#include "ui/common/qt_document.hpp"
#include "ui/editor/grid_accessible.hpp"
#include "ui/sim/simulation_session.hpp"

namespace ladder {

LadderDrawGrid::LadderDrawGrid(QtDocument& document, const SimulationSession& session, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), session_(session) {
  // Every document change repaints, whatever its source: an edit here, undo, or a paste from the
  // menu.
  connect(&document_, &QtDocument::changed, viewport(), qOverload<>(&QWidget::update));
  setObjectName("LadderDrawGrid");
  setFocusPolicy(Qt::StrongFocus);
  installGridAccessibility();
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Horizontal steps are half of column 1's width in logical pixels, the unit of the horizontal
  // range. A vertical step is one line.
  horizontalScrollBar()->setSingleStep(GridLayout::kColumnWidths[1] / 2);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  verticalScrollBar()->setSingleStep(1);
  // The grid is drawn for its own 8-point font (at 96 dpi) in its own light
  // colours, whatever the desktop's font and theme: labels and comments are
  // placed in pixels and the symbols' ink is black.
  setFont(gridFont());
  viewport()->setFont(gridFont());
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(false);
  setAccessibleName(QStringLiteral("Ladder diagram"));
  // Sets the scroll ranges for the initial size and starts the drawing record at the current cell,
  // so the first Shift stroke has an origin.
  resize(kWidth, kHeight);
  updateScrollRange();
  StartLinkDrawing(drawing_, current_);
}

const ProgramModel& LadderDrawGrid::projectModel() const { return document_.model(); }
const SimulationState& LadderDrawGrid::simulationState() const { return session_.simulation(); }
bool LadderDrawGrid::running() const { return session_.active(); }

// Uses a pixel size, not a point size, so text does not grow with the screen's dpi. Tahoma is used
// on Windows and DejaVu Sans elsewhere, with a sans-serif hint as fallback.
QFont LadderDrawGrid::gridFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
#ifdef Q_OS_WIN
  font.setFamily(QStringLiteral("Tahoma"));
#endif
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

// x is the column and y the row, with the corners in either order. For example, current (3, 8) and
// anchor (5, 2) give columns 3 to 5 and rows 2 to 8. When the two are equal, it is one cell.
QRect LadderDrawGrid::selection() const {
  return QRect(QPoint(std::min(current_.column, anchor_.column), std::min(current_.row, anchor_.row)),
               QPoint(std::max(current_.column, anchor_.column), std::max(current_.row, anchor_.row)));
}

// Leaves link drawing, returns to range selection, and restarts the drawing record at the cursor.
void LadderDrawGrid::resetDrawing() {
  StartLinkDrawing(drawing_, current_);
  linkDrawMode_ = false;
  rangeSelect_ = true;
  viewport()->update();
}

// drawLinks gets the drawing record, the new cell and drawingKey_, which beginLinkDrawing
// increments, so each stroke carries its own key. Outside drawing, AdvanceLinkDrawing keeps the
// record following the cursor.
void LadderDrawGrid::selectCell(GridCell cell) {
  if (linkDrawMode_ && !running()) {
    document_.apply(edits::drawLinks(drawing_, cell, true, drawingKey_));
  } else {
    AdvanceLinkDrawing(drawing_, cell);
  }
  current_ = cell;
  notifyCurrentCell(this, cell);
}

void LadderDrawGrid::setCurrentCell(int column, int row) {
  column = std::clamp(column, 1, kGridColumnCount - 1);
  row = std::clamp(row, 1, kLineCount);
  if (GridCell{column, row} != current_) selectCell({column, row});
  anchor_ = current_;
  ensureVisible(row);
  ensureColumnVisible(column);
  viewport()->update();
}

QRect LadderDrawGrid::cellRect(GridCell cell) const {
  // layout_ works relative to the viewport; the offset moves the rectangle into the scroll area's
  // own coordinates.
  return layout_.cellRect(cell.column, cell.row).translated(viewport()->geometry().topLeft());
}

// Works in logical pixels. left subtracts column 0's width because the line-number column stays
// over the left edge, and a cell scrolled only to x would hide beneath it. For example, a viewport
// 800 wide at zoom 2 shows 400; a right edge at 1000 with the bar at 500 gives 500 > 400, so the
// bar moves to 600.
void LadderDrawGrid::ensureColumnVisible(int column) {
  if (column < 1) return;
  const int left = GridLayout::columnLeft(column) - GridLayout::kColumnWidths[0];
  const int right = GridLayout::columnLeft(column) + GridLayout::kColumnWidths[column];
  const int shown = static_cast<int>(viewport()->width() / layout_.zoom());
  QScrollBar* bar = horizontalScrollBar();
  if (left < bar->value()) {
    bar->setValue(left);
  } else if (right - bar->value() > shown) {
    bar->setValue(right - shown);
  }
}

// The bar's value is the top row minus one.
void LadderDrawGrid::scrollToRow(int row) { verticalScrollBar()->setValue(row - 1); }

// The vertical maximum makes the last line the last fully visible one: with 20 fully visible rows
// it is kLineCount - 20. A page step is that many rows.
void LadderDrawGrid::updateScrollRange() {
  const int visible = layout_.fullyVisibleRows(viewport()->height());
  verticalScrollBar()->setRange(0, std::max(0, kLineCount - visible));
  verticalScrollBar()->setPageStep(visible);
  const int widthShown = static_cast<int>(viewport()->width() / layout_.zoom());
  horizontalScrollBar()->setRange(0, layout_.maximumLeftOffset(viewport()->width()));
  horizontalScrollBar()->setPageStep(std::max(1, widthShown));
}

void LadderDrawGrid::setZoom(double zoom) {
  zoom = std::clamp(zoom, GridLayout::zoomOut(0.0), GridLayout::zoomIn(100.0));
  // An unchanged zoom returns before any repaint or zoomChanged signal. The ranges are recomputed
  // before the bars are read back, because a new range may have clamped their values.
  if (zoom == layout_.zoom()) return;
  layout_.setZoom(zoom);
  updateScrollRange();
  layout_.setLeftOffset(horizontalScrollBar()->value());
  layout_.setTopRow(verticalScrollBar()->value() + 1);
  ensureVisible(current_.row);
  viewport()->update();
  emit zoomChanged(zoom);
}

// Scrolls only when needed. A row above the top goes to the top, and one below the fully visible
// rows becomes the last of them. For example, with top 1 and 20 visible, row 25 scrolls to 6 and
// shows rows 6 to 25.
void LadderDrawGrid::ensureVisible(int row) {
  const int visible = layout_.fullyVisibleRows(viewport()->height());
  if (row < layout_.topRow()) {
    scrollToRow(row);
  } else if (row >= layout_.topRow() + visible) {
    scrollToRow(row - visible + 1);
  }
}

void LadderDrawGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
}

// Qt's pixel deltas are ignored; the layout takes the bars' absolute values instead.
void LadderDrawGrid::scrollContentsBy(int, int) {
  layout_.setTopRow(verticalScrollBar()->value() + 1);
  layout_.setLeftOffset(horizontalScrollBar()->value());
  viewport()->update();
}

void LadderDrawGrid::wheelEvent(QWheelEvent* event) {
  // Ctrl+wheel zooms one step per event whatever the size of the delta. Without Ctrl the wheel
  // scrolls.
  if (event->modifiers() & Qt::ControlModifier) {
    const int steps = event->angleDelta().y();
    if (steps > 0) setZoom(GridLayout::zoomIn(zoom()));
    if (steps < 0) setZoom(GridLayout::zoomOut(zoom()));
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

void LadderDrawGrid::paintEvent(QPaintEvent* event) {
  // The painter is scaled so that layout_ works in logical pixels, and the dirty area is converted
  // to them so that cells outside it are skipped.
  QPainter painter(viewport());
  painter.fillRect(event->rect(), kGridBackground);
  const double zoom = layout_.zoom();
  painter.scale(zoom, zoom);
  // The dirty area in the painter's logical pixels, a pixel wider for rounding.
  const QRect dirty = QRectF(QRectF(event->rect()).topLeft() / zoom, QRectF(event->rect()).size() / zoom)
                          .toAlignedRect()
                          .adjusted(-1, -1, 1, 1);
  const QRect selected = selection();
  const int firstRow = layout_.topRow();
  // visibleRows also counts a partly shown bottom row, unlike fullyVisibleRows, and the result is
  // capped at the last line.
  const int lastRow = std::min(kLineCount, firstRow + layout_.visibleRows(viewport()->height()) - 1);
  auto paintCell = [&](int column, int row) {
    const QRect rect = layout_.logicalCellRect(column, row);
    if (!rect.intersects(dirty)) return;
    CellPaintState state;
    // Header and line-number cells are never drawn as selected.
    state.selected = row > 0 && column > 0 && selected.contains(column, row);
    state.current = GridCell{column, row} == current_;
    paintLadderCell(painter, projectModel(), simulationState(), column, row, rect, state);
  };
  // The scrolled cells first; the fixed line numbers and header over them.
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = 1; column < kGridColumnCount; ++column) paintCell(column, row);
  }
  for (int row = firstRow; row <= lastRow; ++row) paintCell(0, row);
  for (int column = 1; column < kGridColumnCount; ++column) paintCell(column, 0);
  paintCell(0, 0);
}

void LadderDrawGrid::beginLinkDrawing() {
  // Refused during simulation and while already drawing. Each start begins a new stroke at the
  // cursor with a new key and turns range selection off.
  if (running() || linkDrawMode_) return;
  linkDrawMode_ = true;
  rangeSelect_ = false;
  ++drawingKey_;
  StartLinkDrawing(drawing_, current_);
}

void LadderDrawGrid::endLinkDrawing() {
  linkDrawMode_ = false;
  rangeSelect_ = true;
}

void LadderDrawGrid::walkTo(GridCell target) {
  target.column = std::clamp(target.column, 1, kGridColumnCount - 1);
  target.row = std::clamp(target.row, 1, kLineCount);
  // Every cell between, one step at a time, so that a fast drag or a click
  // on a far cell draws what a slow walk draws.
  for (GridCell cell : PathBetween(current_, target)) selectCell(cell);
  // After the walk the selection is the single current cell.
  anchor_ = current_;
  ensureVisible(current_.row);
  viewport()->update();
}

void LadderDrawGrid::mousePressEvent(QMouseEvent* event) {
  // Only the left button acts. A click on the header or line numbers just takes focus. If Shift
  // cannot start drawing because a simulation runs, the click falls back to a plain move.
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  const auto cell = layout_.cellAt(event->position().toPoint());
  if (!cell || cell->column == 0 || cell->row == 0) return;
  if (event->modifiers() & Qt::ShiftModifier) {
    beginLinkDrawing();
    if (linkDrawMode_) {
      walkTo(*cell);
      return;
    }
  }
  setCurrentCell(cell->column, cell->row);
}

void LadderDrawGrid::mouseMoveEvent(QMouseEvent* event) {
  // Moves that stay in the current cell, or reach the header or line numbers, are ignored.
  if (!(event->buttons() & Qt::LeftButton)) return;
  const auto cell = layout_.cellAt(event->position().toPoint());
  if (!cell || cell->column == 0 || cell->row == 0 || *cell == current_) return;
  if (event->modifiers() & Qt::ShiftModifier) beginLinkDrawing();
  if (linkDrawMode_) {
    // Dragging with Shift held draws along the cells the mouse passes.
    walkTo(*cell);
  } else if (rangeSelect_) {
    // Dragging selects a rectangle from the cell where it began.
    const GridCell anchor = anchor_;
    selectCell(*cell);
    anchor_ = anchor;
    ensureVisible(cell->row);
    viewport()->update();
  }
}

void LadderDrawGrid::mouseReleaseEvent(QMouseEvent* event) {
  // Link drawing started by a Shift click ends with it, unless Shift is still held.
  if (linkDrawMode_ && !(event->modifiers() & Qt::ShiftModifier)) endLinkDrawing();
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void LadderDrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // The press handling runs first, so the current cell is the clicked one. After that, a Shift
  // double-click does nothing more. A contact or coil asks for its parameters only when its kind
  // is at least Input or Output.
  mousePressEvent(event);
  if (running()) return;
  if (isCommentColumn(current_.column)) {
    emit commentEditRequested();
    return;
  }
  if (event->modifiers() & Qt::ShiftModifier) return;
  const ContactCell* contact =
      isContactColumn(current_.column) ? projectModel().contact(contactPositionOf(current_.column), current_.row) : nullptr;
  const CoilCell* coil = isCoilColumn(current_.column) ? projectModel().coil(current_.row) : nullptr;
  if (contact && contact->kind >= static_cast<int32_t>(ElementKind::Input)) {
    emit elementParametersRequested(contact->kind, contact->number);
  } else if (coil && coil->kind >= static_cast<int32_t>(ElementKind::Output)) {
    emit elementParametersRequested(coil->kind, coil->number);
  }
}

void LadderDrawGrid::contextMenuEvent(QContextMenuEvent* event) {
  // The keyboard case opens the menu at the centre of the current cell. A right click on the
  // header or line numbers leaves the cursor where it is.
  if (event->reason() == QContextMenuEvent::Keyboard) {
    // The menu key and Shift+F10 act on the current cell and open the menu there.
    ensureVisible(current_.row);
    const QRect rect = layout_.cellRect(current_.column, current_.row);
    emit popupRequested(viewport()->mapToGlobal(rect.topLeft() + QPoint(rect.width() / 2, rect.height() / 2)));
    return;
  }
  // Right clicks reach the scroll area through its viewport, in viewport coordinates.
  const auto cell = layout_.cellAt(event->pos());
  if (cell && cell->column != 0 && cell->row != 0) {
    // Row first, then column, each a move of its own.
    setCurrentCell(current_.column, cell->row);
    setCurrentCell(cell->column, cell->row);
  }
  emit popupRequested(event->globalPos());
}

bool LadderDrawGrid::viewportEvent(QEvent* event) {
  // Tool-tip events are always consumed here, ignored when there is no tip, so the base class
  // shows none of its own.
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const auto cell = layout_.cellAt(help->pos());
    QString tip;
    if (cell && isCommentColumn(cell->column) && cell->row >= 1) {
      // A comment cut off by the cell's edge is shown whole.
      const QString comment = QString::fromStdString(projectModel().lineComment(cell->row)->utf8());
      const QRect rect = layout_.logicalCellRect(cell->column, cell->row);
      // A comment gets a tip only when its width in the grid font exceeds the cell's logical width
      // less 4 pixels.
      if (QFontMetrics(viewport()->font()).horizontalAdvance(comment) > rect.width() - 4) tip = comment;
    } else if (cell && cell->row >= 1) {
      // An element tells its notes (and a timer or counter its settings).
      int32_t kind = 0, number = 0;
      if (isContactColumn(cell->column)) {
        const ContactCell& c = *projectModel().contact(contactPositionOf(cell->column), cell->row);
        kind = c.kind;
        number = c.number;
      } else if (isCoilColumn(cell->column)) {
        const CoilCell& c = *projectModel().coil(cell->row);
        kind = c.kind;
        number = c.number;
      }
      // Only kinds from Input to Counter have notes. Their language comes from the model's
      // languageTurkish flag.
      if (kind >= static_cast<int32_t>(ElementKind::Input) && kind <= static_cast<int32_t>(ElementKind::Counter)) {
        tip = QString::fromStdString(resourceToolTip(projectModel(), static_cast<ElementKind>(kind), number,
                                                     languageFromFlag(projectModel().languageTurkish)));
      }
    }
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, viewport());
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void LadderDrawGrid::keyPressEvent(QKeyEvent* event) {
  // A page is the number of fully visible rows. A Shift press starts drawing once; auto-repeats
  // are ignored. Key_Equal lets Ctrl+= zoom in without Shift. With Ctrl, Home and End jump to the
  // first or last line; without it, to the first or last column. Delete clears the whole selection
  // block in one edit.
  const int page = layout_.fullyVisibleRows(viewport()->height());
  const bool control = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Shift:
      if (!event->isAutoRepeat()) beginLinkDrawing();
      return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      if (control) setZoom(GridLayout::zoomIn(zoom()));
      return;
    case Qt::Key_Minus:
      if (control) setZoom(GridLayout::zoomOut(zoom()));
      return;
    case Qt::Key_0:
      if (control) setZoom(1.0);
      return;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!running() && isCommentColumn(current_.column)) emit commentEditRequested();
      return;
    case Qt::Key_Delete:
      if (!running()) {
        const QRect block = selection();
        document_.apply(edits::clearCells(block.left(), block.top(), block.right(), block.bottom()));
      }
      return;
    case Qt::Key_Left: setCurrentCell(current_.column - 1, current_.row); return;
    case Qt::Key_Right: setCurrentCell(current_.column + 1, current_.row); return;
    case Qt::Key_Up: setCurrentCell(current_.column, current_.row - 1); return;
    case Qt::Key_Down: setCurrentCell(current_.column, current_.row + 1); return;
    case Qt::Key_PageUp: setCurrentCell(current_.column, current_.row - page); return;
    case Qt::Key_PageDown: setCurrentCell(current_.column, current_.row + page); return;
    case Qt::Key_Home:
      setCurrentCell(control ? current_.column : 1, control ? 1 : current_.row);
      return;
    case Qt::Key_End:
      setCurrentCell(control ? current_.column : kGridColumnCount - 1, control ? kLineCount : current_.row);
      return;
    default: QAbstractScrollArea::keyPressEvent(event);
  }
}

void LadderDrawGrid::keyReleaseEvent(QKeyEvent* event) {
  // Releasing Shift ends the stroke begun by pressing it.
  if (event->key() == Qt::Key_Shift && !event->isAutoRepeat()) {
    endLinkDrawing();
    return;
  }
  QAbstractScrollArea::keyReleaseEvent(event);
}

void LadderDrawGrid::focusInEvent(QFocusEvent* event) {
  // Gaining or losing focus ends any stroke, so a Shift released while another widget had focus
  // cannot leave drawing on.
  endLinkDrawing();
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();  // the focus frame of a comment cell
}

void LadderDrawGrid::focusOutEvent(QFocusEvent* event) {
  endLinkDrawing();
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

} // namespace ladder
