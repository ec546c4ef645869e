#pragma once
// Editing that works on whole lines and on the path of the selection: line
// insert and delete, clearing a block of cells, and link drawing, which lays
// wires and link shapes along the cells the selection moves through while
// Shift is held. All of it writes the program model only.

#include <vector>

#include "core/model/grid_columns.hpp"
#include "core/model/program_model.hpp"

namespace ladder {

// A line is used when it holds any contact, link, coil or comment.
bool isLineUsed(const ProgramModel& model, int line);
// A line is blank when every one of its cells holds exactly what a new work
// holds: stricter than unused, since a crafted file can leave a number or a
// flag in a cell whose kind is empty. Exports that must read back to the same
// model leave out blank lines only.
bool isLineBlank(const ProgramModel& model, int line);

// Insert a line at line r: lines r..119 move down one (line 120's content
// is lost) and line r is emptied. At line 120 only line 120 is emptied.
void ShiftSubsequentLines(ProgramModel& model, int line);
// Delete line r: lines r + 1..120 move up one and line 120 is emptied.
void DeleteLine(ProgramModel& model, int line);

// The Delete key over a rectangle of grid cells (columns 0..12, rows 1..120):
// contacts, links, coils and comments in it are emptied.
void ClearCells(ProgramModel& model, int leftColumn, int topRow, int rightColumn, int bottomRow);

// The selection path of link drawing: the cell selected before the current
// one and the one before that.
struct LinkDrawing {
  GridCell previousCell;
  GridCell cellBeforePrevious;
};

// Link drawing starts from the current cell: the path has no earlier cells,
// so the first step lays the same wire as any later one.
void StartLinkDrawing(LinkDrawing& drawing, GridCell current);

// The cells a selection passes through from one cell to another, one step
// at a time (a column or a row), along the straight line between them and
// horizontal first on a tie: every cell after `from`, ending with `to`.
std::vector<GridCell> PathBetween(GridCell from, GridCell to);

// The selection moves to cell without drawing: the path remembers it.
void AdvanceLinkDrawing(LinkDrawing& drawing, GridCell cell);

// LadderDrawGridSelectCell: the selection moves to cell; with linkDrawMode
// the path's link shapes and wires are laid, then the path is remembered.
void LadderDrawGridSelectCell(ProgramModel& model, LinkDrawing& drawing, GridCell cell, bool linkDrawMode);

} // namespace ladder
