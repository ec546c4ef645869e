#pragma once
// Paints one cell of the ladder grid straight from the program model and,
// while the simulation runs, from the simulation state.

#include <QPainter>
#include <QRect>

#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"

namespace ladder {

struct CellPaintState {
  bool selected = false;
};

// LadderDrawGridDrawCell: rect is the cell's rectangle on the painter.
void paintLadderCell(QPainter& painter, const ProgramModel& model, const SimulationState& simulation, int column,
                     int row, const QRect& rect, CellPaintState state);

} // namespace ladder
