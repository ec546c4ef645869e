#pragma once
// Paints one cell of the ladder grid straight from the program model and,
// while the simulation runs, from the simulation state.

#include <QColor>
#include <QPainter>
#include <QRect>

#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"

namespace ladder {

// The grid's own paper: light whatever the desktop's theme, for black ink.
inline const QColor kGridBackground{255, 255, 255};

struct CellPaintState {
  bool selected = false;
  bool current = false;  // the current cell (framed in the comment column)
};

// LadderDrawGridDrawCell: rect is the cell's rectangle on the painter.
void paintLadderCell(QPainter& painter, const ProgramModel& model, const SimulationState& simulation, int column,
                     int row, const QRect& rect, CellPaintState state);

} // namespace ladder
