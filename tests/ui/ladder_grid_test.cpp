// The ladder grid driven as a user drives it: right clicks open the popup
// menus of the cell, entries change the model, Shift with arrow keys draws
// links, lines are inserted and deleted, a dragged rectangle is cleared with
// Delete, comments are edited in place; nothing changes in simulation.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "core/model/editing.hpp"
#include "core/model/model_operations.hpp"
#include "grid_fixture.hpp"
#include "diagram_builder.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/editor/popup_menus.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using testing_ui::ScriptedDialogs;

using LadderGridTest = testing_ui::GridFixture;

// A right click on grid column 1, the first contact, makes it current and opens the contact menu
// with the cell's kind, number and normally-closed flag checked.
TEST_F(LadderGridTest, ContactMenuMarksAndPlaces) {
  testing_ui::openAs(*window, [&](ProgramModel& m) { *m.contact(1, 2) = {2, 3, 1}; });  // a normally-closed I3
  rightClick(1, 2);
  EXPECT_EQ(grid->currentCell(), (GridCell{1, 2}));
  QMenu* menu = menus->contactMenu();
  EXPECT_TRUE(menu->isVisible());
  EXPECT_TRUE(menus->contactEntry(1)->isChecked());   // I
  EXPECT_FALSE(menus->contactEntry(2)->isChecked());
  EXPECT_TRUE(menus->contactNumber(ElementKind::Input, 3)->isChecked());
  EXPECT_FALSE(menus->contactNumber(ElementKind::Input, 2)->isChecked());
  EXPECT_FALSE(menus->contactNumber(ElementKind::Output, 3)->isChecked());
  EXPECT_TRUE(menus->contactEntry(9)->isChecked());   // normally closed
  EXPECT_FALSE(menus->contactEntry(8)->isChecked());
  EXPECT_TRUE(menus->contactEntry(11)->isEnabled());  // delete contact
  // The menus start in Turkish; the English menu item retitles them.
  EXPECT_EQ(menus->contactEntry(11)->text(), "&Kontak Sil");
  EXPECT_EQ(menus->contactNumber(ElementKind::Input, 12)->text(), "&C");
  EXPECT_EQ(menus->contactNumber(ElementKind::Input, 12)->objectName(), "DContactC");

  // Choosing output 5 changes the kind and number but keeps the flag, giving {3, 5, 1}.
  menus->contactNumber(ElementKind::Output, 5)->trigger();
  EXPECT_EQ(*model().contact(1, 2), (ContactCell{3, 5, 1}));  // still normally closed
  menu->hide();

  menus->contactEntry(6)->trigger();  // "&Link": a wire, the flag kept
  EXPECT_EQ(*model().contact(1, 2), (ContactCell{1, 0, 1}));
  // On a wire the normally-open and normally-closed entries are disabled and Link shows checked.
  rightClick(1, 2);
  EXPECT_FALSE(menus->contactEntry(8)->isEnabled());
  EXPECT_FALSE(menus->contactEntry(9)->isEnabled());
  EXPECT_TRUE(menus->contactEntry(6)->isChecked());
  menu->hide();

  // Grid column 3 is the second contact position, so the model index is 2; on an empty cell delete
  // is disabled while entry 13 (insert line) stays enabled.
  rightClick(3, 9);  // an empty position
  EXPECT_FALSE(menus->contactEntry(11)->isEnabled());
  EXPECT_TRUE(menus->contactEntry(13)->isEnabled());
  // Choosing normally closed on an empty position leaves the flag at 0.
  menus->contactEntry(9)->trigger();
  EXPECT_EQ(model().contact(2, 9)->normallyClosed, 0);
}

// Grid column 4 is the second link position, so shape changes land on link(2, 4); an untouched
// cell has shape 0 checked.
TEST_F(LadderGridTest, LinkAndCoilMenus) {
  rightClick(4, 4);
  ASSERT_TRUE(menus->linkMenu()->isVisible());
  EXPECT_TRUE(menus->linkShape(0)->isChecked());
  EXPECT_EQ(menus->linkShape(11)->text(), "&C");
  EXPECT_FALSE(menus->linkShape(7)->icon().isNull());
  menus->linkShape(7)->trigger();
  EXPECT_EQ(*model().link(2, 4), 7);
  menus->linkMenu()->hide();
  rightClick(4, 4);
  EXPECT_TRUE(menus->linkShape(7)->isChecked());
  EXPECT_FALSE(menus->linkShape(0)->isChecked());
  menus->linkMenu()->hide();

  testing_ui::openAs(*window, [&](ProgramModel& m) { *m.coil(6) = {3, 5, 2}; });  // SET-latch coil of Q5
  rightClick(11, 6);
  ASSERT_TRUE(menus->coilMenu()->isVisible());
  EXPECT_TRUE(menus->coilEntry(1)->isChecked());
  EXPECT_TRUE(menus->coilNumber(ElementKind::Output, 5)->isChecked());
  // Coil type entries are enabled only for the current coil's kind: output types yes, aux-coil and
  // timer types no.
  EXPECT_TRUE(menus->coilType(ElementKind::Output, 2)->isChecked());
  EXPECT_TRUE(menus->coilType(ElementKind::Output, 5)->isEnabled());
  EXPECT_FALSE(menus->coilType(ElementKind::AuxCoil, 0)->isEnabled());
  EXPECT_FALSE(menus->coilType(ElementKind::Timer, 0)->isEnabled());
  menus->coilNumber(ElementKind::Output, 3)->trigger();
  EXPECT_EQ(*model().coil(6), (CoilCell{3, 3, 0}));  // a new number resets the type
  menus->coilMenu()->hide();

  menus->coilNumber(ElementKind::Timer, 16)->trigger();
  rightClick(11, 6);
  EXPECT_TRUE(menus->coilType(ElementKind::Timer, 2)->isEnabled());
  EXPECT_FALSE(menus->coilType(ElementKind::Output, 1)->isEnabled());
  EXPECT_FALSE(menus->coilType(ElementKind::Counter, 1)->isEnabled());
  EXPECT_EQ(menus->coilType(ElementKind::Timer, 2)->text(), "Dondur - GATE");
  menus->coilType(ElementKind::Counter, 2)->trigger();  // not a counter coil: nothing
  EXPECT_EQ(model().coil(6)->coilType, 0);
  // A timer type then yields {5, 16, 2}, and entry 6 resets the coil to a default CoilCell.
  menus->coilType(ElementKind::Timer, 2)->trigger();
  EXPECT_EQ(*model().coil(6), (CoilCell{5, 16, 2}));
  menus->coilEntry(6)->trigger();
  EXPECT_EQ(*model().coil(6), CoilCell{});

  // The English switch retitles the same entry objects, so text checks depend on the current
  // language.
  menuItem(*window, "EnglishMenuItem")->trigger();
  EXPECT_EQ(menus->coilType(ElementKind::Output, 0)->text(), "Coil Type");
  EXPECT_EQ(menus->contactEntry(14)->text(), "&Delete Line");
}

// Column 12 holds line comments: a right click there opens no menu and only moves the current
// cell.
TEST_F(LadderGridTest, NoMenuOnTheCommentColumn) {
  rightClick(12, 3);
  EXPECT_FALSE(menus->contactMenu()->isVisible());
  EXPECT_FALSE(menus->linkMenu()->isVisible());
  EXPECT_FALSE(menus->coilMenu()->isVisible());
  EXPECT_EQ(grid->currentCell(), (GridCell{12, 3}));
}

TEST_F(LadderGridTest, ShiftAndArrowsDrawLinks) {
  click(1, 5);
  QTest::keyPress(grid, Qt::Key_Shift);
  EXPECT_TRUE(grid->linkDrawMode());
  EXPECT_FALSE(grid->rangeSelect());
  heldShift(Qt::Key_Right);
  heldShift(Qt::Key_Right);
  QTest::keyRelease(grid, Qt::Key_Shift);
  EXPECT_FALSE(grid->linkDrawMode());
  // Releasing Shift leaves link-draw mode and turns range selection on.
  EXPECT_TRUE(grid->rangeSelect());
  EXPECT_EQ(model().contact(1, 5)->kind, 0);  // where the path began
  EXPECT_EQ(model().contact(2, 5)->kind, 1);
  EXPECT_EQ(*model().link(1, 5), 1);

  // From an empty link cell up one line, then right onto the next position.
  click(2, 9);
  QTest::keyPress(grid, Qt::Key_Shift);
  heldShift(Qt::Key_Up);
  heldShift(Qt::Key_Right);
  QTest::keyRelease(grid, Qt::Key_Shift);
  EXPECT_EQ(*model().link(1, 8), 9);

  // Without Shift the arrows only move.
  const ProgramModel before = model();
  // The copy compares by value, so any edit made by plain arrows would fail the check.
  key(Qt::Key_Right);
  key(Qt::Key_Down);
  EXPECT_EQ(model(), before);
  // The second path ended at (3, 8), so Right then Down lands on (4, 9).
  EXPECT_EQ(grid->currentCell(), (GridCell{4, 9}));
}

TEST_F(LadderGridTest, KeysMoveTheCurrentCellAndScroll) {
  click(3, 1);
  key(Qt::Key_End);
  EXPECT_EQ(grid->currentCell(), (GridCell{12, 1}));
  key(Qt::Key_Home);
  EXPECT_EQ(grid->currentCell(), (GridCell{1, 1}));
  key(Qt::Key_PageDown);
  // The page size comes from the viewport height, so this holds at any window size.
  const int page = grid->layout().fullyVisibleRows(grid->viewport()->height());
  EXPECT_EQ(grid->currentCell(), (GridCell{1, 1 + page}));
  key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid->currentCell(), (GridCell{1, 120}));
  EXPECT_GT(grid->verticalScrollBar()->value(), 100);  // scrolled to show line 120
  key(Qt::Key_Down);
  EXPECT_EQ(grid->currentCell(), (GridCell{1, 120}));
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid->currentCell(), (GridCell{1, 1}));
  EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
  key(Qt::Key_Left);
  EXPECT_EQ(grid->currentCell(), (GridCell{1, 1}));  // column 0 is not selectable
}

TEST_F(LadderGridTest, InsertAndDeleteLines) {
  testing_ui::openAs(*window, [&](ProgramModel& m) { SetCoil(m, 3, ElementKind::Output, 3); });
  testing_ui::openAs(*window, [&](ProgramModel& m) { SetCoil(m, 4, ElementKind::Output, 4); });
  rightClick(1, 3);
  menus->contactEntry(13)->trigger();  // Insert Line; line 120 is empty: no question
  EXPECT_TRUE(dialogs->shown.empty());
  EXPECT_FALSE(isLineUsed(model(), 3));
  EXPECT_EQ(model().coil(4)->number, 3);
  EXPECT_EQ(model().coil(5)->number, 4);

  testing_ui::openAs(*window, [&](ProgramModel& m) { SetCoil(m, 120, ElementKind::AuxCoil, 1); });
  menus->contactEntry(13)->trigger();  // asks; No
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].text, QString::fromUtf8("Son satır boş değil ve silinecek. Satır eklensin mi?"));
  EXPECT_EQ(model().coil(4)->number, 3);

  menus->contactEntry(14)->trigger();  // Delete Line asks even for an empty line; No
  EXPECT_EQ(dialogs->shown.back().text, QString::fromUtf8("Satır silinecek..."));
  EXPECT_EQ(model().coil(4)->number, 3);
  dialogs->answers = {MessageAnswer::Yes};
  menus->contactEntry(14)->trigger();  // Yes: line 3 (empty) goes, the rest moves up
  EXPECT_EQ(model().coil(3)->number, 3);
  EXPECT_EQ(model().coil(4)->number, 4);
  EXPECT_EQ(model().coil(119)->kind, static_cast<int32_t>(ElementKind::AuxCoil));
  EXPECT_FALSE(isLineUsed(model(), 120));
}

TEST_F(LadderGridTest, DeleteClearsADraggedRectangle) {
  testing_ui::openAs(*window, [&](ProgramModel& m) {
    for (int line = 4; line <= 8; ++line) {
      for (int c = 1; c <= 5; ++c) {
        *m.contact(c, line) = {2, c, 0};
        *m.link(c, line) = 1;
      }
      SetCoil(m, line, ElementKind::Output, 1);
      m.lineComment(line)->assign("x");
    }
  });
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(1, 5));
  QTest::mouseMove(grid->viewport(), centre(6, 6));
  QTest::mouseMove(grid->viewport(), centre(12, 7));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(12, 7));
  EXPECT_EQ(grid->selection(), QRect(QPoint(1, 5), QPoint(12, 7)));
  key(Qt::Key_Delete);
  for (int line = 5; line <= 7; ++line) EXPECT_FALSE(isLineUsed(model(), line)) << line;
  EXPECT_TRUE(isLineUsed(model(), 4));
  EXPECT_TRUE(isLineUsed(model(), 8));
}

// A double click on column 12 opens the in-place line editor over the cell, preloaded with the
// comment.
TEST_F(LadderGridTest, CommentEditingCommitsWhenLeft) {
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.lineComment(3)->assign("old"); });
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(12, 3));
  QLineEdit* editor = find<QLineEdit>(*find<QWidget>(*window, "MainArea"), "CommentMaskEdit");
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->text(), "old");
  const QRect cell = grid->cellRect({12, 3});
  // The editor is placed inside MainArea, so its position adds the grid's offset to the cell's
  // corner plus a 2-pixel and 21-pixel inset.
  EXPECT_EQ(editor->pos(), QPoint(grid->x() + cell.left() + 2, grid->y() + cell.top() + 21));
  EXPECT_EQ(editor->maxLength(), 38);
  editor->setText(QString::fromUtf8("Kazan sıcaklığı çok yüksek olursa pompa durur"));  // cut to 38
  // Losing focus commits the text and hides the editor; maxLength counts characters, so the 38
  // kept characters end with "pomp".
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(editor, &leave);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(model().lineComment(3)->utf8(), "Kazan sıcaklığı çok yüksek olursa pomp");

  // A double click on a cell outside column 12 does not open the editor.
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(5, 3));  // not a comment cell
  EXPECT_FALSE(editor->isVisible());
}

// Each editing path tried in simulation (coil menu, Shift link drawing, Delete, comment double
// click) must leave the model equal to the copy taken once simulation started.
TEST_F(LadderGridTest, NothingChangesInSimulation) {
  testing_ui::openAs(*window, [](ProgramModel& m) {
    testing_diagram::rung(m, 2, {testing_diagram::I(1)}, testing_diagram::coilQ(1));
    m.lineComment(2)->assign("kept");
  });
  ASSERT_TRUE(testing_ui::simulate(*window));
  const ProgramModel before = model();

  rightClick(11, 2);
  EXPECT_FALSE(menus->coilMenu()->isVisible());
  click(1, 2);
  // In simulation, Shift does not enter link-draw mode.
  QTest::keyPress(grid, Qt::Key_Shift);
  EXPECT_FALSE(grid->linkDrawMode());
  key(Qt::Key_Right, Qt::ShiftModifier);
  key(Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyRelease(grid, Qt::Key_Shift);
  key(Qt::Key_Delete);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(12, 2));
  EXPECT_FALSE(find<QLineEdit>(*find<QWidget>(*window, "MainArea"), "CommentMaskEdit")->isVisible());
  EXPECT_EQ(model(), before);
}

} // namespace
} // namespace ladder
