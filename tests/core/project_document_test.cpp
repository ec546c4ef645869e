/*
 * Tests ProjectDocument, which holds one ProgramModel, applies Edit values built by the edits
 * factories and records each accepted one as a named undo step. Most tests install a model with
 * replace, then drive apply, undo, redo and the header setters. They judge the outcome by encoding
 * the model's clear data, so any changed stored byte shows. Listener notifications, the simulation
 * lock, saved state and the history's size bound are all checked on the same object. A refused
 * edit must leave the model, the history, the modified flag and the listeners untouched.
 */
#include "core/edit/project_document.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "core/edit/edits.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "core/model/set_menu_rules.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// Starts from the shared edited sample and gives menu entries and an info screen items, so the
// menu, info-screen and arrangement edits below have entries that can change.
ProgramModel sampleModel() {
  ProgramModel m = sampleEditedModel();
  m.menuParameters[0].item = 4;
  // A level-2 entry before a level-1 one: arranging moves them.
  m.menuParameters[1].item = 7;
  m.menuParameters[1].level = 1;
  m.menuParameters[3].item = 9;
  m.infoScreens[1].item = 3;
  // The OpenedFile and RecoveryCopy origins keep this name in the replace test below, while the
  // others drop it.
  m.projectFileName = "/work/pump.ldr";
  return m;
}

// Encoding the clear data compares every stored byte at once, so one equality check covers the
// whole model.
ProjectData image(const ProjectDocument& document) { return encodeProjectData(document.model()); }

// Pairs an edit with its expected undo-step names in both languages. The factory builds a fresh
// Edit on each call, so every loop pass applies its own edit.
struct EditCase {
  const char* english;  // the undo step's name
  const char* turkish;
  std::function<Edit()> edit;
};

// Every kind of edit a user can make.
const EditCase kEdits[] = {
    {"Place Contact I5", "Kontak Yerleştir I5", [] { return edits::placeContact(3, 4, ElementKind::Input, 5); }},
    {"Place Wire", "Bağlantı Teli Yerleştir", [] { return edits::placeWire(2, 9); }},
    {"Normally Open Contact", "Normalde Açık Kontak", [] { return edits::normallyOpen(2, 1); }},
    {"Normally Closed Contact", "Normalde Kapalı Kontak", [] { return edits::normallyClosed(1, 1); }},
    {"Remove Contact", "Kontağı Sil", [] { return edits::removeContact(1, 1); }},
    {"Place Link", "Bağlantı Yerleştir", [] { return edits::placeLink(2, 7, LinkShape::Cross); }},
    {"Place Coil CG", "Bobin Yerleştir CG", [] { return edits::placeCoil(9, ElementKind::Counter, 16); }},
    {"Coil Type", "Bobin Tipi", [] { return edits::setCoilType(1, ElementKind::Output, 4); }},
    {"Remove Coil", "Bobini Sil", [] { return edits::removeCoil(2); }},
    {"Delete Cells", "Hücreleri Sil", [] { return edits::clearCells(1, 1, 12, 2); }},
    {"Insert Line", "Satır Ekle", [] { return edits::insertLine(1); }},
    {"Delete Line", "Satır Sil", [] { return edits::deleteLine(1); }},
    {"Line 5 Comment", "Satır 5 Açıklaması", [] { return edits::lineComment(5, "yeni"); }},
    {"Cut Lines", "Satırları Kes", [] { return edits::cutLines(1, 2); }},
    {"Paste Lines", "Satırları Yapıştır",
     [] { return edits::pasteLines(3, copyLines(sampleModel(), 1, 2)); }},
    {"Timer T3 Preset", "Zaman Rölesi T3 Ön Değeri",
     [] { return edits::parameterText(ParameterTable::Timers, 3, kTimerPresetAColumn, "1234", nullptr); }},
    {"Timer T3 Mode", "Zaman Rölesi T3 Modu",
     [] { return edits::parameterChoice(ParameterTable::Timers, 3, kTimerModeColumn, 4); }},
    {"Timer T3 Unit", "Zaman Rölesi T3 Birimi",
     [] { return edits::parameterChoice(ParameterTable::Timers, 3, kTimerUnitColumn, 2); }},
    {"Counter C2 Direction", "Sayıcı C2 Yönü",
     [] { return edits::parameterToggle(ParameterTable::Counters, 2, kCounterDirectionColumn); }},
    {"Counter C2 Preset", "Sayıcı C2 Ön Değeri",
     [] { return edits::parameterText(ParameterTable::Counters, 2, kCounterPresetColumn, "  500", nullptr); }},
    {"I4 Ladder Comment", "I4 Diyagram Açıklaması",
     [] { return edits::parameterText(ParameterTable::InputNotes, 4, kNoteLadderCommentColumn, "start", nullptr); }},
    {"Q2 Show Ladder Comment", "Q2 Diyagram Açıklamasını Göster",
     [] { return edits::parameterToggle(ParameterTable::OutputNotes, 2, kNoteShowColumn); }},
    {"MW Comment", "MW Notu",
     [] { return edits::parameterText(ParameterTable::AuxNotes, 32, kNoteCommentColumn, "son", nullptr); }},
    {"LCD Menu Entry 1", "LCD Menü Satırı 1",
     [] { return edits::menuEntryText(1, edits::MenuText::LanguageA, "Süre"); }},
    {"LCD Menu Entry 2", "LCD Menü Satırı 2",
     [] { return edits::menuEntryText(2, edits::MenuText::Comment, "basınç sınırı"); }},
    {"LCD Menu Entry 1", "LCD Menü Satırı 1", [] { return edits::moveMenuEntry(1, 5); }},
    {"LCD Menu Entry 1", "LCD Menü Satırı 1", [] { return edits::menuEntryLevel(1, 1); }},
    {"LCD Menu Entry 4", "LCD Menü Satırı 4", [] { return edits::menuEntryParameter(4, 12); }},
    {"Delete LCD Menu Entry 1", "LCD Menü Satırı 1 Sil", [] { return edits::deleteMenuEntry(1); }},
    {"Arrange LCD Menu", "LCD Menüsünü Sırala", [] { return edits::arrangeMenu(); }},
    {"Info Screen 3", "Bilgi Ekranı 3", [] { return edits::infoScreenDuration(3, "12_"); }},
    {"Info Screen 2", "Bilgi Ekranı 2", [] { return edits::deleteInfoScreen(2); }},
    {"Password Protection", "Şifre Koruması", [] { return edits::passwordProtection(true); }},
    {"Level 1 Password", "Seviye 1 Şifresi", [] { return edits::level1Password("0471"); }},
    {"Level 2 Password", "Seviye 2 Şifresi", [] { return edits::level2Password("1234"); }},
    {"Password Prompt", "Şifre Mesajı",
     [] { return edits::passwordPrompt(edits::MenuText::LanguageB, "Şifre giriniz"); }},
};

// Each case runs on a fresh document so one edit's history cannot leak into the next.
TEST(ProjectDocumentTest, EveryEditIsOneNamedStepThatUndoAndRedoRestoreExactly) {
  for (const EditCase& c : kEdits) {
    SCOPED_TRACE(c.english);
    ProjectDocument document;
    // OpenedFile leaves the document unmodified, so the modified state seen after apply comes from
    // the edit alone.
    document.replace(sampleModel(), ProjectOrigin::OpenedFile);
    const ProjectData before = image(document);
    ASSERT_FALSE(document.isModified());

    // apply returns false when an edit changes nothing, so a case that fails here needs a sample
    // it can actually alter.
    ASSERT_TRUE(document.apply(c.edit())) << "the case changes nothing";
    const ProjectData after = image(document);
    EXPECT_NE(before, after);
    EXPECT_TRUE(document.isModified());
    ASSERT_TRUE(document.undoName());
    EXPECT_EQ(editNameText(*document.undoName(), Language::English), c.english);
    EXPECT_EQ(editNameText(*document.undoName(), Language::Turkish), c.turkish);
    // One apply must make exactly one step, however many cells or fields the edit touches.
    EXPECT_EQ(document.history().undoCount(), 1u);

    ASSERT_TRUE(document.undo());
    EXPECT_EQ(image(document), before);
    // Undoing back to the state the document was opened in clears isModified again.
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(document.canUndo());
    ASSERT_TRUE(document.redoName());
    EXPECT_EQ(editNameText(*document.redoName(), Language::English), c.english);

    // Redo must rebuild the same bytes as the first apply, not merely an equivalent model.
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(image(document), after);
    EXPECT_TRUE(document.isModified());
    EXPECT_FALSE(document.canRedo());
  }
}

// Successive drawLinks calls that share one drawing, started once, merge into a single undo step.
// Restarting the drawing, with a different last argument, begins a second step.
TEST(ProjectDocumentTest, ADrawnPathIsOneStepAndANewDrawingIsAnother) {
  ProjectDocument document;
  document.replace(emptyModel(), ProjectOrigin::NewWork);
  const ProjectData before = image(document);
  LinkDrawing drawing;
  StartLinkDrawing(drawing, {1, 6});
  for (GridCell cell : {GridCell{2, 6}, GridCell{3, 6}, GridCell{4, 6}, GridCell{4, 7}, GridCell{5, 7}}) {
    document.apply(edits::drawLinks(drawing, cell, true, 1));
  }
  // Five cells drawn along one path give one step, not five.
  EXPECT_EQ(document.history().undoCount(), 1u);
  StartLinkDrawing(drawing, {1, 9});
  document.apply(edits::drawLinks(drawing, {2, 9}, true, 2));
  document.apply(edits::drawLinks(drawing, {3, 9}, true, 2));
  EXPECT_EQ(document.history().undoCount(), 2u);
  // The merged step carries one name whatever the path length.
  EXPECT_EQ(editNameText(*document.undoName(), Language::English), "Draw Links");
  ASSERT_TRUE(document.undo());
  // Two undos, one per drawing, bring back the empty model byte for byte.
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(image(document), before);
}

// Refused or no-op edits must return false and leave no trace in the history, the modified flag or
// the listeners.
TEST(ProjectDocumentTest, EditsThatChangeNothingOrAreRefusedMakeNoStep) {
  ProjectDocument document;
  document.replace(sampleModel(), ProjectOrigin::OpenedFile);
  int told = 0;
  // Counts notifications, so the zero at the end shows that neither a refusal nor a no-op
  // notifies.
  document.addListener([&told](const DocumentChange&) { ++told; });
  CommitResult result;
  // A preset above the counters' range is refused with its message.
  EXPECT_FALSE(document.apply(edits::parameterText(ParameterTable::Counters, 1, kCounterPresetColumn, "99999", &result)));
  // The refusal reason reaches the caller through the CommitResult pointer given to parameterText.
  EXPECT_EQ(result.refusedMessage, Message::ValidRange);
  EXPECT_FALSE(document.apply(edits::removeContact(1, 50)));    // nothing there
  EXPECT_FALSE(document.apply(edits::placeContact(9, 999, ElementKind::Input, 1)));  // outside the diagram
  // A line number past the diagram is refused.
  EXPECT_FALSE(document.apply(edits::lineComment(121, "x")));
  EXPECT_FALSE(document.apply(edits::menuEntryLevel(33, 1)));       // no such entry
  // Moving an entry to position 0 is refused.
  EXPECT_FALSE(document.apply(edits::moveMenuEntry(1, 0)));
  EXPECT_FALSE(document.apply(edits::deleteInfoScreen(9)));
  EXPECT_FALSE(document.canUndo());
  EXPECT_FALSE(document.isModified());
  EXPECT_EQ(told, 0);
}

// What the LCD designer tells the user after an edit comes back from it.
TEST(ProjectDocumentTest, LcdEditsReportARefusedPasswordAndAnArrangement) {
  ProjectDocument document;
  ProgramModel model = sampleModel();
  model.menuParameters[5].item = 2;
  model.menuParameters[5].level = 7;  // a level no arrangement knows, from a crafted file
  model.level2Password.assign("1111");
  document.replace(model, ProjectOrigin::OpenedFile);
  std::optional<Message> refused;
  // apply still returns true: the password edit changes the model even though the typed value is
  // refused and the reason comes back through refused.
  EXPECT_TRUE(document.apply(edits::level2Password("0471", &refused)));
  EXPECT_EQ(refused, reservedPasswordMessage("0471"));
  // The stored password is neither the old value nor the typed one, so the refused text never
  // reaches the model.
  EXPECT_EQ(document.model().level2Password.bytes(), "4826");
  // Preset to true so the test can see arrangeMenu write false when it cannot arrange.
  bool arranged = true;
  // The unknown level makes the arrangement fail, and apply returns false with the entries left
  // exactly as loaded.
  EXPECT_FALSE(document.apply(edits::arrangeMenu(&arranged)));
  EXPECT_FALSE(arranged);
  EXPECT_EQ(document.model().menuParameters, model.menuParameters);
}

TEST(ProjectDocumentTest, ListenersLearnWhatChanged) {
  ProjectDocument document;
  std::vector<DocumentChange> changes;
  // addListener returns the id that removeListener needs later.
  const int id = document.addListener([&changes](const DocumentChange& c) { changes.push_back(c); });
  document.replace(sampleModel(), ProjectOrigin::OpenedFile);
  document.apply(edits::placeCoil(7, ElementKind::Output, 3));
  document.apply(edits::insertLine(10));
  document.apply(edits::parameterToggle(ParameterTable::Timers, 2, kTimerShowColumn));
  document.apply(edits::passwordProtection(true));
  // setDiagramMode notifies as header() but adds no step, so the following undo reverts the
  // password change and is reported as everything().
  document.setDiagramMode(1);
  document.undo();
  // The listener is removed before redo, so the expected list ends at the undo.
  document.removeListener(id);
  document.redo();
  const std::vector<DocumentChange> expected = {
      DocumentChange::replaced(ProjectOrigin::OpenedFile),
      DocumentChange::line(7),
      DocumentChange::lines(10, kLineCount),
      DocumentChange::parameters(ElementKind::Timer),
      DocumentChange::lcdMenu(),
      DocumentChange::header(),
      DocumentChange::everything(),
  };
  EXPECT_EQ(changes, expected);
}

TEST(ProjectDocumentTest, ReplaceSetsNameSavedStateAndAnEmptyHistoryByOrigin) {
  struct Case {
    ProjectOrigin origin;
    const char* fileName;  // after the replace
    // The expected isModified right after replace.
    bool modified;
  };
  // Device reads and recovery copies start modified, opened files and new work start clean. Only
  // OpenedFile and RecoveryCopy keep the model's file name.
  const Case cases[] = {
      {ProjectOrigin::NewWork, "", false},
      {ProjectOrigin::OpenedFile, "/work/pump.ldr", false},
      {ProjectOrigin::ReadFromDevice, "", true},
      {ProjectOrigin::RecoveryCopy, "/work/pump.ldr", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.origin));
    ProjectDocument document;
    // Two edits on the default document give replace a non-empty history to clear.
    document.apply(edits::insertLine(1));
    document.apply(edits::lineComment(1, "eski"));
    ASSERT_TRUE(document.canUndo());
    document.replace(sampleModel(), c.origin);
    EXPECT_EQ(document.fileName(), c.fileName);
    EXPECT_EQ(document.isModified(), c.modified);
    EXPECT_FALSE(document.canUndo());
    EXPECT_FALSE(document.canRedo());
    // replace installs the model's data unchanged, whatever the origin.
    EXPECT_EQ(image(document), encodeProjectData(sampleModel()));
    // Saving makes any of them clean under the saved name.
    ProgramModel written = document.model();
    written.projectFileName = "/work/saved.ldr";
    // markSaved takes the model as written and adopts its file name, whatever the origin was.
    document.markSaved(written);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.fileName(), "/work/saved.ldr");
  }
}

TEST(ProjectDocumentTest, LockedForSimulationRefusesEditsUndoAndRedo) {
  ProjectDocument document;
  document.replace(sampleModel(), ProjectOrigin::OpenedFile);
  document.apply(edits::insertLine(3));
  // The lock is set after a step exists, so canUndo turning false shows that the lock hides
  // history rather than clearing it.
  document.setLocked(true);
  const ProjectData before = image(document);
  EXPECT_FALSE(document.apply(edits::deleteLine(1)));
  EXPECT_FALSE(document.canUndo());
  EXPECT_FALSE(document.undo());
  EXPECT_FALSE(document.undoName());
  EXPECT_EQ(image(document), before);
  // Display settings still change: the language menu works in simulation.
  document.setLanguageTurkish(0);
  EXPECT_EQ(document.model().languageTurkish, 0);
  document.setLocked(false);
  // Unlocking brings back the step made before the lock.
  EXPECT_TRUE(document.undo());
}

TEST(ProjectDocumentTest, HeaderSettingsAreNoStepAndNoUnsavedChange) {
  ProjectDocument document;
  document.replace(sampleModel(), ProjectOrigin::OpenedFile);
  // These setters change only header values: they make no undo step and leave the document
  // unmodified.
  document.setLanguageTurkish(0);
  document.setDiagramMode(1);
  document.setCommPortNumber(3);
  EXPECT_FALSE(document.isModified());
  EXPECT_FALSE(document.canUndo());
  document.apply(edits::insertLine(3));
  // Undoing a later edit leaves the header values alone, so they are not part of what a step
  // restores.
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(document.model().languageTurkish, 0);
  EXPECT_EQ(document.model().diagramMode, 1);
  EXPECT_EQ(document.model().commPortNumber, 3);
}

TEST(ProjectDocumentTest, AHundredStepsAndAFullRedoStayWithinTheBound) {
  ProjectDocument document;
  document.replace(sampleModel(), ProjectOrigin::OpenedFile);
  // Each of the 250 presets, 1000 to 1249, differs from the last, so every apply makes a real
  // change and a step.
  for (int i = 0; i < 250; ++i) {
    ASSERT_TRUE(document.apply(edits::parameterText(ParameterTable::Timers, 1, kTimerPresetAColumn,
                                                    std::to_string(1000 + i), nullptr)));
  }
  // Past kMaxSteps the oldest steps are dropped, so only the bound remains.
  EXPECT_EQ(document.history().undoCount(), UndoHistory::kMaxSteps);
  int undone = 0;
  while (document.undo()) ++undone;
  // Undo stops at the oldest kept step, after exactly kMaxSteps.
  EXPECT_EQ(undone, static_cast<int>(UndoHistory::kMaxSteps));
  EXPECT_EQ(document.history().redoCount(), UndoHistory::kMaxSteps);
  int redone = 0;
  while (document.redo()) ++redone;
  EXPECT_EQ(redone, undone);
  // 1000 + 249 = 1249, the last preset set, so a full redo returns to the newest state.
  EXPECT_EQ(document.model().timer(1)->presetA, 1249);
  // The byte bound of the history is checked at compile time.
  static_assert(UndoHistory::kMaxBytes < 8u * 1024 * 1024, "the history stays under 8 MiB");
}

} // namespace
} // namespace ladder
