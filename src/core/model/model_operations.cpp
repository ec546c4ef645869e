/*
 * Edits the program model in place: clearing, setting and deleting contacts, links and coils,
 * resetting everything to defaults for a new work, and sorting the SET-menu records. Each
 * position-based call gets the cell's pointer from the model, and a null pointer means the
 * position is out of range and nothing changes. Initialize_All builds on InitializeLadder, which
 * itself clears every diagram position through the clear functions.
 */
#include "core/model/model_operations.hpp"

#include <array>
#include <string>

namespace ladder {

// The link at the same position is reset only when the contact position exists.
void ClearContact_Link(ProgramModel& model, int column, int line) {
  if (auto* cell = model.contact(column, line)) {
    *cell = ContactCell{};
    *model.link(column, line) = 0;
  }
}

// The line comment is cleared only when the line has a coil cell.
void ClearCoil_Comment(ProgramModel& model, int line) {
  if (auto* cell = model.coil(line)) {
    *cell = CoilCell{};
    model.lineComment(line)->clear();
  }
}

void InitializeLadder(ProgramModel& model) {
  // Goes through every contact and link position and every line's coil and comment, so no diagram
  // cell keeps old contents.
  for (int column = 1; column <= kContactColumnCount; ++column) {
    for (int line = 1; line <= kLineCount; ++line) ClearContact_Link(model, column, line);
  }
  for (int line = 1; line <= kLineCount; ++line) ClearCoil_Comment(model, line);

  // Texts are reset by assignment, which keeps the bytes after the length,
  // just as a stored string would.
  for (auto& timer : model.timerSettings) {
    timer.function = 0;
    timer.unit = static_cast<int32_t>(TimeUnit::Tenths);
    // In tenths, a preset of 10 is 1.0 s.
    timer.presetA = 10;
    timer.presetB = 0;
    timer.showLadderComment = 0;
    timer.ladderComment.clear();
    timer.comment.clear();
  }
  for (auto& counter : model.counterSettings) {
    counter.direction = static_cast<int32_t>(CounterDirection::Up);
    counter.preset = 10;
    counter.showLadderComment = 0;
    counter.ladderComment.clear();
    counter.comment.clear();
  }
  auto resetNote = [](ResourceNote& note) {
    note.showLadderComment = 0;
    note.ladderComment.clear();
    note.comment.clear();
  };
  for (auto& note : model.inputNotes) resetNote(note);
  for (auto& note : model.outputNotes) resetNote(note);
  for (auto& note : model.auxNotes) resetNote(note);

  // Records are numbered from 1 in their texts, so entry 0 reads "Parameter 1".
  for (int n = 1; n <= kMenuEntryCount; ++n) {
    auto& entry = model.menuParameters[n - 1];
    entry.item = -1;
    entry.level = 0;
    entry.textA.assign("Parametre " + std::to_string(n));
    entry.textB.assign("Parameter " + std::to_string(n));
    entry.comment.clear();
  }
  for (int n = 1; n <= kInfoScreenCount; ++n) {
    auto& screen = model.infoScreens[n - 1];
    screen.item = -1;
    screen.duration = 0;
    screen.textA.assign("Bilgi Notu:" + std::to_string(n));
    screen.textB.assign("Info Note: " + std::to_string(n));
    screen.comment.clear();
  }

  model.menuCodeEnabled = 0;
  model.level1Password.assign("4826");
  model.level2Password.assign("4826");
  // This text alone holds a non-ASCII letter, so it is given as UTF-8 through assignUtf8.
  model.passwordMessageA.assignUtf8("     Şifre:");
  model.passwordMessageB.assign("    Password:");
}

void Initialize_All(ProgramModel& model) {
  InitializeLadder(model);
  model.commPortNumber = 1;
  model.languageTurkish = 1;
  model.diagramMode = 0;
  model.projectFileName.clear();
}

void SetContact(ProgramModel& model, int column, int line, ElementKind kind, int32_t number) {
  if (auto* cell = model.contact(column, line)) {
    cell->kind = static_cast<int32_t>(kind);
    cell->number = number;
  }
}

void DeleteContact(ProgramModel& model, int column, int line) {
  if (auto* cell = model.contact(column, line)) *cell = ContactCell{};
}

void NormallyOpenClick(ProgramModel& model, int column, int line) {
  if (auto* cell = model.contact(column, line)) cell->normallyClosed = 0;
}

void NormallyClosedClick(ProgramModel& model, int column, int line) {
  // A wire has a nonzero kind, so it can be marked normally closed.
  if (auto* cell = model.contact(column, line); cell && cell->kind != 0) cell->normallyClosed = 1;
}

void LinkContactClick(ProgramModel& model, int column, int line) {
  SetContact(model, column, line, ElementKind::Wire, 0);
}

void SetLink(ProgramModel& model, int column, int line, LinkShape shape) {
  if (auto* link = model.link(column, line)) *link = static_cast<int32_t>(shape);
}

void SetCoil(ProgramModel& model, int line, ElementKind kind, int32_t number) {
  if (auto* cell = model.coil(line)) *cell = CoilCell{static_cast<int32_t>(kind), number, 0};
}

void SetCoilType(ProgramModel& model, int line, ElementKind kind, int32_t coilType) {
  // When the kind does not match, the coil is left as it is.
  if (auto* cell = model.coil(line); cell && cell->kind == static_cast<int32_t>(kind)) {
    cell->coilType = coilType;
  }
}

void DeleteCoil(ProgramModel& model, int line) {
  if (auto* cell = model.coil(line)) *cell = CoilCell{};
}

bool ArrangeMenuItemsInOrderByLevel(ProgramModel& model) {
  std::array<MenuParameter, kMenuEntryCount> arranged{};
  std::size_t count = 0;
  // Appends, in model order, each record the predicate selects; the count check keeps the array
  // from overflowing.
  auto take = [&](auto belongs) {
    for (const MenuParameter& entry : model.menuParameters) {
      if (belongs(entry) && count < arranged.size()) arranged[count++] = entry;
    }
  };
  // Levels 0 and 1 come first, then empty records; for example, records (item 2, level 1),
  // (empty), (item 5, level 0) become (item 5), (item 2), (empty).
  take([](const MenuParameter& e) { return e.item != -1 && e.level == 0; });
  take([](const MenuParameter& e) { return e.item != -1 && e.level == 1; });
  take([](const MenuParameter& e) { return e.item == -1; });
  // A record with an item and a level other than 0 or 1 falls into no group, so the count falls
  // short and the model stays untouched.
  if (count != arranged.size()) return false;
  model.menuParameters = arranged;
  return true;
}

} // namespace ladder
