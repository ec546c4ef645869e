#pragma once
// An edit: one named change of the open project, carried out by the model
// operations, and what it touched. The document applies edits and keeps
// each as one undo step; the views build them (see edits.hpp) and never
// write the model themselves.

#include <cstdint>
#include <functional>
#include <string>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

// What the user did, as the Edit menu names its undo step.
enum class EditKind {
  PlaceContact, RemoveContact, NormallyOpen, NormallyClosed, PlaceWire, PlaceLink,
  PlaceCoil, CoilType, RemoveCoil, DrawLinks, ClearCells,
  InsertLine, DeleteLine, LineComment, CutLines, PasteLines,
  TimerMode, TimerUnit, TimerPresetA, TimerPresetB, CounterDirection, CounterPreset,
  LadderComment, ShowLadderComment, Comment,
  LcdMenuEntry, LcdMenuOrder, LcdMenuDeleteEntry, InfoScreen, LcdPasswordCheck, LcdPassword, LcdPasswordPrompt,
};

// The name of an undo step: the kind and what it applies to ("T3", "line 7").
struct EditName {
  EditKind kind = EditKind::PlaceContact;
  std::string subject;
  friend bool operator==(const EditName&, const EditName&) = default;
};

// "Insert Line", "Timer T3 Preset", "Satır Ekle", ...
std::string editNameText(const EditName& name, Language language);

// Where a replacing project comes from: it decides the file name, whether the
// work counts as saved, and so whether the caption marks it and a recovery
// copy keeps it.
enum class ProjectOrigin {
  NewWork,         // no file name; nothing unsaved
  OpenedFile,      // the file name the project was read from; saved
  ReadFromDevice,  // no file name; unsaved until saved, since it is in no file
  RecoveryCopy,    // the file name the copy was made for; unsaved until saved
};

// What changed in the project, for those who show it.
struct DocumentChange {
  enum class Part {
    Lines,       // lines firstLine..lastLine of the diagram (contacts, links, coils, comments)
    Parameters,  // the parameters or notes of one kind of resource
    LcdMenu,     // the SET menu, the info screens, the passwords and the prompt
    Header,      // language, port or symbol style: display settings, never an undo step
    Everything,  // an undo or a redo: any part of the content
    Replaced,    // a new, opened, read or restored project
  };
  Part part = Part::Everything;
  int firstLine = 1;
  int lastLine = kLineCount;
  ElementKind resource = ElementKind::Empty;
  ProjectOrigin origin = ProjectOrigin::NewWork;  // of a replaced project

  static DocumentChange lines(int first, int last) { return {Part::Lines, first, last, ElementKind::Empty}; }
  static DocumentChange line(int line) { return lines(line, line); }
  static DocumentChange parameters(ElementKind kind) { return {Part::Parameters, 1, kLineCount, kind}; }
  static DocumentChange lcdMenu() { return {Part::LcdMenu, 1, kLineCount, ElementKind::Empty}; }
  static DocumentChange header() { return {Part::Header, 1, kLineCount, ElementKind::Empty}; }
  static DocumentChange everything() { return {}; }
  static DocumentChange replaced(ProjectOrigin origin) {
    return {Part::Replaced, 1, kLineCount, ElementKind::Empty, origin};
  }
  friend bool operator==(const DocumentChange&, const DocumentChange&) = default;
};

struct Edit {
  EditName name;
  DocumentChange change;
  // Carries the edit out on the model; false when it was refused (the model
  // must then be as it was).
  std::function<bool(ProgramModel&)> apply;
  // Consecutive edits with the same nonzero join key make one undo step (the
  // cells of one link path drawn with Shift held).
  uint64_t joinKey = 0;
};

} // namespace ladder
