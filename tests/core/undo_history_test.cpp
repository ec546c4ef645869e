/*
 * Tests that UndoHistory takes a baseline from reset and keeps each model change that commit
 * accepts as one step. Undo and redo must give back earlier states exactly, while the header
 * fields (language, diagram mode, comm port, project file name) stay out of the history. A change
 * that was never committed can still be undone, and it makes redo refuse. The step count is capped
 * at kMaxSteps, which drops the oldest steps, and isModified compares the model with the snapshot
 * taken by reset or markSaved.
 */
#include "core/edit/undo_history.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "core/edit/line_clipboard.hpp"
#include "core/model/editing.hpp"
#include "core/model/model_operations.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// Returns a fresh copy on each call, so an edit made in one case never reaches the next.
ProgramModel sampleModel() { return sampleEditedModel(); }

// Pairs a trace label with an edit applied in place; the table feeds both the round-trip test and
// the reverse-order test.
struct ChangeCase {
  const char* name;
  std::function<void(ProgramModel&)> change;
};

// Every kind of change the editor makes, each one undo step.
const ChangeCase kChanges[] = {
    {"place a contact", [](ProgramModel& m) { SetContact(m, 3, 4, ElementKind::Input, 5); }},
    {"remove a contact", [](ProgramModel& m) { DeleteContact(m, 1, 1); }},
    {"normally closed", [](ProgramModel& m) { NormallyClosedClick(m, 1, 1); }},
    {"link shape", [](ProgramModel& m) { SetLink(m, 2, 7, LinkShape::Cross); }},
    {"coil", [](ProgramModel& m) { SetCoil(m, 9, ElementKind::Counter, 16); }},
    {"coil type", [](ProgramModel& m) { SetCoilType(m, 1, ElementKind::Output, 4); }},
    {"link drawing path",
     [](ProgramModel& m) {
       // One LinkDrawing is shared by all six selections so they build a single path, and the
       // whole path must still come back as one undo step.
       LinkDrawing d;
       for (GridCell c : std::initializer_list<GridCell>{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {4, 7}, {5, 7}}) {
         LadderDrawGridSelectCell(m, d, c, c.column != 1);
       }
     }},
    {"block delete", [](ProgramModel& m) { ClearCells(m, 1, 1, 12, 2); }},
    {"insert line", [](ProgramModel& m) { ShiftSubsequentLines(m, 1); }},
    {"delete line", [](ProgramModel& m) { DeleteLine(m, 1); }},
    {"line comment", [](ProgramModel& m) { m.lineComment(5)->assignUtf8("new"); }},
    {"paste lines", [](ProgramModel& m) { pasteLines(m, 1, copyLines(m, 1, 2)); }},
    {"timer preset", [](ProgramModel& m) { m.timer(3)->presetB = 7; }},
    {"counter note", [](ProgramModel& m) { m.counter(2)->comment.assignUtf8("parts"); }},
    {"input note", [](ProgramModel& m) { m.note(ElementKind::Input, 4)->showLadderComment = 1; }},
    {"LCD entry", [](ProgramModel& m) { m.menuParameters[3].item = 5; }},
    {"LCD password", [](ProgramModel& m) { m.level2Password.assign("1234"); }},
    {"info screen", [](ProgramModel& m) { m.infoScreens[0].duration = 9; }},
};

// Each case gets a fresh model and history, so the redo stack holds exactly one step and the
// second redo must fail.
TEST(UndoHistoryTest, UndoAndRedoRestoreEveryKindOfChangeExactly) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.name);
    ProgramModel model = sampleModel();
    const ProgramModel before = model;
    UndoHistory history;
    history.reset(model);
    c.change(model);
    // Without this guard a case that left the model equal would make commit return false, as the
    // no-op test shows, and the test would prove nothing.
    ASSERT_FALSE(model == before) << "the case changes nothing";
    const ProgramModel after = model;
    EXPECT_TRUE(history.commit(model));
    EXPECT_TRUE(history.undo(model));
    EXPECT_TRUE(model == before);
    EXPECT_TRUE(history.redo(model));
    EXPECT_TRUE(model == after);
    EXPECT_FALSE(history.redo(model));
  }
}

TEST(UndoHistoryTest, StepsAreUndoneInReverseOrderAndHeaderValuesStay) {
  ProgramModel model = sampleModel();
  UndoHistory history;
  history.reset(model);
  std::vector<ProgramModel> states{model};
  for (const ChangeCase& c : kChanges) {
    c.change(model);
    // Only accepted commits are pushed, so states[i] is the model after undo step i and
    // states.size() - 1 must equal undoCount.
    if (history.commit(model)) states.push_back(model);
  }
  ASSERT_EQ(history.undoCount(), states.size() - 1);
  // Display settings are not part of the history.
  model.languageTurkish = 0;
  // These header fields change after the last commit; a full undo must leave them as set here.
  model.diagramMode = 1;
  model.commPortNumber = 3;
  model.projectFileName = "/tmp/x.ldr";
  // i runs from the newest step down to 1, and undo number i must give states[i - 1]. sameContent
  // is used rather than == because the header fields now differ from every recorded state.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(history.undo(model));
    EXPECT_TRUE(sameContent(model, states[i - 1])) << "step " << i;
  }
  EXPECT_FALSE(history.undo(model));
  EXPECT_EQ(model.languageTurkish, 0);
  EXPECT_EQ(model.diagramMode, 1);
  EXPECT_EQ(model.commPortNumber, 3);
  EXPECT_EQ(model.projectFileName, "/tmp/x.ldr");
}

TEST(UndoHistoryTest, ANewChangeClearsRedo) {
  ProgramModel model = sampleModel();
  UndoHistory history;
  history.reset(model);
  SetCoil(model, 5, ElementKind::Output, 2);
  history.commit(model);
  ASSERT_TRUE(history.undo(model));
  ASSERT_TRUE(history.canRedo());
  // A committed edit made after an undo discards the pending redo step.
  SetLink(model, 1, 5, LinkShape::UpDown);
  EXPECT_TRUE(history.commit(model));
  EXPECT_FALSE(history.canRedo());
  EXPECT_FALSE(history.redo(model));
  // Likewise a change not reported yet: redo refuses and records it instead.
  ASSERT_TRUE(history.undo(model));
  DeleteCoil(model, 1);
  const ProgramModel edited = model;
  // The uncommitted DeleteCoil makes redo refuse and leave the edited model as it is, yet it still
  // counts as a step, so the undo below succeeds.
  EXPECT_FALSE(history.redo(model));
  EXPECT_TRUE(model == edited);
  EXPECT_TRUE(history.undo(model));
}

TEST(UndoHistoryTest, UnreportedChangesAreUndoneTooAndNoOpsAreNoSteps) {
  ProgramModel model = sampleModel();
  const ProgramModel before = model;
  UndoHistory history;
  history.reset(model);
  // canUndo takes the model, so it compares it with the last recorded state; a fresh history with
  // an unchanged model has nothing to undo.
  EXPECT_FALSE(history.canUndo(model));
  EXPECT_FALSE(history.commit(model));
  model.languageTurkish = 0;  // a display setting is no step
  EXPECT_FALSE(history.commit(model));
  model.languageTurkish = before.languageTurkish;
  // Not committed, yet canUndo sees the difference and undo restores the original.
  DeleteLine(model, 1);
  EXPECT_TRUE(history.canUndo(model));
  EXPECT_TRUE(history.undo(model));
  EXPECT_TRUE(model == before);
}

TEST(UndoHistoryTest, HistoryIsBoundedInMemory) {
  static_assert(UndoHistory::kMaxBytes < 8u * 1024 * 1024, "the history stays under 8 MiB");
  ProgramModel model = sampleModel();
  UndoHistory history;
  history.reset(model);
  // Each commit gets a distinct presetA, so every one of the 3 × kMaxSteps commits is a real step.
  for (int i = 0; i < 3 * static_cast<int>(UndoHistory::kMaxSteps); ++i) {
    model.timer(1)->presetA = i + 1000;
    ASSERT_TRUE(history.commit(model));
  }
  EXPECT_EQ(history.undoCount(), UndoHistory::kMaxSteps);
  int undone = 0;
  while (history.undo(model)) ++undone;
  EXPECT_EQ(undone, static_cast<int>(UndoHistory::kMaxSteps));
  EXPECT_EQ(history.redoCount(), UndoHistory::kMaxSteps);
  // The oldest steps are the ones forgotten.
  EXPECT_EQ(model.timer(1)->presetA, 3 * static_cast<int>(UndoHistory::kMaxSteps) - UndoHistory::kMaxSteps + 999);
}

TEST(UndoHistoryTest, ResetStartsAFreshHistory) {
  ProgramModel model = sampleModel();
  UndoHistory history;
  history.reset(model);
  SetCoil(model, 5, ElementKind::Output, 2);
  history.commit(model);
  // The history must forget the coil step committed before this reset, even though the model
  // changed in between.
  Initialize_All(model);
  history.reset(model);
  EXPECT_FALSE(history.canUndo(model));
  EXPECT_FALSE(history.undo(model));
}

TEST(UndoHistoryTest, UnsavedChangesFollowEditsUndoAndSave) {
  ProgramModel model = sampleModel();
  UndoHistory history;
  history.reset(model);  // as opened
  EXPECT_FALSE(history.isModified(model));
  SetCoil(model, 5, ElementKind::Output, 2);
  // isModified reads the model directly, so an unrecorded edit already counts.
  EXPECT_TRUE(history.isModified(model));  // even before the edit is recorded
  history.commit(model);
  ASSERT_TRUE(history.undo(model));
  EXPECT_FALSE(history.isModified(model));  // back to the opened state
  ASSERT_TRUE(history.redo(model));
  EXPECT_TRUE(history.isModified(model));
  // Moves the saved baseline to the current state, so undoing past it counts as modified again.
  history.markSaved(model);
  EXPECT_FALSE(history.isModified(model));
  ASSERT_TRUE(history.undo(model));
  EXPECT_TRUE(history.isModified(model));  // now the saved state is the later one
  // Header values are no content: a language switch is no unsaved change.
  ASSERT_TRUE(history.redo(model));
  // Toggles the language either way; since header values are ignored, the model stays unmodified.
  model.languageTurkish = model.languageTurkish ? 0 : 1;
  EXPECT_FALSE(history.isModified(model));
}

} // namespace
} // namespace ladder
