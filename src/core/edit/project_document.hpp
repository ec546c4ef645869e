#pragma once
// ProjectDocument: the open project. It owns the program model, the undo
// history, the file name and the saved state; every change a user makes is
// one named `apply` (one undo step), and New, Open, a program read from the
// device and a restored recovery copy are one `replace`. Everyone else reads
// the model through a const reference and learns of changes as a listener.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/edit/edit.hpp"
#include "core/edit/undo_history.hpp"
#include "core/model/program_model.hpp"

namespace ladder {

class ProjectDocument {
 public:
  using Listener = std::function<void(const DocumentChange&)>;

  ProjectDocument();
  ProjectDocument(const ProjectDocument&) = delete;
  ProjectDocument& operator=(const ProjectDocument&) = delete;

  const ProgramModel& model() const { return model_; }
  const std::string& fileName() const { return model_.projectFileName; }

  // Carries out one edit: one undo step when it changed the project (joined
  // to the step before when both have the same nonzero join key). Returns
  // whether the project changed. Refused outright while `locked` (simulation
  // runs).
  bool apply(const Edit& edit);
  bool canUndo() const { return !locked_ && history_.canUndo(model_); }
  bool canRedo() const { return !locked_ && history_.canRedo(); }
  bool undo();
  bool redo();
  // Names of the steps Undo and Redo would take; nothing when there is none.
  std::optional<EditName> undoName() const;
  std::optional<EditName> redoName() const;
  const UndoHistory& history() const { return history_; }

  // The one way a whole project comes in: New, Open, read from the device,
  // restore. The history starts empty.
  void replace(ProgramModel model, ProjectOrigin origin);
  // The work was written to a file: `written` is the model as the writer
  // left it, whose file name, file version and device code the project
  // takes; the work is clean.
  void markSaved(const ProgramModel& written);
  bool isModified() const { return history_.isModified(model_); }

  // Display settings kept in the file's header: never an undo step, never an
  // unsaved change.
  void setLanguageTurkish(int32_t turkish);
  void setDiagramMode(int32_t mode);
  void setCommPortNumber(int32_t port);

  // While locked (simulation mode) edits, undo and redo are refused; a
  // replace is not (the window leaves simulation first).
  void setLocked(bool locked) { locked_ = locked; }
  bool locked() const { return locked_; }

  // Listeners are told after each change, in the order they were added.
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  void notify(const DocumentChange& change);

  ProgramModel model_;
  UndoHistory history_;
  uint64_t openJoinKey_ = 0;  // the join key of the last step, while it may grow
  bool locked_ = false;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
};

} // namespace ladder
