#pragma once
// The editor's undo and redo history. It lives beside the program model
// (which the main window owns) and keeps whole snapshots of the project's
// content: the diagram, the line comments, the timer and counter tables, the
// notes and the LCD menu design. Header values (language, port, symbol
// style, file version, device code) and the file name are display settings
// and are neither recorded nor restored.
//
// The history is told after every committed edit (`commit`): if the content
// differs from the last recorded state, the earlier state becomes one undo
// step. An edit that was not reported yet is recorded by undo before it
// steps back, so nothing is ever lost, at worst two edits merge into one step.
//
// Memory bound: at most kMaxSteps undo steps plus kMaxSteps redo steps (and the
// saved state), each one snapshot of the model (see kSnapshotBytes) and a short name, so
// well under 8 MiB.

#include <cstddef>
#include <deque>
#include <utility>

#include "core/edit/edit.hpp"
#include "core/model/program_model.hpp"

namespace ladder {

// Whether two models hold the same project content (header values and the
// file name aside).
bool sameContent(const ProgramModel& a, const ProgramModel& b);

class UndoHistory {
 public:
  static constexpr std::size_t kMaxSteps = 100;
  static constexpr std::size_t kSnapshotBytes = sizeof(ProgramModel) + sizeof(EditName) + 32;
  static constexpr std::size_t kMaxBytes = (2 * kMaxSteps + 2) * kSnapshotBytes;

  UndoHistory();

  // A fresh history whose base is the model as it is (New, Open, start-up).
  void reset(const ProgramModel& model);
  // Records the change since the last recorded state as one step with its
  // name; false when the content did not change. A new step clears the redo
  // steps.
  bool commit(const ProgramModel& model, EditName name = {});
  // Adds the change since the last recorded state to the last step instead
  // of making a new one (the rest of a drawn path); a first change makes a
  // step. False when the content did not change.
  bool amend(const ProgramModel& model, EditName name = {});
  // The names of the steps undo and redo would take back or again.
  const EditName* undoName() const { return undo_.empty() ? nullptr : &undo_.back().name; }
  const EditName* redoName() const { return redo_.empty() ? nullptr : &redo_.back().name; }

  bool canUndo(const ProgramModel& model) const;
  bool canRedo() const { return !redo_.empty(); }
  // Undo and redo write the recorded content into the model; the header
  // values and the file name stay. False when there is nothing to do.
  bool undo(ProgramModel& model);
  bool redo(ProgramModel& model);

  // The content as last saved (reset counts as opened, so saved): the work
  // has unsaved changes while the model's content differs from it, so an
  // undo back to the saved state makes it clean again.
  void markSaved(const ProgramModel& model) {
    saved_ = contentOfModel(model);
    unsaved_ = false;
  }
  bool isModified(const ProgramModel& model) const { return !sameContent(saved_, model) || unsaved_; }
  // Work that was never saved as it is (restored from a recovery copy):
  // modified until the next save, New or Open.
  void markUnsaved() { unsaved_ = true; }

  std::size_t undoCount() const { return undo_.size(); }
  std::size_t redoCount() const { return redo_.size(); }

 private:
  static ProgramModel contentOfModel(const ProgramModel& model);

  // A step: the content on its far side and the edit that crosses it.
  struct Step {
    // Made in place: a model is 25 KB, copied once.
    Step(const ProgramModel& c, EditName n) : content(c), name(std::move(n)) {}
    ProgramModel content;
    EditName name;
  };
  std::deque<Step> undo_;
  std::deque<Step> redo_;
  ProgramModel base_;   // the content as last recorded
  ProgramModel saved_;  // the content as last saved or opened
  bool unsaved_ = false;
};

// Copies the project content of from into to, keeping to's header values
// and file name.
void copyContent(const ProgramModel& from, ProgramModel& to);

} // namespace ladder
