#pragma once
// The ladder grid as an accessible table, so that a screen reader or an
// automation tool can read a diagram: 120 rows (the lines) by 12 columns
// (contacts, links, the coil, the comment), each cell saying its line,
// column and content in the current language, and in simulation whether it
// conducts or is energised. The current cell is the table's selected and
// focused cell, and follows the keyboard.

#include "core/model/grid_columns.hpp"

namespace ladder {

class LadderDrawGrid;

// Makes QAccessible build the table for every LadderDrawGrid (once).
void installGridAccessibility();
// Tells assistive tools that the grid's current cell moved.
void notifyCurrentCell(LadderDrawGrid* grid, GridCell cell);

} // namespace ladder
