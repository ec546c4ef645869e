/*
 * Keeps undo as whole content snapshots. base_ holds the content as of the last recorded step;
 * undo_ holds the content before each step with that step's name, and redo_ holds the content
 * after each undone step. commit and amend compare the model with base_ to decide whether anything
 * happened. Header values and the file name are left out everywhere, so they never make a step.
 * Both stacks are capped at kMaxSteps, dropping the oldest entries.
 */
#include "core/edit/undo_history.hpp"

namespace ladder {
namespace {

// The content of a model without its header values and file name.
ProgramModel contentOf(const ProgramModel& model) {
  // Zeroing the header fields lets base_ and saved_ hold content alone.
  ProgramModel content = model;
  content.fileVersion = 0;
  content.deviceCode = 0;
  content.languageTurkish = 0;
  content.commPortNumber = 0;
  content.diagramMode = 0;
  content.projectFileName.clear();
  return content;
}

template <typename Steps>
void keepBounded(Steps& steps) {
  while (steps.size() > UndoHistory::kMaxSteps) steps.pop_front();
}

} // namespace

// Its field list must match copyContent's; a content field missing here could change without
// making an undo step.
bool sameContent(const ProgramModel& a, const ProgramModel& b) {
  // Compare field by field without copying; the header is left out.
  return a.contactGrid == b.contactGrid && a.linkGrid == b.linkGrid && a.coilColumn == b.coilColumn &&
         a.lineComments == b.lineComments && a.timerSettings == b.timerSettings &&
         a.counterSettings == b.counterSettings && a.inputNotes == b.inputNotes && a.outputNotes == b.outputNotes &&
         a.auxNotes == b.auxNotes && a.menuParameters == b.menuParameters && a.infoScreens == b.infoScreens &&
         a.menuCodeEnabled == b.menuCodeEnabled && a.level1Password == b.level1Password &&
         a.level2Password == b.level2Password && a.passwordMessageA == b.passwordMessageA &&
         a.passwordMessageB == b.passwordMessageB;
}

// Only content fields are copied, so undo and redo leave the model's header and file name as they
// are.
void copyContent(const ProgramModel& from, ProgramModel& to) {
  to.contactGrid = from.contactGrid;
  to.linkGrid = from.linkGrid;
  to.coilColumn = from.coilColumn;
  to.lineComments = from.lineComments;
  to.timerSettings = from.timerSettings;
  to.counterSettings = from.counterSettings;
  to.inputNotes = from.inputNotes;
  to.outputNotes = from.outputNotes;
  to.auxNotes = from.auxNotes;
  to.menuParameters = from.menuParameters;
  to.infoScreens = from.infoScreens;
  to.menuCodeEnabled = from.menuCodeEnabled;
  to.level1Password = from.level1Password;
  to.level2Password = from.level2Password;
  to.passwordMessageA = from.passwordMessageA;
  to.passwordMessageB = from.passwordMessageB;
}

UndoHistory::UndoHistory() = default;

void UndoHistory::reset(const ProgramModel& model) {
  undo_.clear();
  redo_.clear();
  base_ = contentOf(model);
  saved_ = base_;
  unsaved_ = false;
}

ProgramModel UndoHistory::contentOfModel(const ProgramModel& model) { return contentOf(model); }

bool UndoHistory::commit(const ProgramModel& model, EditName name) {
  // The entry pushed holds the content before the edit under the edit's name; any new step empties
  // redo_, ending that branch.
  if (sameContent(base_, model)) return false;
  undo_.emplace_back(base_, std::move(name));
  keepBounded(undo_);
  redo_.clear();
  copyContent(model, base_);
  return true;
}

bool UndoHistory::amend(const ProgramModel& model, EditName name) {
  if (undo_.empty()) return commit(model, std::move(name));
  // Amending pushes no entry: the open step keeps its starting content while base_ moves forward.
  if (sameContent(base_, model)) return false;
  redo_.clear();
  copyContent(model, base_);
  return true;
}

// Also true for an unrecorded change, since undo records it first.
bool UndoHistory::canUndo(const ProgramModel& model) const { return !undo_.empty() || !sameContent(base_, model); }

bool UndoHistory::undo(ProgramModel& model) {
  // Any unrecorded change is first made a step of its own. With steps A and B, undo_ is [s0 A, s1
  // B] and base_ is s2; undo then gives redo_ [s2 B] and base_ s1.
  commit(model);
  if (undo_.empty()) return false;
  redo_.emplace_back(base_, std::move(undo_.back().name));
  keepBounded(redo_);
  base_ = std::move(undo_.back().content);
  undo_.pop_back();
  copyContent(base_, model);
  return true;
}

bool UndoHistory::redo(ProgramModel& model) {
  // An edit not yet recorded starts a new branch: there is nothing to redo.
  if (commit(model) || redo_.empty()) return false;
  // The current content goes onto undo_ under the redone step's name, so a later undo comes back
  // here.
  undo_.emplace_back(base_, std::move(redo_.back().name));
  keepBounded(undo_);
  base_ = std::move(redo_.back().content);
  redo_.pop_back();
  copyContent(base_, model);
  return true;
}

} // namespace ladder
