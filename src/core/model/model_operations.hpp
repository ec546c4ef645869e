#pragma once
// Operations on the program model that the editor, File New and the tools
// call. Each takes the position explicitly; a position outside the diagram
// changes nothing. Repainting is the caller's business.

#include "core/model/program_model.hpp"

namespace ladder {

// Resets the diagram, parameters, notes and LCD menu design to their
// defaults. Header values and the file name are left alone.
void InitializeLadder(ProgramModel& model);

// The model part of a new work: InitializeLadder, then Turkish, COM1,
// ladder symbols and no file name.
void Initialize_All(ProgramModel& model);

void ClearContact_Link(ProgramModel& model, int column, int line);
void ClearCoil_Comment(ProgramModel& model, int line);

// Writes kind and number into a contact position; normallyClosed is kept.
void SetContact(ProgramModel& model, int column, int line, ElementKind kind, int32_t number);
void DeleteContact(ProgramModel& model, int column, int line);
void NormallyOpenClick(ProgramModel& model, int column, int line);
// Sets normallyClosed only on an occupied position.
void NormallyClosedClick(ProgramModel& model, int column, int line);
// Makes the position a plain wire.
void LinkContactClick(ProgramModel& model, int column, int line);

void SetLink(ProgramModel& model, int column, int line, LinkShape shape);

// Places a coil; its coil type starts at 0.
void SetCoil(ProgramModel& model, int line, ElementKind kind, int32_t number);
// Changes the coil type only when the stored coil is of the given kind.
void SetCoilType(ProgramModel& model, int line, ElementKind kind, int32_t coilType);
void DeleteCoil(ProgramModel& model, int line);

// Puts the SET-menu records in order: those with a parameter at level 1,
// then those with a parameter at level 2, then those without a parameter,
// each group in its present order. Returns false, changing nothing, when a
// record with a parameter has a level other than 1 or 2 (message 101).
[[nodiscard]] bool ArrangeMenuItemsInOrderByLevel(ProgramModel& model);

} // namespace ladder
