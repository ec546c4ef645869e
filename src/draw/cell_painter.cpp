/*
 * Paints one grid cell from the program model and, while the simulation runs, from the power flow
 * in SimulationState. paintLadderCell picks the drawing by column: the header row and the number
 * column get a silver fill and centred text, contact columns choose a symbol image from the power
 * around the contact, link columns shift their shape code by power, the coil column goes to
 * paintCoilCell and the comment column prints the line's comment. All text passes through textIn,
 * so every output cuts it the same way at the cell's edges.
 */
#include "draw/cell_painter.hpp"

#include <algorithm>

#include "convert/qt_text.hpp"
#include "core/model/element_labels.hpp"
#include "core/model/grid_columns.hpp"
#include "core/text/language_tables.hpp"
#include "draw/grid_layout.hpp"
#include "draw/symbols.hpp"

namespace ladder {
namespace {

// Fill of row 0 and column 0, the fixed headers.
const QColor kFixedBackground(192, 192, 192);  // silver
const QColor kSelected(255, 255, 0);

// Text whose top-left corner is at (x, y), kept inside its cell: a text
// wider than the room left to the cell's right edge ends in "…", and nothing
// is painted past the cell's bottom. The cell's tooltip and accessible text
// give the whole text. Screen, printer, PDF and pictures all paint here, so
// they cut the same way.
void textIn(QPainter& p, const QRect& cell, int x, int y, const QString& text) {
  // The room runs from (x, y) to the cell's bottom-right corner, cut to the cell. For a cell at
  // left 0 and 100 wide with x = 10, the width is 99 + 1 - 10 = 90.
  const QRect room = QRect(x, y, cell.right() + 1 - x, cell.bottom() + 1 - y).intersected(cell);
  if (room.isEmpty()) return;
  const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, room.width());
  p.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

void centred(QPainter& p, const QRect& rect, const QString& text) {
  const QFontMetrics metrics = p.fontMetrics();
  // max(0, ...) starts text wider than the rect at its left edge, so textIn elides it instead of
  // starting it outside the cell.
  const int x = rect.left() + std::max(0, (rect.width() - metrics.horizontalAdvance(text)) / 2);
  const int y = rect.top() + std::max(0, (rect.height() - metrics.height()) / 2);
  textIn(p, rect, x, y, text);
}

// The ladder comment sits 45 pixels below the cell's top and is painted only when
// shownLadderComment returns one.
void ladderComment(QPainter& p, const ProgramModel& model, int32_t kind, int32_t number, const QRect& rect) {
  if (const ShortString<20>* comment = shownLadderComment(model, kind, number)) {
    textIn(p, rect, rect.left(), rect.top() + 45, qs(comment->utf8()));
  }
}

// The coil column: the coil, its type's icon, its label and its comment.
void paintCoilCell(QPainter& p, const ProgramModel& model, const SimulationState& sim, int line, const QRect& rect,
                   SymbolStyle style) {
  const bool running = sim.simulationRunning != 0;
  const QPoint at = rect.topLeft();
  const CoilCell& coil = *model.coil(line);
  const bool hasCoil = coil.kind != 0;
  int image = hasCoil ? 1 : 0;
  // Image index: while editing, 0 means no coil and 1 a coil. While running, 4 means no coil, 3 a
  // powered coil and 2 an unpowered one, using the power at column kContactColumnCount, which
  // reaches the coil.
  if (running) image = !hasCoil ? 4 : sim.power(kContactColumnCount, line) ? 3 : 2;
  drawCoil(p, at, style, image);
  p.setPen(Qt::black);
  switch (coil.kind) {
    case static_cast<int32_t>(ElementKind::Output):
    // Outputs and auxiliary coils share the coil-type icon; every kind placed on the coil gets its
    // icon at the same offset.
    case static_cast<int32_t>(ElementKind::AuxCoil): drawCoilTypeIcon(p, at + QPoint(65, 10), coil.coilType); break;
    case static_cast<int32_t>(ElementKind::Timer): drawTimerIcon(p, at + QPoint(65, 10), coil.coilType); break;
    case static_cast<int32_t>(ElementKind::Counter): drawCounterIcon(p, at + QPoint(65, 10), coil.coilType); break;
    default: break;
  }
  // The pen is set to black again before the label, whatever the icon drawing left.
  p.setPen(Qt::black);
  textIn(p, rect, at.x() + 10, at.y() + 10, qs(coilLabel(coil)));
  ladderComment(p, model, coil.kind, coil.number, rect);
}

} // namespace

void paintLadderCell(QPainter& p, const ProgramModel& model, const SimulationState& sim, int column, int row,
                     const QRect& rect, CellPaintState state) {
  p.setPen(Qt::black);
  // Row 0 shows the column headers in the model's language; column 0 shows the row number, which
  // is also the line number.
  if (row == 0 || column == 0) {
    p.fillRect(rect, kFixedBackground);
    const QString text = row == 0 ? qs(gridColumnHeaders()[column].in(languageFromFlag(model.languageTurkish)))
                                  : QString::number(row);
    centred(p, rect, text);
    return;
  }
  const int line = row;
  const bool running = sim.simulationRunning != 0;
  const SymbolStyle style = model.diagramMode == 1 ? SymbolStyle::Electrical : SymbolStyle::Ladder;
  const QPoint at = rect.topLeft();
  // The selection fill is shown only while editing and never in the comment column, which gets a
  // dotted frame instead.
  if (state.selected && !running && !isCommentColumn(column)) p.fillRect(rect, kSelected);

  if (isContactColumn(column)) {
    const int k = contactPositionOf(column);
    const ContactCell& cell = *model.contact(k, line);
    if (cell.kind == static_cast<int32_t>(ElementKind::Empty)) {
      drawContactEmpty(p, at, running ? 1 : 0);
    } else if (cell.kind == static_cast<int32_t>(ElementKind::Wire)) {
      // Wire image: 0 while editing, then 1 without power and 2 with power entering from the left.
      drawContactWire(p, at, running ? (sim.power(k - 1, line) ? 2 : 1) : 0);
    } else if (isValidContactKind(cell.kind)) {
      // power(k - 1) is the power entering the contact and power(k) the power leaving it. When
      // each reads 0 or 1 the running index is 1..8: power in, contact closed and power out give 1
      // + 4 + 2 + 1 = 8.
      const int index = running ? 1 + 4 * sim.power(k - 1, line) + 2 * sim.contactState(k, line) + sim.power(k, line) : 0;
      drawContact(p, at, style, cell.normallyClosed != 0, index);
      p.setPen(Qt::black);
      textIn(p, rect, at.x() + 10, at.y() + 10, qs(contactLabel(cell)));
      ladderComment(p, model, cell.kind, cell.number, rect);
    }
  } else if (isLinkColumn(column)) {
    const int k = linkColumnOf(column);
    const int32_t code = *model.link(k, line);
    // Links are drawn only for codes that toLinkShape accepts. While running, the code moves up by
    // 12 without power and by 24 with it, so code 3 becomes 15 or 27.
    if (toLinkShape(code)) drawLink(p, at, running ? code + 12 + 12 * sim.power(k, line) : code);
  } else if (isCoilColumn(column)) {
    paintCoilCell(p, model, sim, line, rect, style);
  } else if (isCommentColumn(column)) {
    // The comment text starts 2 pixels in and 22 down, and its room ends 2 pixels short of the
    // right edge.
    textIn(p, rect.adjusted(0, 0, -2, 0), at.x() + 2, at.y() + 22, qs(model.lineComment(line)->utf8()));
    if (state.current && !running) {
      // The comment column has no yellow fill; a focus frame shows the current cell.
      p.save();
      // The frame is inset by one pixel, so the clip of the neighbouring cell does not cut it.
      p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(rect.adjusted(1, 1, -2, -2));
      p.restore();
    }
  }
}

} // namespace ladder
