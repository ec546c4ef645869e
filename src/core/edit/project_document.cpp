/*
 * Joins the model, the undo history and the listeners. apply runs an edit's function on the model,
 * then lets the history decide by comparing content whether that is a new step, a growth of the
 * open step, or nothing. Only a real change keeps the join key and notifies the listeners. Undo
 * and redo restore content and close any open join; replace and markSaved reset or mark the
 * history. The header setters bypass the history, whose comparisons leave those fields out.
 */
#include "core/edit/project_document.hpp"

#include <algorithm>
#include <utility>

namespace ladder {

// The history starts from the default model, so the first edit has a base to compare against.
ProjectDocument::ProjectDocument() { history_.reset(model_); }

bool ProjectDocument::apply(const Edit& edit) {
  if (locked_ || !edit.apply) return false;
  edit.apply(model_);
  // Whatever the edit says, what it did to the content is recorded: nothing
  // that reaches the model escapes the history.
  const bool joins = edit.joinKey != 0 && edit.joinKey == openJoinKey_;
  const bool changed = joins ? history_.amend(model_, edit.name) : history_.commit(model_, edit.name);
  // A no-op returns before openJoinKey_ is touched, so it does not break a running group of joined
  // edits.
  if (!changed) return false;
  openJoinKey_ = edit.joinKey;
  notify(edit.change);
  return true;
}

bool ProjectDocument::undo() {
  if (locked_ || !history_.undo(model_)) return false;
  // Closing the join means the next edit after an undo starts a fresh step instead of growing a
  // restored one.
  openJoinKey_ = 0;
  notify(DocumentChange::everything());
  return true;
}

bool ProjectDocument::redo() {
  if (locked_ || !history_.redo(model_)) return false;
  openJoinKey_ = 0;
  notify(DocumentChange::everything());
  return true;
}

std::optional<EditName> ProjectDocument::undoName() const {
  if (locked_) return std::nullopt;
  if (const EditName* name = history_.undoName()) return *name;
  return std::nullopt;
}

std::optional<EditName> ProjectDocument::redoName() const {
  if (locked_) return std::nullopt;
  if (const EditName* name = history_.redoName()) return *name;
  return std::nullopt;
}

void ProjectDocument::replace(ProgramModel model, ProjectOrigin origin) {
  model_ = std::move(model);
  if (origin == ProjectOrigin::NewWork || origin == ProjectOrigin::ReadFromDevice) model_.projectFileName.clear();
  history_.reset(model_);
  // A program read from the device or a recovery copy is marked unsaved, because its content is
  // not in any file under the project's name.
  if (origin == ProjectOrigin::ReadFromDevice || origin == ProjectOrigin::RecoveryCopy) history_.markUnsaved();
  openJoinKey_ = 0;
  notify(DocumentChange::replaced(origin));
}

void ProjectDocument::markSaved(const ProgramModel& written) {
  model_.projectFileName = written.projectFileName;
  model_.fileVersion = written.fileVersion;
  model_.deviceCode = written.deviceCode;
  history_.markSaved(model_);
  // Closing the join makes the next keystroke start a new step instead of growing the step that
  // was just saved.
  openJoinKey_ = 0;
  notify(DocumentChange::header());
}

void ProjectDocument::setLanguageTurkish(int32_t turkish) {
  // These setters skip the history, which leaves header fields out of its comparisons, so they
  // make no step.
  model_.languageTurkish = turkish;
  notify(DocumentChange::header());
}

void ProjectDocument::setDiagramMode(int32_t mode) {
  model_.diagramMode = mode;
  notify(DocumentChange::header());
}

void ProjectDocument::setCommPortNumber(int32_t port) {
  model_.commPortNumber = port;
  notify(DocumentChange::header());
}

int ProjectDocument::addListener(Listener listener) {
  const int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ProjectDocument::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ProjectDocument::notify(const DocumentChange& change) {
  // A listener may add or remove listeners: walk a copy.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(change);
}

} // namespace ladder
