// The ladder grid read back through Qt's accessibility interface, as a
// screen reader or an automation tool reads it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "core/model/model_operations.hpp"
#include "core/sim/scan_engine.hpp"
#include "diagram_builder.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using namespace testing_diagram;

TEST(GridAccessibilityTest, TheGridReadsAsATableOfCellsInWords) {
  MainForm window(std::make_unique<testing_ui::ScriptedDialogs>());
  testing_ui::openAs(window, [&](ProgramModel& m) {
    rung(m, 3, {I(1)}, coilQ(1));
    m.note(ElementKind::Input, 1)->ladderComment.assignUtf8("Start");
    m.languageTurkish = 0;
  });
  window.show();

  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(diagramGrid(window));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  EXPECT_EQ(table->text(QAccessible::Name), "Ladder diagram");
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->rowCount(), 120);
  EXPECT_EQ(cells->columnCount(), 12);
  EXPECT_EQ(cells->columnDescription(10), "Coil");
  EXPECT_EQ(cells->rowDescription(2), "Line 3");
  QAccessibleInterface* contact = cells->cellAt(2, 0);
  ASSERT_NE(contact, nullptr);
  EXPECT_EQ(contact->role(), QAccessible::Cell);
  EXPECT_EQ(contact->text(QAccessible::Name), "Line 3, contact 1: I1, normally open, Start");
  EXPECT_EQ(contact, cells->cellAt(2, 0));  // one interface per cell
  // Children are numbered row by row across the 12 columns, so table cell (2, 0) is child 2 × 12 +
  // 0 = 24.
  EXPECT_EQ(table->indexOfChild(contact), 2 * 12);
  // Row 120 is one past the last of the 120 rows, so no cell interface is returned.
  EXPECT_EQ(cells->cellAt(120, 0), nullptr);

  // The current cell follows the keyboard.
  diagramGrid(window)->setCurrentCell(1, 3);
  diagramGrid(window)->setFocus();
  QTest::keyClick(diagramGrid(window), Qt::Key_Right);
  ASSERT_EQ(cells->selectedCells().size(), 1);
  EXPECT_EQ(cells->selectedCells().first()->text(QAccessible::Name), "Line 3, link 1: (none)");
  EXPECT_TRUE(cells->cellAt(2, 1)->state().focused);
  EXPECT_FALSE(contact->state().focused);

  // In simulation the cells say what conducts and what is energised.
  find<QPushButton>(window, "SimulationButton")->click();
  PressInput(window.session()->stateForTests(), window.model(), 1, false);
  EXPECT_EQ(cells->cellAt(2, 10)->text(QAccessible::Name), "Line 3, coil: Q1 coil, level, energised");
  // After the language switch and refresh, the same contact reads in Turkish, and in simulation
  // its text gains a trailing conduction state that the editor-mode text checked earlier lacks.
  window.document().setLanguageTurkish(1);
  window.UpdateLanguage();
  EXPECT_EQ(cells->cellAt(2, 0)->text(QAccessible::Name),
            QString::fromUtf8("Satır 3, kontak 1: I1, normalde açık, Start, iletimde"));
}

} // namespace
} // namespace ladder
