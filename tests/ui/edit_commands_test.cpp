// The Edit menu driven as a user drives it: edits in the grid, the popup
// menus, the line commands and the parameter windows are undone and redone
// one at a time through the menu and the shortcuts; lines are cut, copied
// and pasted through the clipboard; the menu is off in simulation; the
// cross-reference window follows the diagram and jumps to a cell.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#include <QFile>
#include <functional>
#include <QImage>
#include <QTemporaryDir>

#include "core/edit/line_clipboard.hpp"
#include "core/model/editing.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "core/params/parameter_rules.hpp"
#include "grid_fixture.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/check/cross_reference_window.hpp"
#include "ui/editor/edit_commands.hpp"
#include "ui/app/main_window.hpp"
#include "ui/file/print_commands.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/editor/popup_menus.hpp"
#include "ui/lcdmenu/menu_set_form.hpp"
#include "ui/params/parameter_form.hpp"
#include "ui/params/parameter_windows.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using testing_ui::ScriptedDialogs;

// Each test reuses the grid fixture's window, grid and scripted dialogs, and looks up the window's
// Edit commands once in SetUp.
class EditCommandsTest : public testing_ui::GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    edit = find<EditCommands>(*window);
    grid->setFocus();
    // The clipboard is system-wide, so it is cleared to keep an earlier test's lines from being
    // pasted here.
    QApplication::clipboard()->clear();
  }

  // Key presses go to the grid, where the Edit shortcuts are heard; Ctrl is the default modifier.
  void shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(grid, key, modifiers);
  }
  void shift(QEvent::Type type) {
    // A bare Shift press carries ShiftModifier and its release carries none, as from a real
    // keyboard; the pair brackets a drawn path so that it is recorded as one step.
    QKeyEvent event(type, Qt::Key_Shift, type == QEvent::KeyPress ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(grid, &event);
  }

  // Read from the window's document on every call, so it follows a document that was replaced by
  // New or Open.
  const UndoHistory& history() const { return window->document().history(); }
  EditCommands* edit = nullptr;
};

TEST_F(EditCommandsTest, EditMenuFollowsFileInBothLanguages) {
  // Edit must be the second entry of the menu bar, right after File.
  const QList<QAction*> bar = window->menuBar()->actions();
  ASSERT_GE(bar.size(), 3);
  EXPECT_EQ(bar[1], edit->menu()->menuAction());
  const struct {
    bool english;
    std::vector<QString> captions;
  } cases[] = {
      {false, {"Dü&zen", "&Geri Al", "&Yinele", "Satırları &Kes", "Satırları K&opyala", "Satırları Ya&pıştır"}},
      {true, {"&Edit", "&Undo", "&Redo", "Cu&t Lines", "&Copy Lines", "&Paste Lines"}},
  };
  // Turkish is checked first and English second, so each case proves that switching the language
  // relabels every caption.
  for (const auto& c : cases) {
    (c.english ? menuItem(*window, "EnglishMenuItem") : menuItem(*window, "TurkishMenuItem"))->trigger();
    const std::vector<QString> shown = {edit->menu()->title(),      edit->undoAction()->text(),
                                        edit->redoAction()->text(), edit->cutAction()->text(),
                                        edit->copyAction()->text(), edit->pasteAction()->text()};
    EXPECT_EQ(shown, c.captions);
  }
  // Shortcuts do not depend on the language; Redo answers both Ctrl+Y and Ctrl+Shift+Z.
  EXPECT_EQ(edit->undoAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(edit->redoAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
  EXPECT_TRUE(edit->redoAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
  EXPECT_EQ(edit->cutAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
}

TEST_F(EditCommandsTest, EveryGridEditIsOneStepUndoneAndRedoneThroughTheMenu) {
  // states[0] is the starting model; step() appends the model after each edit, so states[i] is the
  // model after edit i.
  std::vector<ProgramModel> states{model()};
  auto step = [&] {
    QApplication::processEvents();  // a finished drawing is recorded once the event loop runs
    states.push_back(model());
  };
  // A contact from the popup menu.
  rightClick(1, 3);
  find<LadderPopupMenus>(*window)->contactNumber(ElementKind::Input, 4)->trigger();
  step();
  // A coil and its type.
  rightClick(11, 3);
  find<LadderPopupMenus>(*window)->coilNumber(ElementKind::Output, 2)->trigger();
  step();
  rightClick(11, 3);  // the type entries are ready once the coil is there
  find<LadderPopupMenus>(*window)->coilType(ElementKind::Output, 2)->trigger();
  step();
  // A path drawn with Shift held is one step.
  grid->setCurrentCell(3, 3);
  shift(QEvent::KeyPress);
  // Five arrow moves with Shift held draw one path, and the whole path must be a single step.
  for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right}) heldShift(k);
  shift(QEvent::KeyRelease);
  step();
  // A line comment.
  grid->setCurrentCell(12, 3);
  QTest::keyClick(grid, Qt::Key_F2);
  QTest::keyClicks(find<QLineEdit>(*find<QWidget>(*window, "MainArea"), "CommentMaskEdit"), "pump");
  QTest::keyClick(find<QLineEdit>(*find<QWidget>(*window, "MainArea"), "CommentMaskEdit"), Qt::Key_Return);
  step();
  // Line insert (nothing to ask), then Delete over a block.
  grid->setCurrentCell(1, 3);
  find<DiagramEditor>(*window)->InsertLineClick();
  step();
  grid->setCurrentCell(1, 4);
  QTest::keyClick(grid, Qt::Key_Delete);
  step();
  // Line delete, answered Yes.
  dialogs->answers.push_back(MessageAnswer::Yes);
  find<DiagramEditor>(*window)->DeleteLineClick();
  step();
  // Every edit must change the model, or two edits could share one state and the step count below
  // would prove nothing.
  for (std::size_t i = 1; i < states.size(); ++i) ASSERT_FALSE(states[i] == states[i - 1]) << "step " << i;
  // Eight edits are made above, so the history must hold eight undo steps and states holds nine
  // models.
  EXPECT_EQ(history().undoCount(), states.size() - 1);

  grid->setFocus();
  QApplication::processEvents();
  // Undo walks back one state at a time: the undo from states[i] must give states[i-1], down to i
  // = 1.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    edit->undoAction()->trigger();
    EXPECT_TRUE(model() == states[i - 1]) << "undo to state " << i - 1;
  }
  // An undo with nothing left to undo leaves the model as it is.
  edit->undoAction()->trigger();  // nothing more to undo
  EXPECT_TRUE(model() == states[0]);
  for (std::size_t i = 1; i < states.size(); ++i) {
    edit->redoAction()->trigger();
    EXPECT_TRUE(model() == states[i]) << "redo to state " << i;
  }
  // Through the menu as well, and a new edit clears what could be redone.
  edit->undoAction()->trigger();
  EXPECT_TRUE(model() == states[states.size() - 2]);
  rightClick(1, 10);
  find<LadderPopupMenus>(*window)->contactNumber(ElementKind::Timer, 1)->trigger();
  edit->redoAction()->trigger();
  EXPECT_EQ(model().contact(1, 10)->kind, 5);
  EXPECT_FALSE(history().canRedo());
}

// Every kind of edit a user can make, driven through the real controls: each
// is one undo step, the Edit menu names it, and Undo and Redo give back the
// project's bytes before and after it.
TEST_F(EditCommandsTest, EveryKindOfEditIsOneNamedStepThatUndoRestores) {
  // English captions are needed so the step names can be matched against "&Undo " and "&Redo ".
  menuItem(*window, "EnglishMenuItem")->trigger();
  // clear() comes first because the editor may open holding the old value; Return commits the
  // typed text.
  auto typeInto = [](QWidget* editor, const char* text) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    line->clear();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
  };
  // Each parameter edit opens the table's window, types into the chosen cell and hides the window
  // again, leaving one step.
  auto editParameter = [&](ParameterTable table, int row, int column, const char* text) {
    ParameterForm* form = find<ParameterWindows>(*window)->form(table);
    form->show();
    form->setCurrentCell(row, column);
    form->editCurrentCell();
    typeInto(form->openEditor(), text);
    form->hide();
  };
  // The edits run in order on one model, and each relies on the ones before: Coil Type needs the
  // coil placed before it, Remove Contact removes the wire placed at (3, 3), and Delete Line works
  // on the cell left current by Insert Line.
  const struct {
    const char* name;  // the step's name in the Edit menu
    std::function<void()> act;
  } edits[] = {
      {"Place Contact I4", [&] { rightClick(1, 3); menus->contactNumber(ElementKind::Input, 4)->trigger(); }},
      {"Normally Closed Contact", [&] { rightClick(1, 3); menus->contactEntry(9)->trigger(); }},
      {"Place Wire", [&] { rightClick(3, 3); menus->contactEntry(6)->trigger(); }},
      {"Place Link", [&] { rightClick(2, 3); menus->linkShape(1)->trigger(); }},
      {"Place Coil Q2", [&] { rightClick(11, 3); menus->coilNumber(ElementKind::Output, 2)->trigger(); }},
      {"Coil Type", [&] { rightClick(11, 3); menus->coilType(ElementKind::Output, 2)->trigger(); }},
      {"Remove Contact", [&] { rightClick(3, 3); menus->contactEntry(11)->trigger(); }},
      {"Draw Links",
       [&] {
         grid->setCurrentCell(3, 5);
         shift(QEvent::KeyPress);
         for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right}) heldShift(k);
         shift(QEvent::KeyRelease);
       }},
      {"Line 3 Comment",
       [&] {
         grid->setCurrentCell(12, 3);
         QTest::keyClick(grid, Qt::Key_F2);
         typeInto(find<QLineEdit>(*find<QWidget>(*window, "MainArea"), "CommentMaskEdit"), "pump");
       }},
      {"Insert Line", [&] { grid->setCurrentCell(1, 2); find<DiagramEditor>(*window)->InsertLineClick(); }},
      {"Delete Line",
       [&] {
         dialogs->answers.push_back(MessageAnswer::Yes);
         find<DiagramEditor>(*window)->DeleteLineClick();
       }},
      {"Delete Cells", [&] { grid->setCurrentCell(7, 6); QTest::keyClick(grid, Qt::Key_Delete); }},
      {"Cut Lines", [&] { grid->setCurrentCell(1, 3); edit->cutAction()->trigger(); }},
      {"Paste Lines", [&] { grid->setCurrentCell(1, 8); edit->pasteAction()->trigger(); }},
      {"Remove Coil", [&] { rightClick(11, 8); menus->coilEntry(6)->trigger(); }},
      {"Timer T1 Preset", [&] { editParameter(ParameterTable::Timers, 1, kTimerPresetAColumn, "25"); }},
      {"Counter C3 Preset", [&] { editParameter(ParameterTable::Counters, 3, kCounterPresetColumn, "00099"); }},
      {"I2 Ladder Comment", [&] { editParameter(ParameterTable::InputNotes, 2, kNoteLadderCommentColumn, "Stop"); }},
      {"Q1 Comment", [&] { editParameter(ParameterTable::OutputNotes, 1, kNoteCommentColumn, "Pump motor"); }},
      {"MA Ladder Comment", [&] { editParameter(ParameterTable::AuxNotes, 10, kNoteLadderCommentColumn, "Run"); }},
      {"Password Protection",
       [&] {
         // The form works straight on the window's document; one click on the checkbox is the
         // whole edit.
         MenuSETForm form(window->document(), *dialogs, window.get());
         form.show();
         auto* box = form.findChild<QCheckBox*>("MenuCodeCheckBox");
         ASSERT_NE(box, nullptr);
         QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
       }},
  };
  grid->setFocus();
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    // Before and after are compared as encoded project bytes, so Undo and Redo must restore every
    // saved field, not only what the grid shows.
    const ProjectData before = encodeProjectData(model());
    const std::size_t steps = history().undoCount();
    e.act();
    QApplication::processEvents();
    const ProjectData after = encodeProjectData(model());
    // ASSERT stops at an edit that changed nothing, since its undo checks would then pass without
    // proving anything.
    ASSERT_NE(after, before) << "the edit changed nothing";
    EXPECT_EQ(history().undoCount(), steps + 1);
    EXPECT_EQ(edit->undoAction()->text(), QString("&Undo ") + e.name);
    // Undo followed by Redo leaves the after state, which the next edit in the table builds on.
    edit->undoAction()->trigger();
    EXPECT_EQ(encodeProjectData(model()), before);
    EXPECT_EQ(edit->redoAction()->text(), QString("&Redo ") + e.name);
    edit->redoAction()->trigger();
    EXPECT_EQ(encodeProjectData(model()), after);
  }
  // The same steps in Turkish.
  menuItem(*window, "TurkishMenuItem")->trigger();
  // After the switch the still-current step, Password Protection, is named in Turkish, with a
  // colon between the verb and the name.
  EXPECT_EQ(edit->undoAction()->text(), QString::fromUtf8("&Geri Al: Şifre Koruması"));
}

// A window left open while the whole project is replaced (a restored copy,
// an undo) shows the new values, not the old ones.
TEST_F(EditCommandsTest, AnOpenParameterWindowFollowsTheProject) {
  ParameterForm* form = find<ParameterWindows>(*window)->form(ParameterTable::Timers);
  form->show();
  // Row 1 of the timer table shows timer 2, and presets are shown with one decimal and three
  // digits before it: 4321 reads "432.1" and 55 reads "005.5".
  auto presetShown = [&] { return form->grid()->model()->index(1, kTimerPresetAColumn).data().toString(); };
  // openAs replaces the whole project, while editAs makes an edit that can be undone; the Undo
  // below returns to the opened value.
  testing_ui::openAs(*window, [](ProgramModel& m) { m.timer(2)->presetA = 4321; });
  EXPECT_EQ(presetShown(), "432.1");
  testing_ui::editAs(*window, [](ProgramModel& m) { m.timer(2)->presetA = 55; });
  EXPECT_EQ(presetShown(), "005.5");
  edit->undoAction()->trigger();
  EXPECT_EQ(presetShown(), "432.1");
  form->hide();
}

TEST_F(EditCommandsTest, ParameterFieldsAreStepsNewAndOpenStartAfresh) {
  ParameterForm* form = find<ParameterWindows>(*window)->form(ParameterTable::Counters);
  form->show();
  const std::size_t before = history().undoCount();
  // Two edits of the same field, one after the other, are two separate steps, not one step merged.
  for (const char* typed : {"Kutu", "Koli"}) {
    form->setCurrentCell(2, 3);  // the ladder comment
    form->editCurrentCell();
    auto* editor = qobject_cast<QLineEdit*>(form->openEditor());
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
  }
  form->hide();
  EXPECT_EQ(model().counter(2)->ladderComment.utf8(), "Koli");
  // Undo goes back one typed value at a time, "Koli" to "Kutu" to the empty start, and one Redo
  // leaves one more step to redo.
  EXPECT_EQ(history().undoCount(), before + 2);
  edit->undoAction()->trigger();
  EXPECT_EQ(model().counter(2)->ladderComment.utf8(), "Kutu");
  edit->undoAction()->trigger();
  EXPECT_EQ(model().counter(2)->ladderComment.utf8(), "");
  edit->redoAction()->trigger();
  EXPECT_EQ(history().redoCount(), 1u);

  // The queued Yes answers the question that File New asks; after it neither undo nor redo is
  // left.
  dialogs->answers.push_back(MessageAnswer::Yes);
  menuItem(*window, "FileNewItem")->trigger();
  EXPECT_FALSE(history().canUndo(model()));
  EXPECT_FALSE(history().canRedo());
}

TEST_F(EditCommandsTest, LinesAreCutCopiedAndPastedThroughTheClipboard) {
  testing_ui::openAs(*window, [](ProgramModel& m) {
    SetContact(m, 1, 5, ElementKind::Input, 1);
    SetCoil(m, 5, ElementKind::Output, 1);
    m.lineComment(6)->assignUtf8("second");
  });
  const ProgramModel start = model();
  // Select lines 5..6 (a rectangle over two rows) and copy by shortcut.
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(1, 5));
  QTest::mouseMove(grid->viewport(), centre(3, 6));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(3, 6));
  ASSERT_EQ(grid->selection().top(), 5);
  ASSERT_EQ(grid->selection().bottom(), 6);
  shortcut(Qt::Key_C);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // Copy puts the lines on the clipboard twice: in the editor's own format and as readable text
  // starting with the line number.
  ASSERT_TRUE(data->hasFormat(QString::fromLatin1(kLineFragmentMimeType.data())));
  EXPECT_TRUE(data->text().startsWith("  5 | I1"));
  EXPECT_TRUE(data->text().contains("second"));
  EXPECT_TRUE(model() == start);

  // Paste above line 2: the two lines come in, the rest moves down.
  grid->setCurrentCell(1, 2);
  shortcut(Qt::Key_V);
  EXPECT_EQ(model().contact(1, 2)->kind, 2);
  EXPECT_EQ(model().lineComment(3)->utf8(), "second");
  EXPECT_EQ(model().contact(1, 7)->kind, 2);
  EXPECT_EQ(model().lineComment(8)->utf8(), "second");
  edit->undoAction()->trigger();
  EXPECT_TRUE(model() == start);

  // At line 120 the second line would fall off: the question comes, No keeps the model.
  grid->setCurrentCell(1, 120);
  // No answer is queued, so the warning is left unconfirmed and the paste is not made.
  edit->pasteAction()->trigger();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown.back().icon, MessageIcon::Warning);
  EXPECT_TRUE(model() == start);
  dialogs->answers.push_back(MessageAnswer::Yes);
  edit->pasteAction()->trigger();
  EXPECT_EQ(model().contact(1, 120)->kind, 2);

  // Cut the current line by the menu: it goes, and pastes back where it was.
  edit->undoAction()->trigger();
  grid->setCurrentCell(11, 5);
  edit->cutAction()->trigger();
  EXPECT_EQ(model().lineComment(5)->utf8(), "second");
  // Pasting at the same cell puts the cut line back in its place, which gives back the starting
  // model.
  shortcut(Qt::Key_V);
  EXPECT_TRUE(model() == start);
}

TEST_F(EditCommandsTest, ClipboardFromAnotherEditorIsPastedAndForeignTextIgnored) {
  ProgramModel other;
  Initialize_All(other);
  SetCoil(other, 1, ElementKind::Timer, 3);
  // QClipboard takes ownership of the QMimeData given to setMimeData, so it is not deleted here.
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kLineFragmentMimeType.data()),
                QByteArray::fromStdString(fragmentToJson(copyLines(other, 1, 1))));
  QApplication::clipboard()->setMimeData(data);
  grid->setCurrentCell(1, 1);
  shortcut(Qt::Key_V);
  // The timer coil copied from the other model arrives with its kind and number.
  EXPECT_EQ(model().coil(1)->kind, 5);
  EXPECT_EQ(model().coil(1)->number, 3);

  const ProgramModel before = model();
  // Plain text without the editor's format is not pasted, and the model stays unchanged.
  QApplication::clipboard()->setText("I1 --- Q1");
  shortcut(Qt::Key_V);
  EXPECT_TRUE(model() == before);
}

TEST_F(EditCommandsTest, EditMenuIsOffInSimulation) {
  // The diagram is opened, not edited, so the only step to undo is the coil added next.
  testing_ui::openAs(*window, [](ProgramModel& m) {
    SetContact(m, 1, 1, ElementKind::Input, 1);
    for (int c = 2; c <= 5; ++c) LinkContactClick(m, c, 1);
    for (int c = 1; c <= 5; ++c) SetLink(m, c, 1, LinkShape::LeftRight);
  });
  // The coil is the step to undo.
  testing_ui::editAs(*window, [](ProgramModel& m) { SetCoil(m, 1, ElementKind::Output, 1); });
  find<QPushButton>(*window, "SimulationButton")->click();
  ASSERT_NE(window->session()->simulation().simulationRunning, 0);
  EXPECT_FALSE(edit->menu()->menuAction()->isEnabled());
  for (QAction* a : {edit->undoAction(), edit->redoAction(), edit->cutAction(), edit->copyAction(),
                     edit->pasteAction()}) {
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  }
  const ProgramModel before = model();
  // Ctrl+Z is sent while simulating and must not reach the model.
  shortcut(Qt::Key_Z);
  EXPECT_TRUE(model() == before);
  find<QPushButton>(*window, "EditorButton")->click();
  // Back in the editor, the Edit actions are enabled again, and Ctrl+Z removes the coil.
  EXPECT_TRUE(edit->undoAction()->isEnabled());
  shortcut(Qt::Key_Z);
  EXPECT_EQ(model().coil(1)->kind, 0);
}

TEST_F(EditCommandsTest, CrossReferenceFollowsTheDiagramAndJumpsToTheCell) {
  menuItem(*window, "EnglishMenuItem")->trigger();
  testing_ui::openAs(*window, [](ProgramModel& m) { SetContact(m, 3, 7, ElementKind::AuxCoil, 4); });
  edit->crossReferenceAction()->trigger();
  CrossReferenceWindow* xref = edit->crossReferenceWindow();
  ASSERT_TRUE(xref->isVisible());
  QTreeWidget* tree = xref->tree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "A4");
  EXPECT_EQ(tree->topLevelItem(0)->text(3), "used only as a contact");
  QTreeWidgetItem* place = tree->topLevelItem(0)->child(0);
  EXPECT_EQ(place->text(0), "line 7, contact 3");

  // A coil placed in the grid shows up at once.
  rightClick(11, 9);
  find<LadderPopupMenus>(*window)->coilNumber(ElementKind::AuxCoil, 4)->trigger();
  // Placing the coil adds a second place at once, and the "used only as a contact" note is
  // cleared.
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(3), "");

  // A double click on a place selects its cell.
  place = tree->topLevelItem(0)->child(0);
  tree->setCurrentItem(place);
  emit tree->itemDoubleClicked(place, 0);
  EXPECT_EQ(grid->currentCell(), (GridCell{5, 7}));
  xref->hide();
}

TEST_F(EditCommandsTest, FileMenuExportsThePrintedProjectAndThePicture) {
  PrintCommands* print = find<PrintCommands>(*window);
  const QList<QAction*> file = find<QMenu>(*window, "FileMenuItem")->actions();
  const auto at = [&](QAction* a) { return file.indexOf(a); };
  // Print sits after Save As, and the picture export before Exit.
  EXPECT_LT(at(menuItem(*window, "FileSaveAsItem")), at(print->printAction()));
  EXPECT_LT(at(print->exportPictureAction()), at(menuItem(*window, "FileExitItem")));
  menuItem(*window, "EnglishMenuItem")->trigger();
  EXPECT_EQ(print->exportPdfAction()->text(), "Export P&DF...");
  menuItem(*window, "TurkishMenuItem")->trigger();
  EXPECT_EQ(print->printAction()->text(), "Ya&zdır...");

  testing_ui::openAs(*window, [&](ProgramModel& m) { SetContact(m, 1, 1, ElementKind::Input, 1); });
  testing_ui::openAs(*window, [&](ProgramModel& m) { SetCoil(m, 1, ElementKind::Output, 1); });
  testing_ui::openAs(*window, [&](ProgramModel& m) { SetCoil(m, 2, ElementKind::Output, 2); });
  QTemporaryDir dir;
  QString chosen;
  // chooseFile is replaced so no file dialog opens; it records the chosen path and builds the file
  // name from the suffix asked for.
  print->chooseFile = [&](const QString&, const QString& suffix) { return chosen = dir.filePath("out." + suffix); };
  print->exportPdfAction()->trigger();
  QFile pdf(chosen);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  print->exportPictureAction()->trigger();
  const QImage picture(chosen);
  EXPECT_EQ(picture.width(), 966);
  // The SVG viewBox below expects the same 966 by 150 size.
  EXPECT_EQ(picture.height(), 30 + 2 * 60);  // the headers and the two used lines
  // An .svg name gives the drawing as vectors, the same size.
  print->chooseFile = [&](const QString&, const QString&) { return chosen = dir.filePath("out.svg"); };
  print->exportPictureAction()->trigger();
  QFile svg(chosen);
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray drawing = svg.readAll();
  EXPECT_TRUE(drawing.contains("<svg")) << drawing.left(200).toStdString();
  EXPECT_TRUE(drawing.contains("viewBox=\"0 0 966 150\""));
  EXPECT_TRUE(drawing.contains(">Q1<") || drawing.contains(">CQ1<"));  // labels stay text

  // A file that cannot be written is reported.
  print->chooseFile = [](const QString&, const QString&) { return QStringLiteral("/nonexistent/dir/out.png"); };
  print->exportPictureAction()->trigger();
  ASSERT_FALSE(dialogs->shown.empty());
  EXPECT_EQ(dialogs->shown.back().icon, MessageIcon::Error);
  EXPECT_TRUE(dialogs->shown.back().text.startsWith(QString::fromUtf8("Dosya yazılamadı")));
}

} // namespace
} // namespace ladder
