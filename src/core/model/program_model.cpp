/*
 * Implements the model's checked accessors and the helpers that check stored codes and turn kinds
 * and numbers into labels. The grid accessors turn the user's 1-based column and line into 0-based
 * array indices and return nullptr when either is out of range; the other accessors pass their
 * 1-based index to at1. The checks take raw int32 codes, so values read from a file are checked
 * before they are cast to the enums. usedInDiagram searches the contact grid and the coil column
 * for a resource.
 */
#include "core/model/program_model.hpp"

#include <algorithm>
#include <utility>

#include "core/model/checked_index.hpp"

namespace ladder {
namespace {

template <typename Grid>
auto* gridAt(Grid& grid, int column, int line) {
  return isValidColumn(column) && isValidLine(line) ? &grid[column - 1][line - 1] : nullptr;
}

} // namespace

ContactCell* ProgramModel::contact(int column, int line) { return gridAt(contactGrid, column, line); }
const ContactCell* ProgramModel::contact(int column, int line) const { return gridAt(contactGrid, column, line); }
int32_t* ProgramModel::link(int column, int line) { return gridAt(linkGrid, column, line); }
const int32_t* ProgramModel::link(int column, int line) const { return gridAt(linkGrid, column, line); }
CoilCell* ProgramModel::coil(int line) { return at1(coilColumn, line); }
const CoilCell* ProgramModel::coil(int line) const { return at1(coilColumn, line); }
ShortString<38>* ProgramModel::lineComment(int line) { return at1(lineComments, line); }
const ShortString<38>* ProgramModel::lineComment(int line) const { return at1(lineComments, line); }
TimerSetting* ProgramModel::timer(int number) { return at1(timerSettings, number); }
const TimerSetting* ProgramModel::timer(int number) const { return at1(timerSettings, number); }
CounterSetting* ProgramModel::counter(int number) { return at1(counterSettings, number); }
const CounterSetting* ProgramModel::counter(int number) const { return at1(counterSettings, number); }

ResourceNote* ProgramModel::note(ElementKind kind, int number) {
  // Forwards to the const overload and casts const away again; the note belongs to this non-const
  // model, so the cast only removes the const that the forwarding added.
  return const_cast<ResourceNote*>(std::as_const(*this).note(kind, number));
}

const ResourceNote* ProgramModel::note(ElementKind kind, int number) const {
  switch (kind) {
    case ElementKind::Input: return at1(inputNotes, number);
    case ElementKind::Output: return at1(outputNotes, number);
    case ElementKind::AuxCoil: return at1(auxNotes, number);
    // Timers and counters keep their notes inside TimerSetting and CounterSetting, and Empty and
    // Wire have no notes, so every other kind gets nullptr.
    default: return nullptr;
  }
}

std::optional<ElementKind> toElementKind(int32_t code) {
  // The enumerators run without gaps from Empty = 0 to Counter = 6, so the range check alone makes
  // the cast valid; -1 or 7 give nullopt.
  if (code < 0 || code > static_cast<int32_t>(ElementKind::Counter)) return std::nullopt;
  return static_cast<ElementKind>(code);
}

std::optional<LinkShape> toLinkShape(int32_t code) {
  // Shapes run without gaps from 0 to 11, so 12 or any negative code gives nullopt.
  if (code < 0 || code >= kLinkShapeCount) return std::nullopt;
  return static_cast<LinkShape>(code);
}

int resourceCount(ElementKind kind) {
  switch (kind) {
    case ElementKind::Input: return kInputCount;
    case ElementKind::Output: return kOutputCount;
    case ElementKind::AuxCoil: return kAuxCoilCount;
    case ElementKind::Timer: return kTimerCount;
    case ElementKind::Counter: return kCounterCount;
    case ElementKind::Empty:
    case ElementKind::Wire: return 0;
  }
  // Reached only for a value that matches no enumerator, such as an unchecked code cast to
  // ElementKind.
  return 0;
}

bool isValidNumber(ElementKind kind, int32_t number) {
  const int count = resourceCount(kind);
  // Empty and wire carry no number, so only 0 is valid for them; Output accepts 1..8 and rejects 0
  // and 9.
  return count == 0 ? number == 0 : number >= 1 && number <= count;
}

bool usedInDiagram(const ProgramModel& model, ElementKind kind, int32_t number) {
  // Cells hold raw codes, so the kind is compared as an integer; a cell with an out-of-range code
  // never matches.
  const auto k = static_cast<int32_t>(kind);
  for (const auto& column : model.contactGrid) {
    for (const ContactCell& cell : column) {
      if (cell.kind == k && cell.number == number) return true;
    }
  }
  // The coils are searched after every contact column; the first match ends the search.
  return std::any_of(model.coilColumn.begin(), model.coilColumn.end(),
                     [&](const CoilCell& coil) { return coil.kind == k && coil.number == number; });
}

bool isValidContactKind(int32_t kind) { return toElementKind(kind).has_value(); }

bool isValidCoilKind(int32_t kind) {
  // Wires (1) and inputs (2) can be contacts but never coils; 0 is an empty coil.
  return kind == 0 || (kind >= static_cast<int32_t>(ElementKind::Output) &&
                       kind <= static_cast<int32_t>(ElementKind::Counter));
}

// Any kind that is not a valid coil kind, such as 1, 2 or an unknown code, is rejected whatever
// its type.
bool isValidCoilType(int32_t kind, int32_t coilType) {
  switch (kind) {
    case 0: return coilType == 0;
    case static_cast<int32_t>(ElementKind::Output):
    case static_cast<int32_t>(ElementKind::AuxCoil): return coilType >= 0 && coilType < kCoilTypeCount;
    case static_cast<int32_t>(ElementKind::Timer):
    case static_cast<int32_t>(ElementKind::Counter): return coilType >= 0 && coilType < kFunctionInputCount;
    default: return false;
  }
}

char numberChar(int32_t number) {
  // Numbers 1..35 index kNumberChars from 0, so 12 gives 'C'; 0, negative numbers and 36 or more
  // give '?'.
  return number >= 1 && number <= static_cast<int32_t>(kNumberChars.size()) ? kNumberChars[number - 1] : '?';
}

char kindLetter(ElementKind kind) {
  switch (kind) {
    case ElementKind::Input: return 'I';
    case ElementKind::Output: return 'Q';
    case ElementKind::AuxCoil: return 'A';
    case ElementKind::Timer: return 'T';
    case ElementKind::Counter: return 'C';
    default: return '?';
  }
}

std::string elementLabel(ElementKind kind, int32_t number) {
  // The label is always two characters: Input 12 gives "IC", and Timer 0 gives "T?".
  return {kindLetter(kind), numberChar(number)};
}

} // namespace ladder
