// Simulation mode on the real window: entering and leaving, the compacted
// panel, input, output and auxiliary buttons, timer and counter captions,
// the warnings panel and list, and what stays refused while it runs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/model/model_operations.hpp"
#include "diagram_builder.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "ui/check/warning_form.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using testing_ui::ScriptedDialogs;

// Builds a contact cell from an element kind and number; the kind is cast because the cell stores
// it as int32_t, and nc is false unless given.
ContactCell contact(ElementKind kind, int n, bool nc = false) { return {static_cast<int32_t>(kind), n, nc}; }

// Each test gets its own window with scripted dialogs. It is shown because Qt reports a child as
// visible only when its top-level window is shown, and the group and panel checks depend on that.
class SimulationModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<ScriptedDialogs>();
    // The raw pointer is taken before the unique_ptr is moved into the window, because after the
    // move `scripted` is empty. It stays usable only while `window` lives.
    dialogs = scripted.get();
    window = std::make_unique<MainForm>(std::move(scripted));
    window->resize(1200, 900);
    window->show();
    // Looked up once. Tests keep using this pointer after leaving and re-entering simulation, so
    // they rely on the same panel object surviving mode changes.
    panel = find<SimulationPanel>(*window);
  }

  // A line: the contacts from position 1, wires to position 5, the coil.
  void rung(int line, std::initializer_list<ContactCell> contacts, ElementKind coil, int number, int32_t type = 0) {
    // Each call copies the window's current model, adds this line and replaces the document as an
    // opened file, so lines from earlier calls are kept and no unsaved edit or undo step is left
    // behind. Capturing by reference is fine because openAs runs the lambda before returning.
    testing_ui::openAs(*window, [&](ProgramModel& m) {
      testing_diagram::rung(m, line, contacts, CoilCell{static_cast<int32_t>(coil), number, type});
    });
  }
  // Looks up a child by object name. It returns null when the name is absent, and callers
  // dereference the result unchecked.
  QWidget* top(const char* name) const { return window->findChild<QWidget*>(name); }
  // Press and release are separate so tests can check the momentary state between them and use a
  // different mouse button on each.
  void press(int input, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(panel->button(PanelGroup::Inputs, input), button);
  }
  void release(int input, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(panel->button(PanelGroup::Inputs, input), button);
  }
  // A reference into the session's state, so every read after a click or tick sees the current
  // values.
  const SimulationState& sim() const { return window->session()->simulation(); }
  QString text(PanelGroup g, PanelControl c, int n) const { return panel->label(g, c, n)->text(); }

  ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainForm> window;
  SimulationPanel* panel = nullptr;
};

// Only I3, I7 and the auxiliary coils are used. The expected positions show the input buttons
// packed 25 pixels apart (x 9, then 34) with unused ones such as I1 hidden.
TEST_F(SimulationModeTest, TheEnteredPanelShowsOnlyTheUsedResources) {
  rung(1, {contact(ElementKind::Input, 3)}, ElementKind::AuxCoil, 1);
  rung(2, {contact(ElementKind::Input, 7), contact(ElementKind::AuxCoil, 1)}, ElementKind::AuxCoil, 2);
  // Set before entering so the cursor shift can be traced: column 5 becomes 12 while simulating,
  // with the comment column shown, and is 5 again after leaving.
  diagramGrid(*window)->setCurrentCell(5, 9);
  find<QPushButton>(*window, "SimulationButton")->click();
  ASSERT_EQ(sim().simulationRunning, 1);
  EXPECT_TRUE(window->session()->timer()->isActive());
  EXPECT_EQ(window->session()->timer()->interval(), 100);

  QDockWidget* inputs = panel->group(PanelGroup::Inputs);
  EXPECT_TRUE(inputs->isVisible());
  EXPECT_EQ(inputs->widget()->width(), 186);
  EXPECT_EQ(panel->button(PanelGroup::Inputs, 3)->pos(), QPoint(9, 57));
  EXPECT_EQ(panel->button(PanelGroup::Inputs, 7)->pos(), QPoint(34, 57));
  EXPECT_EQ(panel->indicator(PanelGroup::Inputs, 7)->pos(), QPoint(37, 35));
  EXPECT_EQ(panel->permanentBox(7)->pos(), QPoint(38, 82));
  EXPECT_TRUE(panel->button(PanelGroup::Inputs, 1)->isHidden());
  EXPECT_EQ(panel->button(PanelGroup::Inputs, 3)->text(), "I3");
  EXPECT_EQ(panel->button(PanelGroup::Inputs, 3)->objectName(), "DISB3");
  // No output is used, so the outputs group stays hidden and its show button is disabled rather
  // than merely unpressed.
  EXPECT_FALSE(panel->group(PanelGroup::Outputs)->isVisible());
  EXPECT_FALSE(top("ShowDQ")->isEnabled());
  EXPECT_TRUE(top("ShowDI")->isEnabled());
  EXPECT_TRUE(top("ShowDI")->isVisible());

  // The show buttons hide and show their group.
  QTest::mouseClick(static_cast<QPushButton*>(top("ShowDI")), Qt::LeftButton);
  EXPECT_FALSE(inputs->isVisible());
  QTest::mouseClick(static_cast<QPushButton*>(top("ShowDI")), Qt::LeftButton);
  EXPECT_TRUE(inputs->isVisible());

  // Menus off (and their actions with them), editor on; the grid shows the comment column.
  EXPECT_FALSE(menuItem(*window, "FileMenuItem")->isEnabled());
  EXPECT_FALSE(menuItem(*window, "FileSaveItem")->isEnabled());
  EXPECT_FALSE(menuItem(*window, "AboutMenuItem")->isEnabled());
  EXPECT_TRUE(menuItem(*window, "DiagramMenuItem")->isEnabled());
  EXPECT_TRUE(find<QMenu>(*window, "LanguageMenu")->menuAction()->isEnabled());
  EXPECT_FALSE(top("SimulationButton")->isEnabled());
  EXPECT_TRUE(top("EditorButton")->isEnabled());
  EXPECT_EQ(diagramGrid(*window)->currentCell(), (GridCell{12, 9}));

  // Leaving stops the scan timer, hides the groups and their show buttons, and restores the menus
  // and the cursor cell.
  find<QPushButton>(*window, "EditorButton")->click();
  EXPECT_EQ(sim().simulationRunning, 0);
  EXPECT_FALSE(window->session()->timer()->isActive());
  EXPECT_FALSE(inputs->isVisible());
  EXPECT_TRUE(top("ShowDI")->isHidden());
  EXPECT_TRUE(menuItem(*window, "FileSaveItem")->isEnabled());
  EXPECT_TRUE(menuItem(*window, "DownloadMenuItem")->isEnabled());  // back with its menu
  EXPECT_EQ(diagramGrid(*window)->currentCell(), (GridCell{5, 9}));
}

TEST_F(SimulationModeTest, SaveDoesNothingWhileTheSimulationRuns) {
  find<QPushButton>(*window, "SimulationButton")->click();
  ASSERT_EQ(sim().simulationRunning, 1);
  // Window shortcuts are delivered only to the active window, so without this the key clicks would
  // prove nothing.
  QApplication::setActiveWindow(window.get());
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
  // Neither Ctrl+S nor Ctrl+N reached a dialog. Ctrl+N would otherwise have to ask or act, and no
  // message was recorded.
  EXPECT_EQ(dialogs->saveDialogs, 0);
  EXPECT_TRUE(dialogs->shown.empty());
  find<QPushButton>(*window, "EditorButton")->click();
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs->saveDialogs, 1);  // and works again in the editor
}

TEST_F(SimulationModeTest, AFailedSyntaxCheckKeepsTheEditor) {
  // A contact at column 6 with nothing linking to it fails the syntax check. The refusal shows one
  // error message, moves the cursor to the cell checked below and leaves the scan timer stopped.
  testing_ui::openAs(*window, [&](ProgramModel& m) { *m.contact(3, 6) = contact(ElementKind::Input, 1); });  // no link before it
  find<QPushButton>(*window, "SimulationButton")->click();
  EXPECT_EQ(sim().simulationRunning, 0);
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].icon, MessageIcon::Error);
  EXPECT_EQ(diagramGrid(*window)->currentCell(), (GridCell{5, 6}));
  EXPECT_TRUE(top("SimulationButton")->isEnabled());
  EXPECT_FALSE(window->session()->timer()->isActive());
}

TEST_F(SimulationModeTest, InputButtonsMomentaryAndPermanent) {
  rung(1, {contact(ElementKind::Input, 1)}, ElementKind::Output, 1);
  find<QPushButton>(*window, "SimulationButton")->click();
  press(1);
  EXPECT_EQ(sim().input(1), 1);
  EXPECT_TRUE(panel->indicator(PanelGroup::Inputs, 1)->isOn());
  // The panel press scans immediately, so the coil's output is already on without any timer tick.
  EXPECT_TRUE(panel->indicator(PanelGroup::Outputs, 1)->isOn());  // scanned at once
  EXPECT_EQ(sim().power(1, 1), 1);                                  // the grid's power flow
  release(1);
  EXPECT_EQ(sim().input(1), 0);
  EXPECT_FALSE(panel->indicator(PanelGroup::Outputs, 1)->isOn());

  // The right button does not switch an input on; its release still clears it.
  press(1, Qt::RightButton);
  EXPECT_EQ(sim().input(1), 0);
  press(1);
  EXPECT_EQ(sim().input(1), 1);
  release(1, Qt::RightButton);
  EXPECT_EQ(sim().input(1), 0);

  // With the check box each left press toggles and the input stays.
  panel->permanentBox(1)->setChecked(true);
  press(1);
  release(1);
  EXPECT_EQ(sim().input(1), 1);
  press(1);
  release(1);
  EXPECT_EQ(sim().input(1), 0);
}

TEST_F(SimulationModeTest, OutputButtonsForceTheirState) {
  // Q1 has no coil, so clicking its button forces it on and keeps it, and A5 follows through its
  // contact during the same scan.
  rung(1, {contact(ElementKind::Output, 1)}, ElementKind::AuxCoil, 5);  // Q1 has no coil
  find<QPushButton>(*window, "SimulationButton")->click();
  QTest::mouseClick(panel->button(PanelGroup::Outputs, 1), Qt::LeftButton);
  EXPECT_EQ(sim().output(1)->state, 1);
  EXPECT_EQ(sim().aux(5)->state, 1);  // its contact reacted at once
  EXPECT_EQ(panel->button(PanelGroup::Outputs, 1)->objectName(), "DQSB1");
  find<QPushButton>(*window, "EditorButton")->click();

  rung(2, {contact(ElementKind::Input, 2)}, ElementKind::Output, 1);  // now Q1 has a level coil
  find<QPushButton>(*window, "SimulationButton")->click();
  QTest::mouseClick(panel->button(PanelGroup::Outputs, 1), Qt::LeftButton);
  // With a level coil driven by I2, which is off, the scan immediately overwrites the forced 1
  // with 0.
  EXPECT_EQ(sim().output(1)->state, 0);  // the coil's scan set it back
  EXPECT_EQ(panel->button(PanelGroup::AuxCoils, 5)->objectName(), "_MSB5");
}

TEST_F(SimulationModeTest, TimerAndCounterCaptions) {
  testing_ui::openAs(*window, [](ProgramModel& m) {
    m.timer(1)->function = 0;
    m.timer(1)->unit = 0;
    m.timer(1)->presetA = 150;
  });
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.counter(2)->preset = 7; });
  rung(1, {contact(ElementKind::Input, 1)}, ElementKind::Timer, 1);
  rung(2, {contact(ElementKind::Timer, 1)}, ElementKind::Output, 1);
  rung(3, {contact(ElementKind::Input, 2)}, ElementKind::Counter, 2);
  // Type 1 makes this line's coil the counter's reset input, which press(3) uses later.
  rung(4, {contact(ElementKind::Input, 3)}, ElementKind::Counter, 2, 1);
  rung(5, {contact(ElementKind::Counter, 2)}, ElementKind::Output, 2);
  find<QPushButton>(*window, "SimulationButton")->click();
  EXPECT_EQ(text(PanelGroup::Timers, PanelControl::TypeLabel, 1), "T1:A");
  // Unit 0 counts presetA in hundredths of a second: 150 is shown as 01.50. Function 0 has no
  // second preset, so B shows dashes.
  EXPECT_EQ(text(PanelGroup::Timers, PanelControl::PresetALabel, 1), "01.50");
  EXPECT_EQ(text(PanelGroup::Timers, PanelControl::PresetBLabel, 1), "  --.--");
  EXPECT_EQ(text(PanelGroup::Counters, PanelControl::PresetALabel, 2), "00007");
  EXPECT_EQ(text(PanelGroup::Counters, PanelControl::TypeLabel, 2), QString::fromUtf8("İleri"));
  EXPECT_EQ(panel->label(PanelGroup::Counters, PanelControl::TimeLabel, 2)->palette().color(QPalette::WindowText),
            QColor(0, 0, 255));
  // Entering owes three scans (pendingScans is 3, see LeavingAndEnteringAgainStartsAfresh). They
  // are run first so the next two ticks count the timer down from 01.50 to 01.30.
  for (int i = 0; i < 3; ++i) window->session()->runDueTicks();  // the owed first scans

  press(1);
  window->session()->runDueTicks();
  window->session()->runDueTicks();
  QLabel* running = panel->label(PanelGroup::Timers, PanelControl::TimeLabel, 1);
  EXPECT_EQ(running->text(), "01.30");  // 00.10 per tick
  EXPECT_EQ(running->palette().color(QPalette::WindowText), QColor(255, 0, 0));

  // The counter counts on the panel click itself, without a tick. It turns red once counting, and
  // the reset on I3 turns it blue again.
  press(2);
  release(2);
  QLabel* value = panel->label(PanelGroup::Counters, PanelControl::TimeLabel, 2);
  EXPECT_EQ(value->text(), "00001");
  EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  press(3);  // reset
  release(3);
  EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(0, 0, 255));

  // The language switch stays available and re-captions the panel.
  menuItem(*window, "EnglishMenuItem")->trigger();
  EXPECT_EQ(text(PanelGroup::Counters, PanelControl::TypeLabel, 2), "Up");
  EXPECT_EQ(panel->group(PanelGroup::Counters)->windowTitle(), "Counters");
  EXPECT_EQ(top("EditorButton")->property("text").toString(), "Editor");
}

// A timer that runs out switches its contacts within the tick, and the
// window shows it at once, without waiting for a panel action.
TEST_F(SimulationModeTest, ATimerRunningOutShowsAtOnce) {
  testing_ui::openAs(*window, [](ProgramModel& m) {
    m.timer(1)->function = 0;
    m.timer(1)->unit = 0;
    // Three hundredths-of-a-second units of ten per tick: about three ticks after I1 goes on. The
    // loop gives up after 20 ticks.
    m.timer(1)->presetA = 3;  // 0.3 s
  });
  rung(1, {contact(ElementKind::Input, 1)}, ElementKind::Timer, 1);
  rung(2, {contact(ElementKind::Timer, 1)}, ElementKind::Output, 1);
  find<QPushButton>(*window, "SimulationButton")->click();
  for (int i = 0; i < 3; ++i) window->session()->runDueTicks();  // the owed first scans
  press(1);
  for (int i = 0; i < 20 && sim().output(1)->state == 0; ++i) window->session()->runDueTicks();
  ASSERT_EQ(sim().output(1)->state, 1);
  EXPECT_TRUE(panel->indicator(PanelGroup::Outputs, 1)->isOn());
}

TEST_F(SimulationModeTest, LeavingAndEnteringAgainStartsAfresh) {
  // Type 2 latches Q1 on and type 3 resets it. A momentary I1 press therefore leaves Q1 on after
  // the release.
  rung(1, {contact(ElementKind::Input, 1)}, ElementKind::Output, 1, 2);  // SET latch
  rung(2, {contact(ElementKind::Input, 2)}, ElementKind::Output, 1, 3);  // RESET latch
  find<QPushButton>(*window, "SimulationButton")->click();
  press(1);
  release(1);
  EXPECT_EQ(sim().output(1)->state, 1);
  find<QPushButton>(*window, "EditorButton")->click();
  // Leaving does not clear the state; the next entry does, resetting outputs, indicators and the
  // three owed scans.
  EXPECT_EQ(sim().output(1)->state, 1);  // kept until the next start
  find<QPushButton>(*window, "SimulationButton")->click();
  EXPECT_EQ(sim().output(1)->state, 0);
  EXPECT_FALSE(panel->indicator(PanelGroup::Outputs, 1)->isOn());
  EXPECT_EQ(sim().pendingScans, 3);
}

TEST_F(SimulationModeTest, F9EntersAndLeaves) {
  menuItem(*window, "SimulationToggle")->trigger();
  EXPECT_EQ(sim().simulationRunning, 1);
  menuItem(*window, "SimulationToggle")->trigger();
  EXPECT_EQ(sim().simulationRunning, 0);
  EXPECT_EQ(menuItem(*window, "SimulationToggle")->shortcut(), QKeySequence(Qt::Key_F9));
}

TEST_F(SimulationModeTest, PauseStepAndSpeed) {
  testing_ui::openAs(*window, [](ProgramModel& m) {
    m.timer(1)->unit = 0;
    m.timer(1)->presetA = 150;
  });
  rung(1, {contact(ElementKind::Input, 1)}, ElementKind::Timer, 1);
  rung(2, {contact(ElementKind::Timer, 1)}, ElementKind::Output, 1);
  find<QPushButton>(*window, "SimulationButton")->click();
  // Pause stops the tick timer, but panel clicks still scan. Step runs exactly one tick: 01.50
  // becomes 01.40.
  find<QToolButton>(*window, "PauseButton")->click();
  EXPECT_FALSE(window->session()->timer()->isActive());
  press(1);  // panel clicks still scan at once
  EXPECT_EQ(sim().input(1), 1);
  EXPECT_EQ(sim().timer(1)->running, 1);
  find<QToolButton>(*window, "StepButton")->click();
  EXPECT_EQ(text(PanelGroup::Timers, PanelControl::TimeLabel, 1), "01.40");
  find<QToolButton>(*window, "PauseButton")->click();
  EXPECT_TRUE(window->session()->timer()->isActive());
  // Index 1 shortens the tick to 33 ms, and index 0 restores 100 ms.
  find<QComboBox>(*window, "SpeedBox")->setCurrentIndex(1);  // x10
  EXPECT_EQ(window->session()->timer()->interval(), 33);
  find<QComboBox>(*window, "SpeedBox")->setCurrentIndex(0);
  EXPECT_EQ(window->session()->timer()->interval(), 100);
}

TEST_F(SimulationModeTest, TheWarningsPanelBlinksAndTheListKeepsItsLanguage) {
  // This line yields the two warnings that the list reports as Toplam 2.
  rung(1, {contact(ElementKind::Output, 3)}, ElementKind::AuxCoil, 1);  // Q3 read, never driven; A1 never read
  QWidget* redPanel = top("WarningPanel");
  find<WarningsIndicator>(*window)->CheckWarningsAndShow();
  EXPECT_TRUE(find<QTimer>(*window, "Timer2")->isActive());
  EXPECT_FALSE(redPanel->isHidden());
  EXPECT_TRUE(find<QTimer>(*window, "Timer2")->isActive());
  EXPECT_EQ(find<QTimer>(*window, "Timer2")->interval(), 1000);
  QStringList words;
  // Each Timer2Timer call advances the blinking word. Five reads show the four words and then wrap
  // back to the first.
  for (int i = 0; i < 5; ++i) {
    words << static_cast<QLabel*>(redPanel)->text();
    find<WarningsIndicator>(*window)->Timer2Timer();
  }
  EXPECT_EQ(words, QStringList({QString::fromUtf8("Uyarıları"), QString::fromUtf8("görmek"), QString::fromUtf8("için"),
                                QString::fromUtf8("tıklayın!"), QString::fromUtf8("Uyarıları")}));
  // A switch shows the same word in the new language.
  find<WarningsIndicator>(*window)->Timer2Timer();  // word 3
  menuItem(*window, "EnglishMenuItem")->trigger();
  EXPECT_EQ(static_cast<QLabel*>(redPanel)->text(), "view");

  // The list keeps the language it was written in, until the next check.
  const QString turkishList = find<WarningForm>(*window, "WarningForm")->text();
  EXPECT_TRUE(turkishList.startsWith("Toplam 2")) << turkishList.toStdString();
  // The click on the panel does not return while the form is open. These checks and the Done click
  // are therefore queued first, so they run once the form is showing.
  QTimer::singleShot(0, [this] {
    EXPECT_EQ(find<WarningForm>(*window, "WarningForm")->windowTitle(), "Warnings");
    EXPECT_TRUE(find<WarningForm>(*window, "WarningForm")->text().startsWith("Total 2"));  // the click checks again
    find<WarningForm>(*window, "WarningForm")->doneButton()->click();
  });
  QTest::mouseClick(redPanel, Qt::LeftButton);
  EXPECT_FALSE(find<WarningForm>(*window, "WarningForm")->isVisible());

  // Editing, New and Open leave the panel alone; a check that finds nothing hides it.
  dialogs->answers = {MessageAnswer::Yes};
  menuItem(*window, "FileNewItem")->trigger();
  EXPECT_FALSE(redPanel->isHidden());
  // Entering simulation runs the warning check. An empty diagram has no warnings, which hides the
  // panel and stops its blink timer.
  find<QPushButton>(*window, "SimulationButton")->click();  // an empty diagram: no warnings
  EXPECT_TRUE(redPanel->isHidden());
  EXPECT_FALSE(find<QTimer>(*window, "Timer2")->isActive());
  EXPECT_TRUE(find<WarningForm>(*window, "WarningForm")->text().startsWith("Toplam 0"));
}

TEST_F(SimulationModeTest, PanelControlsExplainThemselves) {
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.inputNotes[0].ladderComment.assign("Start"); });
  rung(1, {contact(ElementKind::Input, 1)}, ElementKind::Output, 1);
  find<QPushButton>(*window, "SimulationButton")->click();
  // The tooltip is the input's name, a newline, then its ladder comment.
  EXPECT_EQ(panel->button(PanelGroup::Inputs, 1)->toolTip(), "I1\nStart");
  EXPECT_FALSE(panel->permanentBox(1)->accessibleName().isEmpty());
  EXPECT_EQ(panel->indicator(PanelGroup::Outputs, 1)->accessibleName(), "Q1");
}

} // namespace
} // namespace ladder
