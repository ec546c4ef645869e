#pragma once
// The edits a user can make, each built from the model operations that carry
// it out, with its name and the part of the project it touches. Positions
// are checked by the operations: an edit at a position outside the diagram
// changes nothing (and so makes no undo step).

#include <string>
#include <string_view>

#include "core/edit/edit.hpp"
#include "core/edit/line_clipboard.hpp"
#include "core/model/editing.hpp"
#include "core/params/parameter_rules.hpp"

namespace ladder::edits {

// The contact menu (column 1..5, line 1..120).
Edit placeContact(int column, int line, ElementKind kind, int32_t number);
Edit placeWire(int column, int line);
Edit normallyOpen(int column, int line);
Edit normallyClosed(int column, int line);
Edit removeContact(int column, int line);
// The link menu.
Edit placeLink(int column, int line, LinkShape shape);
// The coil menu.
Edit placeCoil(int line, ElementKind kind, int32_t number);
Edit setCoilType(int line, ElementKind kind, int32_t coilType);
Edit removeCoil(int line);

// One move of the selection while links are drawn: every move of one
// drawing (the same drawing key) joins one undo step.
Edit drawLinks(LinkDrawing& drawing, GridCell cell, bool linkDrawMode, uint64_t drawingKey);
// The Delete key over a block of grid cells.
Edit clearCells(int leftColumn, int topRow, int rightColumn, int bottomRow);

Edit insertLine(int line);
Edit deleteLine(int line);
Edit lineComment(int line, std::string utf8);
Edit cutLines(int first, int count);
Edit pasteLines(int line, LineFragment fragment);

// A committed cell of a parameter table; *result tells whether it was
// stored or refused (with the message to show).
Edit parameterText(ParameterTable table, int row, int column, std::string text, CommitResult* result);
Edit parameterChoice(ParameterTable table, int row, int column, int choice);
Edit parameterToggle(ParameterTable table, int row, int column);

// A change of the LCD menu design (entries, info screens, passwords, the
// prompt), carried out by `change`; edits with the same nonzero join key
// make one step (the keystrokes of one text).
Edit lcdMenu(EditKind kind, std::string subject, std::function<bool(ProgramModel&)> change, uint64_t joinKey = 0);

// What a parameter-table edit is called: the column's kind and the row's
// resource ("T3").
EditName parameterEditName(ParameterTable table, int row, int column);

} // namespace ladder::edits
