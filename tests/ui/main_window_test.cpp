/*
 * Drives a `MainForm` the way a user would, through menu actions and buttons found by object name,
 * and checks the model, window title, captions, layout and files written. Each fixture test gets a
 * fresh window whose message boxes and file dialogs are `ScriptedDialogs`. That object records
 * every box shown, answers from a queue, and returns preset paths. Files go to a temporary folder
 * per test. `QSettings` outlives each window, so the tests that write recent projects, geometry or
 * zoom clear those keys when they finish.
 */
#include "ui/app/main_window.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "project_image_tools.hpp"
#include "diagram_builder.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/app/about_form.hpp"
#include "ui/editor/edit_commands.hpp"
#include "ui/file/print_commands.hpp"
#include "ui/file/recent_projects.hpp"
#include "ui/device/differences_window.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "common/temporary_folder.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using namespace testing_diagram;

namespace fs = std::filesystem;
using testing_ui::ScriptedDialogs;

// Every entry of the main menu by its object name.
const std::pair<MainMenuItem, const char*> kMenuEntries[] = {
    {MainMenuItem::File, "FileMenuItem"},
    {MainMenuItem::FileNew, "FileNewItem"},
    {MainMenuItem::FileOpen, "FileOpenItem"},
    {MainMenuItem::FileSave, "FileSaveItem"},
    {MainMenuItem::FileSaveAs, "FileSaveAsItem"},
    {MainMenuItem::FileExit, "FileExitItem"},
    {MainMenuItem::Parameters, "ParametersMenuItem"},
    {MainMenuItem::DiscreteInputs, "DiscreteInputsMenuItem"},
    {MainMenuItem::DiscreteOutputs, "DiscreteOutputsMenuItem"},
    {MainMenuItem::Auxiliaries, "AuxillariesMenuItem"},
    {MainMenuItem::Timers, "TimersMenuItem"},
    {MainMenuItem::Counters, "CountersMenuItem"},
    {MainMenuItem::LcdMenuDesigner, "LCDMenuDesignerMenuItem"},
    {MainMenuItem::Diagram, "DiagramMenuItem"},
    {MainMenuItem::LadderMode, "LadderModeMenuItem"},
    {MainMenuItem::ElectricalMode, "ElectricalModeMenuItem"},
    {MainMenuItem::DataTransfer, "DataTransferMenuItem"},
    {MainMenuItem::Port, "PortMenuItem"},
    {MainMenuItem::Download, "DownloadMenuItem"},
    {MainMenuItem::EraseSoftware, "EraseSoftwareMenuItem"},
    {MainMenuItem::Miscellaneous, "MiscellaneousMenuItem"},
    {MainMenuItem::About, "AboutMenuItem"},
};
// Ties the table to the enum's size, so a menu item added without an entry here fails to compile,
// and the caption test walks every item.
static_assert(std::size(kMenuEntries) == kMainMenuItemCount);

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The raw pointer is taken before the move, because after it `scripted` is empty. The window
    // then owns the dialogs, so `dialogs` stays valid as long as `window` lives.
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    window = std::make_unique<MainForm>(std::move(scripted));
  }

  // Joins a name under the temporary folder; a name like "no-such-folder/x.ldr" gives a path whose
  // parent does not exist, which the failed-save tests rely on.
  QString path(const std::string& name) const { return QString::fromStdString((dir / name).string()); }
  // The action text is compared as it stands, mnemonic ampersand included, e.g. "&Dosya".
  QString caption(const char* item) const { return menuItem(*window, item)->text(); }

  ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainForm> window;
  // Declared before `dir` so that it is constructed first; `dir` is initialised from it in
  // declaration order.
  testing_files::TemporaryFolder folder_{"ladder-ui"};
  const fs::path dir = folder_.path();
};

// A fresh window has Turkish on, port 1, ladder mode 0, and every simulation-only control hidden.
TEST_F(MainFormTest, StartsWithANewTurkishWork) {
  EXPECT_EQ(testing_ui::shownTitle(*window), QString::fromUtf8("TEPU® Ladder Editor V1.1"));
  EXPECT_EQ(window->model().languageTurkish, 1);
  EXPECT_EQ(window->model().commPortNumber, 1);
  EXPECT_EQ(window->model().diagramMode, 0);
  EXPECT_EQ(caption("FileMenuItem"), "&Dosya");
  EXPECT_EQ(caption("LadderModeMenuItem"), QString::fromUtf8("\"&Ladder\" Sembolleri"));
  EXPECT_EQ(find<QMenu>(*window, "LanguageMenu")->title(), "Dil/&Language");
  // Only the prefix is fixed; the rest of the port caption may vary, so on failure the whole text
  // is printed.
  EXPECT_TRUE(menuItem(*window, ("COM" + std::to_string(2) + "MenuItem").c_str())->text().startsWith("COM&2 — ")) << menuItem(*window, ("COM" + std::to_string(2) + "MenuItem").c_str())->text().toStdString();
  // These controls belong to simulation mode or appear on demand, so none may show in the editor
  // at start.
  for (const char* name : {"WarningPanel", "ShowDI", "ShowCounter", "CommProgressBar", "DownloadLabel",
                           "DiscreteInputsGroupBox", "CountersGroupBox"}) {
    QWidget* control = window->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_TRUE(control->isHidden()) << name;
  }
  // Editor mode: Editor shown but unavailable, Simulation available.
  QWidget* editor = window->findChild<QWidget*>("EditorButton");
  // The current mode's button is shown but disabled, so the user can press only the other one.
  QWidget* simulation = window->findChild<QWidget*>("SimulationButton");
  EXPECT_FALSE(editor->isHidden());
  EXPECT_FALSE(editor->isEnabled());
  EXPECT_FALSE(simulation->isHidden());
  EXPECT_TRUE(simulation->isEnabled());
}

// On small screens the top row keeps every control whole and inside the
// window, in both modes and both languages, and "Simülasyon" fits its
// button. The input group's note wraps within the part of the group on
// view, also when the group scrolls sideways.
void everyPanelGroupInUse(ProgramModel& m) {
  // One rung per kind of resource: inputs, aux coils, timers, counters and outputs, so each of the
  // five panel groups below the grid has something to show.
  rung(m, 1, {I(1)}, coilQ(1));
  rung(m, 2, {I(12)}, coilA(32));
  rung(m, 3, {A(32)}, coilT(16));
  rung(m, 4, {T(16)}, coilC(16));
  rung(m, 5, {C(16), Q(8)}, coilQ(8));
}

// The same with all twelve inputs, so that the input group is at its widest.
void everyGroupAndInputInUse(ProgramModel& m) {
  // Rungs 6 to 8 add I1 to I11, which with I12 from the rungs before cover all twelve inputs; at
  // most five contacts go on a rung.
  everyPanelGroupInUse(m);
  rung(m, 6, {I(1), I(2), I(3), I(4), I(5)}, coilA(1));
  rung(m, 7, {I(6), I(7), I(8), I(9), I(10)}, coilA(2));
  rung(m, 8, {I(11)}, coilA(3));
}

// The note over the inputs: whole within the part of the group on view, at
// both ends of a sideways scroll.
void expectInputNoteWraps(const QWidget& window, const std::string& language) {
  auto* note = window.findChild<QLabel*>("DISimNote");
  auto* scroller = window.findChild<QScrollArea*>("DiscreteInputsGroupBoxScroller");
  ASSERT_NE(note, nullptr);
  ASSERT_NE(scroller, nullptr);
  // Checks both ends of the sideways range; when the group does not scroll, minimum and maximum
  // are equal and the same position is checked twice.
  for (const int end : {scroller->horizontalScrollBar()->minimum(), scroller->horizontalScrollBar()->maximum()}) {
    scroller->horizontalScrollBar()->setValue(end);
    // Lets the scroll take effect before the note's place is mapped, or the old position would be
    // measured.
    QApplication::processEvents();
    SCOPED_TRACE(language + " at scroll " + std::to_string(end) + " of " +
                 std::to_string(scroller->horizontalScrollBar()->maximum()));
    ASSERT_TRUE(note->isVisible());
    // The note's rectangle in viewport coordinates; it must lie wholly inside the visible part of
    // the viewport.
    const QRect onView(note->mapTo(scroller->viewport(), QPoint(0, 0)), note->size());
    EXPECT_TRUE(scroller->viewport()->rect().contains(onView));
    EXPECT_TRUE(note->wordWrap());
    // The height the wrapped text needs at the current width must not exceed the height it was
    // given, so no wrapped line is cut off.
    EXPECT_LE(note->heightForWidth(note->width()), note->height()) << note->width();
  }
}

TEST_F(MainFormTest, TheTopRowFitsSmallScreens) {
  struct Mode {
    const char* name;
    std::vector<const char*> controls;
  };
  // Controls of the top row per mode, listed left to right; the overlap check compares each with
  // all those before it.
  const Mode editing{"editor", {"WarningPanel", "EditorButton", "SimulationButton", "TraceButton"}};
  const Mode simulating{"simulation",
                        {"WarningPanel", "EditorButton", "SimulationButton", "ShowDI", "ShowDQ", "ShowAuxiliary",
                         "ShowTimer", "ShowCounter", "PauseButton", "StepButton", "SpeedBox", "TraceButton"}};
  // Every panel group in use: all five side by side below the grid.
  testing_ui::openAs(*window, everyGroupAndInputInUse);
  // Showing the window makes the layout real, so `isVisible` and the mapped rectangles mean
  // something.
  window->show();
  // Each size runs four passes: Turkish and English, each in editor and then simulation mode.
  for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1280, 800)}) {
    window->resize(screen);
    for (const bool english : {false, true}) {
      // English is switched on in the second pass of each size; the line after the size loop
      // switches back to Turkish.
      if (english) menuItem(*window, "EnglishMenuItem")->trigger();
      for (const Mode* mode : {&editing, &simulating}) {
        // Simulation mode is entered here and left again at the end of the pass, so every pass
        // starts in the editor.
        if (mode == &simulating) find<QPushButton>(*window, "SimulationButton")->click();
        QApplication::processEvents();
        // The window itself fits the screen, panel groups and all.
        EXPECT_LE(window->width(), screen.width()) << mode->name;
        std::vector<QRect> placed;
        for (const char* name : mode->controls) {
          const auto* control = window->findChild<QWidget*>(name);
          ASSERT_NE(control, nullptr) << name;
          const QRect inWindow(control->mapTo(window.get(), QPoint(0, 0)), control->size());
          SCOPED_TRACE(std::string(name) + " " + mode->name + (english ? " English" : " Turkish") + " at " +
                       std::to_string(screen.width()));
          // `WarningPanel` may be hidden, as it is at start, but its place is still checked to be
          // inside the window and clear of the others.
          EXPECT_TRUE(control->isVisible() || std::string(name) == "WarningPanel");
          EXPECT_TRUE(window->rect().contains(inWindow));
          // No control may be squeezed below its minimum size hint, and a button must be at least
          // as wide as its text.
          EXPECT_GE(control->width(), control->minimumSizeHint().width());
          if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            EXPECT_GE(control->width(), button->fontMetrics().horizontalAdvance(button->text()));
          }
          // The rectangles placed so far must not meet this one; e.g. with four editor controls
          // that gives six pair checks.
          for (const QRect& other : placed) EXPECT_FALSE(other.intersects(inWindow));
          placed.push_back(inWindow);
        }
        if (mode == &simulating) expectInputNoteWraps(*window, english ? "English" : "Turkish");
        if (mode == &simulating) find<QPushButton>(*window, "EditorButton")->click();
      }
    }
    menuItem(*window, "TurkishMenuItem")->trigger();  // back to Turkish for the next size
  }
}

// A panel group keeps the width its controls take when it is hidden with
// its show button and shown again, and across a language switch.
TEST_F(MainFormTest, PanelGroupsKeepTheirWidthsWhenShownAgainOrRetranslated) {
  testing_ui::openAs(*window, everyPanelGroupInUse);
  // 1900 pixels leaves room for the five groups side by side, so any horizontal scroll bar would
  // mean a group lost width.
  window->resize(1900, 1000);  // room for all five side by side
  window->show();
  find<QPushButton>(*window, "SimulationButton")->click();
  QApplication::processEvents();
  SimulationPanel* panel = find<SimulationPanel>(*window);
  const PanelGroup groups[] = {PanelGroup::Inputs, PanelGroup::Outputs, PanelGroup::AuxCoils, PanelGroup::Timers,
                               PanelGroup::Counters};
  const char* buttons[] = {"ShowDI", "ShowDQ", "ShowAuxiliary", "ShowTimer", "ShowCounter"};
  // Each group's widget is a scroll area. Its viewport must be at least the width the panel's
  // layout computed for that group, with no sideways scroll bar.
  auto expectFullWidths = [&](const std::string& after) {
    QApplication::processEvents();
    for (PanelGroup g : groups) {
      SCOPED_TRACE(after + ", group " + std::to_string(static_cast<int>(g)));
      auto* scroller = qobject_cast<QAbstractScrollArea*>(panel->group(g)->widget());
      ASSERT_NE(scroller, nullptr);
      EXPECT_GE(scroller->viewport()->width(), panel->layout()[g].width);
      EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    }
  };
  expectFullWidths("entering simulation");
  for (const char* name : buttons) {
    auto* show = window->findChild<QPushButton*>(name);
    ASSERT_NE(show, nullptr) << name;
    // The events between the two clicks let the hidden state be laid out before the group is shown
    // again; the width must come back.
    show->click();
    QApplication::processEvents();
    show->click();
    expectFullWidths(std::string("hiding and showing ") + name);
  }
  menuItem(*window, "EnglishMenuItem")->trigger();
  expectFullWidths("the switch to English");
  menuItem(*window, "TurkishMenuItem")->trigger();
  expectFullWidths("the switch back to Turkish");
  // Leaves simulation mode so the window ends in the editor.
  find<QPushButton>(*window, "EditorButton")->click();
}

// After switching to English, every menu item caption must equal its entry in `mainMenuCaption`;
// after switching back, the Turkish one.
TEST_F(MainFormTest, LanguageSwitchChangesEveryMenuCaption) {
  menuItem(*window, "EnglishMenuItem")->trigger();
  for (const auto& [item, name] : kMenuEntries) {
    EXPECT_EQ(caption(name), QString::fromUtf8(mainMenuCaption(item).english.data())) << name;
  }
  EXPECT_EQ(window->findChild<QPushButton*>("EditorButton")->text(), "Editor");
  // The language menu sets its check marks when it is about to show, so the signal is emitted
  // directly instead of opening the menu.
  emit find<QMenu>(*window, "LanguageMenu")->aboutToShow();
  EXPECT_TRUE(menuItem(*window, "EnglishMenuItem")->isChecked());
  EXPECT_FALSE(menuItem(*window, "TurkishMenuItem")->isChecked());
  // The title does not depend on the language.
  EXPECT_EQ(testing_ui::shownTitle(*window), QString::fromUtf8("TEPU® Ladder Editor V1.1"));

  menuItem(*window, "TurkishMenuItem")->trigger();
  for (const auto& [item, name] : kMenuEntries) {
    EXPECT_EQ(caption(name), QString::fromUtf8(mainMenuCaption(item).turkish.data())) << name;
  }
  EXPECT_EQ(window->findChild<QPushButton*>("ShowDI")->text(), QString::fromUtf8("Say.Girişler"));
  emit find<QMenu>(*window, "LanguageMenu")->aboutToShow();
  EXPECT_TRUE(menuItem(*window, "TurkishMenuItem")->isChecked());
  EXPECT_FALSE(menuItem(*window, "EnglishMenuItem")->isChecked());
}

// Choosing a mode or port writes it into the model, and on showing its menu only the matching item
// is checked; e.g. COM3 gives 3 and only n == 3 is checked of 1 to 4.
TEST_F(MainFormTest, DiagramAndPortMenusCheckTheCurrentItem) {
  menuItem(*window, "ElectricalModeMenuItem")->trigger();
  EXPECT_EQ(window->model().diagramMode, 1);
  emit find<QMenu>(*window, "DiagramMenuItem")->aboutToShow();
  EXPECT_TRUE(menuItem(*window, "ElectricalModeMenuItem")->isChecked());
  EXPECT_FALSE(menuItem(*window, "LadderModeMenuItem")->isChecked());

  menuItem(*window, ("COM" + std::to_string(3) + "MenuItem").c_str())->trigger();
  EXPECT_EQ(window->model().commPortNumber, 3);
  emit find<QMenu>(*window, "PortMenuItem")->aboutToShow();
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(menuItem(*window, ("COM" + std::to_string(n) + "MenuItem").c_str())->isChecked(), n == 3) << n;
}

TEST_F(MainFormTest, NewAsksFirst) {
  menuItem(*window, "EnglishMenuItem")->trigger();
  testing_ui::openAs(*window, [&](ProgramModel& m) { SetContact(m, 1, 1, ElementKind::Input, 1); });
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.projectFileName = "/tmp/pump.ldr"; });
  const ProgramModel before = window->model();

  // The answer queue is empty, which the dialogs treat as No, so exactly one warning box with
  // Yes/No is shown and the model stays as it was.
  menuItem(*window, "FileNewItem")->trigger();  // answered No
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].text,
            "All unsaved information will be lost. Would you like to start a new work?");
  EXPECT_EQ(dialogs->shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(dialogs->shown[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(window->model(), before);

  // One Yes is queued, so this New clears the work.
  dialogs->answers = {MessageAnswer::Yes};
  menuItem(*window, "FileNewItem")->trigger();
  EXPECT_EQ(window->model().contact(1, 1)->kind, 0);
  EXPECT_TRUE(window->model().projectFileName.empty());
  // New goes back to Turkish although English was chosen before, and the captions follow it.
  EXPECT_EQ(window->model().languageTurkish, 1);
  EXPECT_EQ(caption("FileMenuItem"), "&Dosya");
}

TEST_F(MainFormTest, SaveThenOpenRoundTripsAndKeepsABackup) {
  // The work set up spans a contact, a coil, a UTF-8 comment, a timer preset, the port, the
  // diagram mode and the language. A round trip then tests every kind of field.
  testing_ui::openAs(*window, [&](ProgramModel& m) {
    SetContact(m, 2, 7, ElementKind::Timer, 16);
    SetCoil(m, 7, ElementKind::AuxCoil, 32);
    m.lineComment(7)->assignUtf8("Kazan sıcaklığı");
    m.timer(16)->presetA = 1234;
    m.commPortNumber = 4;
    m.diagramMode = 1;
    m.languageTurkish = 0;
  });

  dialogs->savePath = path("pump.ldr");
  // With no file name yet, Save goes through the Save As dialog, counted by `saveDialogs`.
  menuItem(*window, "FileSaveItem")->trigger();  // no name yet: Save As
  EXPECT_EQ(dialogs->saveDialogs, 1);
  EXPECT_EQ(testing_ui::shownTitle(*window), QString::fromUtf8("TEPU® Ladder Editor V1.1 - pump.ldr"));
  // The first save has no older file to keep, so no backup is written.
  EXPECT_FALSE(fs::exists(dir / "pump_backup_.$_$"));
  const ProgramModel saved = window->model();

  // A second save reuses the name without a dialog, so the count stays 1, and it keeps a backup
  // named after the project's base name.
  menuItem(*window, "FileSaveItem")->trigger();  // now with a backup
  EXPECT_EQ(dialogs->saveDialogs, 1);
  EXPECT_TRUE(fs::exists(dir / "pump_backup_.$_$"));

  dialogs->answers = {MessageAnswer::Yes};
  menuItem(*window, "FileNewItem")->trigger();
  // New resets the language to Turkish, so the later reload is what brings English back.
  EXPECT_EQ(window->model().languageTurkish, 1);

  dialogs->answers = {MessageAnswer::Yes};
  dialogs->openPath = path("pump.ldr");
  menuItem(*window, "FileOpenItem")->trigger();
  EXPECT_EQ(window->model(), saved);
  EXPECT_EQ(testing_ui::shownTitle(*window), QString::fromUtf8("TEPU® Ladder Editor V1.1 - pump.ldr"));
  // The captions follow the language stored in the opened project, English here, not the one the
  // window had before.
  EXPECT_EQ(caption("FileMenuItem"), "&File");  // the project's language
}

TEST_F(MainFormTest, TheCaptionMarksUnsavedChanges) {
  const QString untitled = QString::fromUtf8("TEPU® Ladder Editor V1.1");
  EXPECT_EQ(testing_ui::shownTitle(*window), untitled);
  testing_ui::editAs(*window, [&](ProgramModel& m) { SetCoil(m, 3, ElementKind::Output, 2); });
  EXPECT_EQ(testing_ui::shownTitle(*window), untitled + "*");
  // The mark follows the position in the edit history relative to the saved state, so undoing the
  // only edit removes it.
  find<EditCommands>(*window)->undo();  // back to the state it started from
  EXPECT_EQ(testing_ui::shownTitle(*window), untitled);
  find<EditCommands>(*window)->redo();
  EXPECT_EQ(testing_ui::shownTitle(*window), untitled + "*");

  dialogs->savePath = path("marked.ldr");
  menuItem(*window, "FileSaveAsItem")->trigger();
  const QString saved = untitled + " - marked.ldr";
  EXPECT_EQ(testing_ui::shownTitle(*window), saved);
  // After Save As, the saved state is the edited one, so undo moves away from it and marks the
  // title; redo returns to it.
  find<EditCommands>(*window)->undo();  // away from the saved state
  EXPECT_EQ(testing_ui::shownTitle(*window), saved + "*");
  find<EditCommands>(*window)->redo();
  EXPECT_EQ(testing_ui::shownTitle(*window), saved);

  // A save that fails leaves the marker.
  testing_ui::editAs(*window, [&](ProgramModel& m) { SetCoil(m, 4, ElementKind::Output, 3); });
  dialogs->savePath = path("no-such-folder/x.ldr");
  menuItem(*window, "FileSaveAsItem")->trigger();
  EXPECT_EQ(testing_ui::shownTitle(*window), saved + "*");
  // and the history: undo takes the edit back to the saved work.
  find<EditCommands>(*window)->undo();
  EXPECT_EQ(testing_ui::shownTitle(*window), saved);
  EXPECT_EQ(window->model().coil(4)->kind, 0);
  dialogs->answers = {MessageAnswer::Yes};
  // New drops the file name and the mark.
  menuItem(*window, "FileNewItem")->trigger();
  EXPECT_EQ(testing_ui::shownTitle(*window), untitled);
}

TEST_F(MainFormTest, RecentProjectsNewestFirstBoundedAndOpenedAsOpenDoes) {
  RecentProjects* recent = find<RecentProjects>(*window);
  // The list lives in `QSettings`, which persists across tests, so it is cleared before and after.
  recent->clear();
  // Nine saves under nine names; each edit changes timer 1's preset to `i` so every save has its
  // own content.
  for (int i = 1; i <= 9; ++i) {
    testing_ui::editAs(*window, [i](ProgramModel& m) { m.timer(1)->presetA = i; });
    dialogs->savePath = path("p" + std::to_string(i) + ".ldr");
    menuItem(*window, "FileSaveAsItem")->trigger();
  }
  QStringList expected;
  // The list keeps eight paths, newest first: p9 down to p2, with p1 pushed off.
  for (int i = 9; i >= 2; --i) expected << QDir::cleanPath(path("p" + std::to_string(i) + ".ldr"));
  EXPECT_EQ(recent->paths(), expected);  // the first fell off

  // Opening one moves it up; its menu entry opens it as File → Open does.
  fs::remove(dir / "p8.ldr");
  emit recent->menu()->aboutToShow();
  QList<QAction*> entries = recent->menu()->actions();
  ASSERT_GE(entries.size(), 8);
  // Entries are numbered from 1 with a mnemonic and show only the base name.
  EXPECT_EQ(entries[0]->text(), "&1 p9.ldr");
  dialogs->answers = {MessageAnswer::No};
  // Index 2 is p7 (p9, p8, p7). Opening it asks first, and No keeps the work, whose preset is
  // still 9 from the last edit.
  entries[2]->trigger();  // p7, but the question is answered No
  EXPECT_EQ(window->model().timer(1)->presetA, 9);
  dialogs->answers = {MessageAnswer::Yes};
  entries[2]->trigger();
  EXPECT_EQ(window->model().timer(1)->presetA, 7);
  // The project opened moves to the top of the list.
  EXPECT_EQ(recent->paths().first(), QDir::cleanPath(path("p7.ldr")));
  // The file that is gone is disabled once the check off the window's thread answers.
  emit recent->menu()->aboutToShow();
  entries = recent->menu()->actions();
  QAction* gone = nullptr;
  for (QAction* a : entries) {
    if (a->text().endsWith("p8.ldr")) gone = a;
  }
  ASSERT_NE(gone, nullptr);
  // The existence check answers asynchronously, so the event loop is run for up to 5000 ms until
  // p8's entry is disabled.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !gone->isEnabled(); }, 5000));
  EXPECT_TRUE(entries[0]->isEnabled());

  // A settings value that is no list, or holds repeats, gives a sound list.
  QSettings().setValue("recentProjects", QStringList{"", "/a.ldr", "/a.ldr", "/b.ldr"});
  EXPECT_EQ(recent->paths(), (QStringList{"/a.ldr", "/b.ldr"}));
  // A value that is not a list reads as an empty list.
  QSettings().setValue("recentProjects", 42);
  EXPECT_TRUE(recent->paths().isEmpty());
  recent->clear();
}

TEST_F(MainFormTest, TheWindowComesBackAsItWasLeft) {
  // The size and zoom are set before closing so that the next window can be checked against them.
  window->setGeometry(40, 50, 700, 500);
  window->show();
  diagramGrid(*window)->setZoom(1.5);
  // Closing asks the same question as Exit, so a Yes is queued for it.
  dialogs->answers = {MessageAnswer::Yes};  // the question before Exit
  window->close();
  // A second window reads what the first stored on close; `restoreWindowState` reports success.
  MainForm again(std::make_unique<ScriptedDialogs>());
  ASSERT_TRUE(again.restoreWindowState());
  EXPECT_EQ(again.size(), QSize(700, 500));
  EXPECT_DOUBLE_EQ(diagramGrid(again)->zoom(), 1.5);
  // Damaged settings restore nothing, and the window opens as on a first start.
  QSettings().setValue("window/geometry", QByteArray("garbage"));
  QSettings().setValue("grid/zoom", "nan");
  MainForm third(std::make_unique<ScriptedDialogs>());
  EXPECT_FALSE(third.restoreWindowState());
  EXPECT_DOUBLE_EQ(diagramGrid(third)->zoom(), 1.0);
  // Removes the stored geometry and zoom so later windows start as on a first run.
  QSettings().remove("window");
  QSettings().remove("grid");
}

TEST_F(MainFormTest, OpenAsksAndCancelChangesNothing) {
  const ProgramModel before = window->model();
  // No answer is queued, so the question gets No and the file dialog is never opened.
  menuItem(*window, "FileOpenItem")->trigger();  // No
  EXPECT_EQ(dialogs->openDialogs, 0);
  dialogs->answers = {MessageAnswer::Yes};
  // `openPath` is left unset, so the dialog returns no path and the work is unchanged; the
  // question was shown in Turkish, the start language.
  menuItem(*window, "FileOpenItem")->trigger();  // Yes, then the dialog is cancelled
  EXPECT_EQ(dialogs->openDialogs, 1);
  EXPECT_EQ(window->model(), before);
  EXPECT_EQ(dialogs->shown.back().text, QString::fromUtf8(
      "Saklanmamış bütün bilgiler kaybolacak. Başka bir çalışmayı yüklemek istiyor musunuz?"));
}

TEST_F(MainFormTest, FilesThatCannotBeLoadedShowTheirMessage) {
  ProgramModel model;
  Initialize_All(model);
  // A valid encoded image of an initialised model, from which the three bad files are made.
  auto image = encodeProject(model, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                       static_cast<std::streamsize>(bytes.size()));
  };
  auto corrupted = image;
  // One bit flipped in the encoded bytes, so the file fails to load as corrupted.
  corrupted[500] ^= 0x40;
  write("corrupted.ldr", corrupted);
  // Rewrites the version and device values in the decoded data and seals the image again. The file
  // is then not reported as corrupted, and fails only on the field changed.
  auto withHeader = [&](int32_t version, int32_t device) {
    auto copy = image;
    auto plain = crafting::plainData(copy);
    crafting::putInt32(plain, 20, version);
    crafting::putInt32(plain, 24, device);
    crafting::seal(copy, plain);
    return copy;
  };
  // Version 12 is shown in the message as "1.2"; the second file keeps version 11 with device 2,
  // which the expected text rejects as an invalid device code.
  write("version12.ldr", withHeader(12, 1));
  write("device2.ldr", withHeader(11, 2));

  const struct {
    const char* file;
    bool english;
    const char* text;
  } cases[] = {
      {"corrupted.ldr", true, "Wrong file or file corrupted!"},
      {"corrupted.ldr", false, "Yanlış dosya veya dosya bozuk!"},
      {"version12.ldr", true,
       "The version of the file that you want to load is 1.2. This editor does not support this version."},
      {"version12.ldr", false, "Yüklemek istediğiniz dosyanın sürümü 1.2. Kullandığınız editör bu sürümü desteklemiyor."},
      {"device2.ldr", true, "File contains invalid device code. File is not valid."},
      {"device2.ldr", false, "Dosyada bulunan cihaz kodu tanımsız. Dosya yüklenemiyor."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.english ? " en" : " tr"));
    (c.english ? menuItem(*window, "EnglishMenuItem") : menuItem(*window, "TurkishMenuItem"))->trigger();
    // A known work is loaded first, so the check after the failed open can show it untouched.
    testing_ui::openAs(*window, [&](ProgramModel& m) { SetContact(m, 1, 1, ElementKind::Input, 5); });
    const ProgramModel before = window->model();
    dialogs->answers = {MessageAnswer::Yes};
    dialogs->openPath = path(c.file);
    menuItem(*window, "FileOpenItem")->trigger();
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().text, QString::fromUtf8(c.text));
    EXPECT_EQ(dialogs->shown.back().icon, MessageIcon::Error);
    EXPECT_EQ(dialogs->shown.back().buttons, MessageButtons::Ok);
    EXPECT_EQ(window->model(), before);
  }
}

// A Save As into a folder that does not exist shows the operating system's error text. The work
// keeps no file name.
TEST_F(MainFormTest, AFailedSaveShowsTheSystemError) {
  dialogs->savePath = path("no-such-folder/pump.ldr");
  menuItem(*window, "FileSaveAsItem")->trigger();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_TRUE(dialogs->shown[0].text.contains("No such file or directory")) << dialogs->shown[0].text.toStdString();
  EXPECT_TRUE(window->model().projectFileName.empty());
}

TEST_F(MainFormTest, ExitAsksAndNoKeepsRunning) {
  window->show();
  // With no answer queued, Exit's question gets No, and the window stays open.
  menuItem(*window, "FileExitItem")->trigger();
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].text,
            QString::fromUtf8("Saklanmamış bütün bilgiler kaybolacak. Uygulama sona ersin mi?"));
  dialogs->answers = {MessageAnswer::Yes};
  // With Yes queued, `close` succeeds and hides the window.
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainFormTest, CaptionTakesTheBaseNameWithEitherSeparator) {
  // Both separators are cut at the last one, and a bare name is used as it is, so all three give
  // "pump.ldr".
  for (const char* name : {"C:\\work\\pump.ldr", "/home/ali/pump.ldr", "pump.ldr"}) {
    testing_ui::openAs(*window, [&](ProgramModel& m) { m.projectFileName = name; });
    // The caption is recomputed explicitly after the file name is set on the model.
    window->UpdateMainFormCaption();
    EXPECT_EQ(testing_ui::shownTitle(*window), QString::fromUtf8("TEPU® Ladder Editor V1.1 - pump.ldr")) << name;
  }
}

TEST_F(MainFormTest, AboutShowsTheWindowOfTheCurrentLanguage) {
  for (bool english : {true, false}) {
    (english ? menuItem(*window, "EnglishMenuItem") : menuItem(*window, "TurkishMenuItem"))->trigger();
    QString shown;
    // The About window is modal, so this timer runs inside its event loop. It takes the title and
    // presses OK so that `trigger` returns. If another window is on top, `shown` stays empty and
    // the check fails.
    QTimer::singleShot(0, [&] {
      if (auto* about = qobject_cast<AboutWindow*>(QApplication::activeModalWidget())) {
        shown = about->windowTitle();
        about->okButton()->click();
      }
    });
    menuItem(*window, "AboutMenuItem")->trigger();
    EXPECT_EQ(shown, english ? QString("About") : QString::fromUtf8("Hakkında"));
  }
}

TEST(AboutFormTest, TextsOfBothWindows) {
  AboutForm about;
  // The English and the Turkish windows are separate types, each checked for its own fixed texts.
  HakkindaForm hakkinda;
  EXPECT_EQ(about.okButton()->text(), "OK");
  EXPECT_EQ(hakkinda.okButton()->text(), "Tamam");
  EXPECT_TRUE(about.findChild<QLabel*>("LicenseLabel")->text().contains("GNU General Public License"));
  EXPECT_TRUE(hakkinda.findChild<QLabel*>("LicenseLabel")->text().contains("GNU Genel Kamu Lisansı"));
  EXPECT_EQ(about.findChild<QLabel*>("ProductLabel")->text(), QString::fromUtf8("TEPU® Ladder Editor \nV1.1"));
  EXPECT_TRUE(hakkinda.findChild<QLabel*>("FeedbackLabel")->text().startsWith(QString::fromUtf8("Lütfen")));
}

TEST_F(MainFormTest, AnExampleOpensAsNewWorkInTheLanguageChosen) {
  for (const char* language : {"TurkishMenuItem", "EnglishMenuItem"}) {
    SCOPED_TRACE(language);
    menuItem(*window, language)->trigger();
    QMenu* examples = find<QMenu>(*window, "ExamplesMenu");
    // The examples menu fills itself when about to show; it holds eight entries whose titles
    // follow the window's language.
    emit examples->aboutToShow();
    ASSERT_EQ(examples->actions().size(), 8);
    const bool turkish = window->language() == Language::Turkish;
    EXPECT_EQ(examples->actions().first()->text(),
              turkish ? QString::fromUtf8("&1 Mühürlemeli başlat/durdur") : QString("&1 Start/stop with self-holding"));

    dialogs->answers = {MessageAnswer::Yes};
    // The example is loaded only after a Yes, like Open.
    menuItem(*window, "Example_star-delta")->trigger();
    // The example's own diagram, comments and language, as new work: nothing
    // unsaved, no file name, so Save asks for one.
    EXPECT_EQ(window->model().languageTurkish, turkish ? 1 : 0);
    EXPECT_EQ(window->model().coil(1)->kind, static_cast<int32_t>(ElementKind::AuxCoil));
    EXPECT_FALSE(window->model().lineComment(1)->utf8().empty());
    EXPECT_TRUE(window->model().projectFileName.empty());
    // An example comes in as new work: its own language, diagram and comments, no file name and no
    // unsaved mark.
    EXPECT_FALSE(window->isWindowModified());
    // With no save path the dialog returns nothing, but the count still proves that Save asked for
    // a name.
    dialogs->savePath.clear();
    const int saveDialogs = dialogs->saveDialogs;
    menuItem(*window, "FileSaveItem")->trigger();
    EXPECT_EQ(dialogs->saveDialogs, saveDialogs + 1);
  }
}

TEST_F(MainFormTest, DifferencesFromAProjectFileLeadToTheLineAndTheResource) {
  menuItem(*window, "EnglishMenuItem")->trigger();
  // Not saved yet: nothing to compare with.
  menuItem(*window, "CompareWithSavedItem")->trigger();
  ASSERT_FALSE(dialogs->shown.empty());
  EXPECT_TRUE(dialogs->shown.back().text.startsWith("The work has not been saved"));

  testing_ui::editAs(*window, [](ProgramModel& m) {
    testing_diagram::rung(m, 1, {testing_diagram::I(1)}, testing_diagram::coilQ(1));
    testing_diagram::rung(m, 2, {testing_diagram::I(2)}, testing_diagram::coilQ(2));
  });
  dialogs->savePath = path("pump v1.ldr");
  menuItem(*window, "FileSaveAsItem")->trigger();
  // Both changes go in one edit, so one undo reverts them together; the compare with the file
  // later relies on that.
  testing_ui::editAs(*window, [](ProgramModel& m) {
    m.contact(1, 2)->normallyClosed = 1;
    m.timer(4)->presetA = 77;
  });

  menuItem(*window, "CompareWithSavedItem")->trigger();
  auto* differences = find<DifferencesWindow>(*window, "ProjectDifferencesWindow");
  ASSERT_TRUE(differences->isVisible());
  EXPECT_EQ(differences->summary()->text(), "2 difference(s) between the work and pump v1.ldr.");
  ASSERT_EQ(differences->list()->topLevelItemCount(), 2);
  EXPECT_EQ(differences->list()->topLevelItem(0)->text(0), "line 2 changed");
  EXPECT_EQ(differences->list()->topLevelItem(1)->text(0), "T4 tA");

  // Activating a line difference moves the grid cursor to that line.
  emit differences->list()->itemActivated(differences->list()->topLevelItem(0), 0);
  EXPECT_EQ(diagramGrid(*window)->currentCell().row, 2);
  QString opened;
  // A resource difference opens that resource's modal form; the timer records its object name and
  // closes it so the emit returns.
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = modal->objectName();
      modal->close();
    }
  });
  emit differences->list()->itemActivated(differences->list()->topLevelItem(1), 0);
  EXPECT_EQ(opened, "TimerForm");

  // The same window compares with any project file, and says when they are the same.
  dialogs->openPath = path("pump v1.ldr");
  // Undo takes back both changes, so the work equals the file and the list is empty.
  menuItem(*window, "UndoMenuItem")->trigger();
  menuItem(*window, "CompareWithFileItem")->trigger();
  EXPECT_EQ(differences->list()->topLevelItemCount(), 0);
  EXPECT_EQ(differences->summary()->text(), "The work and pump v1.ldr are the same.");
  // The summary is retranslated in place when the language changes.
  menuItem(*window, "TurkishMenuItem")->trigger();
  EXPECT_EQ(differences->summary()->text(), QString::fromUtf8("Çalışma ile pump v1.ldr aynı."));
}

TEST_F(MainFormTest, ExportAsIecSaysWhatItHoldsAndWritesTheProgram) {
  menuItem(*window, "EnglishMenuItem")->trigger();
  auto* printing = find<PrintCommands>(*window);
  QString chosen;
  // The file chooser is replaced so the test sets the target path; it also checks that the filter
  // offers .st files.
  printing->chooseFile = [&](const QString& filter, const QString&) {
    EXPECT_TRUE(filter.contains("*.st"));
    return chosen;
  };
  // A diagram that fails the syntax check is refused with the check's box.
  testing_ui::editAs(*window, [](ProgramModel& m) { *m.contact(1, 1) = testing_diagram::I(1); });
  const std::size_t before = dialogs->shown.size();
  chosen = path("refused.st");
  menuItem(*window, "ExportIecMenuItem")->trigger();
  ASSERT_EQ(dialogs->shown.size(), before + 1);
  EXPECT_EQ(dialogs->shown.back().icon, MessageIcon::Error);
  EXPECT_FALSE(QFile::exists(chosen));

  testing_ui::editAs(*window, [](ProgramModel& m) {
    testing_diagram::rung(m, 1, {testing_diagram::I(1)}, testing_diagram::coilQ(1));
  });
  chosen = path("pump.st");
  menuItem(*window, "ExportIecMenuItem")->trigger();
  // A successful export shows one more box that tells how the program is meant to run.
  ASSERT_EQ(dialogs->shown.size(), before + 2);
  EXPECT_TRUE(dialogs->shown.back().text.contains("cyclic task of 100 ms")) << dialogs->shown.back().text.toStdString();
  EXPECT_TRUE(dialogs->shown.back().text.contains("SET menu"));
  QFile written(chosen);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(written.readAll());
  EXPECT_TRUE(text.contains("PROGRAM relay"));
  EXPECT_TRUE(text.contains("TASK tick(INTERVAL := T#100ms"));
  // A .xml file is the PLCopen project.
  chosen = path("pump.xml");
  menuItem(*window, "ExportIecMenuItem")->trigger();
  QFile project(chosen);
  ASSERT_TRUE(project.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(project.readAll()).contains("<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\""));
}

} // namespace
} // namespace ladder
