#pragma once
// The edits a user can make, each built from the model operations that carry
// it out, with its name and the part of the project it touches. Positions
// are checked by the operations: an edit at a position outside the diagram
// changes nothing (and so makes no undo step).

#include <optional>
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

// The LCD menu designer: SET-menu entries 1..32 and info screens 1..8. An
// edit of a number outside them changes nothing. Typed texts write through
// at every keystroke; the keystrokes with the same nonzero typing key make
// one step.
enum class MenuText { LanguageA, LanguageB, Comment };
Edit menuEntryText(int record, MenuText field, std::string utf8, uint64_t typingKey = 0);
// The entry moves to number `to`; the entries between close up.
Edit moveMenuEntry(int record, int to);
// The entry's password level (0-based) or parameter (index in the SET-menu
// parameter list).
Edit menuEntryLevel(int record, int level);
Edit menuEntryParameter(int record, int item);
Edit deleteMenuEntry(int record);
// The entries in order by level and parameter, as Arrange in Order and a
// download put them; *arranged tells whether they could be.
Edit arrangeMenu(bool* arranged = nullptr);
// An info screen's display time from its 3-digit edit ("5__").
Edit infoScreenDuration(int screen, std::string shown);
Edit deleteInfoScreen(int screen);
// The password protection on or off, the passwords as their masked edits
// show them, and the prompt's text in language A or B. A reserved level-2
// code is refused: the default is stored and *refused names the message.
Edit passwordProtection(bool on);
Edit level1Password(std::string shown);
Edit level2Password(std::string shown, std::optional<Message>* refused = nullptr);
Edit passwordPrompt(MenuText language, std::string utf8);

// What a parameter-table edit is called: the column's kind and the row's
// resource ("T3").
EditName parameterEditName(ParameterTable table, int row, int column);

} // namespace ladder::edits
