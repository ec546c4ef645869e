// The editor as a new user meets it: the keyboard's menu key, the first wire
// after start-up, a fast Shift drag, the comment editor's ways in and out,
// the default answer of questions that discard work, a grid that looks the
// same on any desktop theme, and Qt's own dialogs in Turkish.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>

#include "core/check/syntax_check.hpp"
#include "core/model/editing.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "grid_fixture.hpp"
#include "diagram_builder.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "ui/app/splash_form.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/editor/popup_menus.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using testing_ui::ScriptedDialogs;

using EditorFaultsTest = testing_ui::GridFixture;

// The keyboard form of the context menu must use the current cell, not the pointer: the pointer
// sits at (5,2) while (1,8) is current. The menu must open inside the current cell's rectangle in
// global coordinates, and the chosen contact must land only there, leaving (3,2) at kind 0.
TEST_F(EditorFaultsTest, TheMenuKeyActsOnTheCurrentCell) {
  click(1, 8);
  // The pointer rests over another cell; the menu key must not care.
  const QPoint pointer = centre(5, 2);
  QContextMenuEvent event(QContextMenuEvent::Keyboard, pointer, grid->viewport()->mapToGlobal(pointer));
  QApplication::sendEvent(grid, &event);
  EXPECT_EQ(grid->currentCell(), (GridCell{1, 8}));
  ASSERT_TRUE(menus->contactMenu()->isVisible());
  const QRect cell = grid->cellRect({1, 8});
  EXPECT_TRUE(QRect(grid->mapToGlobal(cell.topLeft()), cell.size()).contains(menus->contactMenu()->pos()));
  menus->contactNumber(ElementKind::Input, 1)->trigger();
  EXPECT_EQ(*model().contact(1, 8), (ContactCell{2, 1, 0}));
  EXPECT_EQ(model().contact(3, 2)->kind, 0);
}

// Runs twice: once on the window as the fixture starts it, and once after File New, so that both
// starting states are checked the same way.
TEST_F(EditorFaultsTest, TheFirstWireAfterStartUpIsWhole) {
  for (bool afterNew : {false, true}) {
    SCOPED_TRACE(afterNew ? "after File New" : "after start-up");
    if (afterNew) {
      // These clicks move the cursor away and back, so that File New starts from a used editor.
      // The scripted Yes answers any question New asks before it discards the program.
      click(4, 7);
      click(1, 1);
      dialogs->answers = {MessageAnswer::Yes};
      menuItem(*window, "FileNewItem")->trigger();
    }
    ASSERT_EQ(grid->currentCell(), (GridCell{1, 1}));
    testing_ui::openAs(*window, [&](ProgramModel& m) { *m.contact(1, 1) = {2, 1, 0}; });  // I1 on the cell that is already current
    QTest::keyPress(grid, Qt::Key_Shift);
    for (int i = 0; i < 10; ++i) heldShift(Qt::Key_Right);
    QTest::keyRelease(grid, Qt::Key_Shift);
    // The coil is placed through a model edit, so the syntax check below sees a complete rung made
    // of the contact, the wire and the coil.
    testing_ui::openAs(*window, [&](ProgramModel& m) { SetCoil(m, 1, ElementKind::Output, 1); });
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(*model().link(k, 1), 1) << "link " << k;
    const auto error = CheckSyntax(model());
    EXPECT_FALSE(error.has_value()) << (error ? syntaxErrorText(*error, Language::English) : "");
  }
}

TEST_F(EditorFaultsTest, FastDragsAndFarShiftClicksDrawEveryCell) {
  // One mouse move from the first contact to the coil, Shift held.
  QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(1, 3));
  QTest::mouseMove(grid->viewport(), centre(11, 3));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(11, 3));
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(*model().link(k, 3), 1) << "link " << k;
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(model().contact(k, 3)->kind, 1) << "contact " << k;
  EXPECT_FALSE(grid->linkDrawMode());  // Shift let go with the button

  // A Shift click on a far cell draws the path to it.
  click(1, 6);
  // From (1,6), a Shift click on column 7 must set links 1 to 3, put kind 1 at contact 4, and
  // leave link 4 at 0. The cursor must end on the clicked cell.
  click(7, 6, Qt::ShiftModifier);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(*model().link(k, 6), 1) << "link " << k;
  EXPECT_EQ(model().contact(4, 6)->kind, 1);
  EXPECT_EQ(*model().link(4, 6), 0);
  EXPECT_EQ(grid->currentCell(), (GridCell{7, 6}));
}

TEST_F(EditorFaultsTest, TheCommentEditorCommitsOnlyWhenLeft) {
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.lineComment(3)->assign("old"); });
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(12, 3));
  QLineEdit* editor = find<QLineEdit>(*find<QWidget>(*window, "MainArea"), "CommentMaskEdit");
  ASSERT_TRUE(editor->isVisible());
  editor->setText("pump");
  // Its own context menu takes the focus for a while: nothing is stored yet.
  QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
  // A focus-out with PopupFocusReason is what the line edit's own context menu causes. It must
  // neither close the editor nor commit "pump", so the model still holds "old".
  QApplication::sendEvent(editor, &popup);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(model().lineComment(3)->utf8(), "old");
  // Enter stores it and returns to the grid.
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(model().lineComment(3)->utf8(), "pump");

  // F2 and Enter on a comment cell open the editor from the keyboard.
  for (Qt::Key opener : {Qt::Key_F2, Qt::Key_Return}) {
    // Both F2 and Return on a comment cell must open the editor. Return inside the editor closes
    // it again before the next opener is tried.
    click(12, 4);
    key(opener);
    ASSERT_TRUE(editor->isVisible()) << opener;
    QTest::keyClick(editor, Qt::Key_Return);
  }
  // A scroll of the grid stores the text of the line it belongs to.
  click(12, 4);
  key(Qt::Key_F2);
  editor->setText("valve");
  grid->verticalScrollBar()->setValue(5);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(model().lineComment(4)->utf8(), "valve");
  // Enter elsewhere does not open it.
  grid->verticalScrollBar()->setValue(0);
  // Column 3 is not a comment cell, so Return there must not open the editor.
  click(3, 4);
  key(Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
}

// Answers the next modal message box with No, noting its default button.
void answerNextBoxWithNo(QString& defaultText) {
  // The zero-delay timer fires only once the caller's code is blocked inside the modal box's event
  // loop, so the box is found as the active modal widget. The default button's text is recorded
  // before any button with NoRole is clicked.
  QTimer::singleShot(0, [&defaultText] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
    for (QAbstractButton* b : box->buttons()) {
      if (box->buttonRole(b) == QMessageBox::NoRole) b->click();
    }
  });
}

// Uses a plain MainForm instead of the fixture, so the real QMessageBox instances appear instead
// of scripted answers.
TEST(EditorQuestionsTest, QuestionsThatDiscardWorkDefaultToNo) {
  MainForm window;  // the real message boxes
  window.show();
  testing_ui::openAs(window, [&](ProgramModel& m) { SetCoil(m, 120, ElementKind::Output, 1); });  // so Insert Line asks
  const ProgramModel before = window.model();
  const struct {
    const char* name;
    std::function<void()> ask;
  } questions[] = {
      {"Exit", [&] { window.close(); }},
      {"New", [&] { menuItem(window, "FileNewItem")->trigger(); }},
      {"Open", [&] { menuItem(window, "FileOpenItem")->trigger(); }},
      {"Insert Line", [&] { find<DiagramEditor>(window)->InsertLineClick(); }},
      {"Delete Line", [&] { find<DiagramEditor>(window)->DeleteLineClick(); }},
  };
  // For each action, the box must default to the Turkish No, with the '&' mnemonic marker removed.
  // After the No click the window must stay open and the model must be unchanged.
  for (const auto& q : questions) {
    SCOPED_TRACE(q.name);
    QString defaultText;
    answerNextBoxWithNo(defaultText);
    q.ask();
    EXPECT_EQ(defaultText.remove('&'), QString::fromUtf8("Hayır"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.model(), before);
  }
}

// The grid's drawing must not depend on the application palette or font, apart from what the
// window around it does.
TEST(GridLookTest, TheSameOnADarkThemeWithALargeFont) {
  // Each call builds a new window, so whatever palette and font are in effect at that moment apply
  // from construction onwards.
  auto render = [] {
    MainForm window;
    window.resize(1200, 800);
    window.show();
    testing_ui::openAs(window, [&](ProgramModel& m) {
      *m.contact(1, 1) = {2, 1, 0};
      *m.link(1, 1) = 1;
      SetCoil(m, 1, ElementKind::Output, 1);
      m.lineComment(1)->assign("Pump");
      m.inputNotes[0].ladderComment.assign("start");
      m.inputNotes[0].showLadderComment = 1;
    });
    return diagramGrid(window)->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const QImage plain = render();
  const QPalette palette = QApplication::palette();
  const QFont font = QApplication::font();
  QPalette dark;
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase}) {
    dark.setColor(role, QColor(30, 30, 30));
  }
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) dark.setColor(role, Qt::white);
  QApplication::setPalette(dark);
  QFont large = font;
  large.setPointSize(20);
  QApplication::setFont(large);
  const QImage themed = render();
  // The palette and font are put back before any assertion, so a failing check cannot leave the
  // dark, large setting behind for later tests.
  QApplication::setPalette(palette);
  QApplication::setFont(font);
  // The menu bar grows with the font; the grid's own drawing does not.
  // Compared over the lines both show whole.
  const int height = std::min(plain.height(), themed.height());
  // Only whole rows below the header are compared. For example, with a 30-pixel header and
  // 30-pixel rows, a 665-pixel-high image gives 30 + 21 * 30 = 660.
  const QRect common(0, 0, std::min(plain.width(), themed.width()),
                     GridLayout::kHeaderHeight + (height - GridLayout::kHeaderHeight) / GridLayout::kRowHeight *
                                                     GridLayout::kRowHeight);
  ASSERT_GT(common.height(), 200);
  EXPECT_TRUE(plain.copy(common) == themed.copy(common));
  // Near the bottom middle, the default-palette image must be white, so the grid fills its own
  // background instead of taking the palette's.
  EXPECT_EQ(plain.pixelColor(plain.width() / 2, plain.height() - 3), QColor(Qt::white));
}

TEST_F(EditorFaultsTest, TheCurrentCommentCellIsFramed) {
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.lineComment(2)->assign("framed"); });
  click(3, 2);
  const QRect comment = grid->layout().cellRect(12, 2);
  const QImage away = grid->viewport()->grab().toImage().copy(comment);
  click(12, 2);
  const QImage framed = grid->viewport()->grab().toImage().copy(comment);
  EXPECT_FALSE(away == framed);
  // In simulation the current comment cell must be drawn like any other cell, so after a repaint
  // the image matches the unframed one.
  ASSERT_TRUE(testing_ui::simulate(*window));
  grid->viewport()->repaint();
  EXPECT_TRUE(grid->viewport()->grab().toImage().copy(comment) == away);  // no frame in simulation
  // Returns the window from simulation to the editor.
  find<QPushButton>(*window, "EditorButton")->click();
}

TEST_F(EditorFaultsTest, QtsOwnDialogsSpeakTheInterfacesLanguage) {
  auto cancelText = [] {
    QFileDialog dialog;
    // With the non-native dialog, Qt builds its own widgets, so the button box and its Cancel text
    // can be read. A new dialog is built on each call, so it picks up the catalogue in force at
    // that time.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    return buttons && buttons->button(QDialogButtonBox::Cancel) ? buttons->button(QDialogButtonBox::Cancel)->text()
                                                               : QString();
  };
  ASSERT_EQ(model().languageTurkish, 1);
  // The model starts in Turkish, and this check requires that Qt's own Turkish catalogue was
  // loaded.
  ASSERT_TRUE(find<LanguageCommands>(*window)->qtCatalogueLoaded()) << "Qt's Turkish catalogue (qt6-translations-l10n) is missing";
  EXPECT_EQ(cancelText(), QString::fromUtf8("İptal"));
  menuItem(*window, "EnglishMenuItem")->trigger();
  EXPECT_EQ(cancelText(), "Cancel");
  menuItem(*window, "TurkishMenuItem")->trigger();
  EXPECT_EQ(cancelText(), QString::fromUtf8("İptal"));
  menuItem(*window, "EnglishMenuItem")->trigger();  // later tests expect Qt's English
}

TEST_F(EditorFaultsTest, ShortcutsFireOnlyWhereTheyBelong) {
  testing_ui::openAs(*window, [](ProgramModel& m) { testing_diagram::rung(m, 3, {testing_diagram::I(1)}, testing_diagram::coilQ(3)); });
  grid->setFocus();
  click(1, 3);
  key(Qt::Key_I, Qt::ControlModifier);  // Insert Line, line 120 empty: no question
  EXPECT_EQ(model().coil(4)->number, 3);
  dialogs->answers = {MessageAnswer::Yes};
  key(Qt::Key_D, Qt::ControlModifier);  // Delete Line asks
  EXPECT_EQ(model().coil(3)->number, 3);
  EXPECT_EQ(menuItem(*window, "FileSaveItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(menuItem(*window, "FileExitItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(menus->contactEntry(13)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));

  // In simulation the same two shortcuts must leave the model exactly as it was.
  ASSERT_TRUE(testing_ui::simulate(*window));
  const ProgramModel before = model();
  key(Qt::Key_I, Qt::ControlModifier);
  key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(model(), before);
  find<QPushButton>(*window, "EditorButton")->click();
}

TEST_F(EditorFaultsTest, ALongCommentShowsWholeInATooltip) {
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.lineComment(5)->assign("Kazan suyu pompasi, sol taraftaki vana"); });
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.lineComment(6)->assign("short"); });
  // Hides any earlier tooltip first, so that an empty result means that no tooltip was shown this
  // time. A direct ToolTip help event is sent to the comment cell.
  auto tipAt = [this](int row) {
    QToolTip::hideText();
    const QPoint at = centre(12, row);
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // The short comment fits its cell and gets no tooltip. The long one is shown in full.
  EXPECT_EQ(tipAt(6), "");  // fits: no tooltip
  EXPECT_EQ(tipAt(5), "Kazan suyu pompasi, sol taraftaki vana");

  // Elements show their notes, in the editor and in the simulation alike.
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.inputNotes[1].comment.assign("Door switch"); });
  testing_ui::openAs(*window, [](ProgramModel& m) {
    testing_diagram::rung(m, 7, {testing_diagram::I(2, true)}, testing_diagram::coilQ(1));
  });
  const QPoint at = centre(1, 7);
  // The same element tooltip, number and note, is checked first in the editor and then with the
  // simulation running.
  for (int running : {0, 1}) {
    if (running) {
      ASSERT_TRUE(testing_ui::simulate(*window));
    }
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), "I2\nDoor switch") << running;
  }
  find<QPushButton>(*window, "EditorButton")->click();
}

// Both ways of dismissing the splash must hide it and must finish the dialog with Accepted, not
// Rejected.
TEST(SplashTest, AClickOrAKeyClosesItEarly) {
  for (bool byKey : {false, true}) {
    WellcomeForm splash;
    splash.show();
    ASSERT_TRUE(splash.isVisible());
    if (byKey) {
      QTest::keyClick(&splash, Qt::Key_Space);
    } else {
      QTest::mouseClick(&splash, Qt::LeftButton);
    }
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.result(), QDialog::Accepted);
  }
}

} // namespace
} // namespace ladder

namespace ladder {
namespace {

TEST_F(EditorFaultsTest, TheGridFillsTheWindowAndScrollsSideways) {
  window->resize(1600, 1000);
  QApplication::processEvents();
  // At 1600 by 1000 the grid must show more than 12 full lines, with no horizontal scroll bar.
  const int wide = grid->layout().fullyVisibleRows(grid->viewport()->height());
  EXPECT_GT(wide, 12);  // more lines than the fixed 660 pixels held
  EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());

  // At 700 by 700 the columns no longer fit, so a horizontal scroll bar must appear.
  window->resize(700, 700);
  QApplication::processEvents();
  ASSERT_TRUE(grid->horizontalScrollBar()->isVisible());
  // The comment column is reached by scrolling; the line numbers stay.
  click(1, 2);
  // End moves to column 12. The grid must then scroll right until the comment cell's right edge
  // lies within the viewport.
  key(Qt::Key_End);
  EXPECT_EQ(grid->currentCell(), (GridCell{12, 2}));
  EXPECT_GT(grid->horizontalScrollBar()->value(), 0);
  const QRect comment = grid->layout().cellRect(12, 2);
  EXPECT_LE(comment.right(), grid->viewport()->width());
  EXPECT_EQ(grid->layout().cellAt(comment.center()), (GridCell{12, 2}));
  // While scrolled, x = 5 still maps to column 0: the line number column stays at the left edge.
  EXPECT_EQ(grid->layout().cellAt(QPoint(5, comment.center().y())), (GridCell{0, 2}));
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, comment.center());
  EXPECT_TRUE(find<QLineEdit>(*find<QWidget>(*window, "MainArea"), "CommentMaskEdit")->isVisible());
  // Scrolling back moves the grid, which stores the comment and closes the editor.
  grid->horizontalScrollBar()->setValue(0);
  EXPECT_FALSE(find<QLineEdit>(*find<QWidget>(*window, "MainArea"), "CommentMaskEdit")->isVisible());  // stored when the grid moved
}

TEST_F(EditorFaultsTest, ZoomScalesTheWholeDrawing) {
  EXPECT_EQ(grid->zoom(), 1.0);
  // Ctrl+Plus is one zoom step up from 1.0, giving 1.1. The Ctrl wheel notch below (delta 120) is
  // the next step, giving 1.25.
  key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(grid->zoom(), 1.1);
  QWheelEvent wheel(QPointF(50, 50), grid->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &wheel);
  EXPECT_EQ(grid->zoom(), 1.25);
  // At 1.25 the cell is 1.25 times its 1.0 size of 30,0,100,30: 30 becomes 37.5, rounded to 38,
  // and 100 becomes 125.
  EXPECT_EQ(grid->layout().cellRect(1, 0), QRect(38, 0, 125, 38));
  // Clicks still find their cells at any zoom.
  click(5, 3);
  EXPECT_EQ(grid->currentCell(), (GridCell{5, 3}));
  // Two steps down from 1.25 land back on 1.0, through the same values met on the way up.
  key(Qt::Key_Minus, Qt::ControlModifier);
  key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(grid->zoom(), 1.0);
  // Twenty further steps down stop at 0.5, the lower limit. Ctrl+0 then resets the zoom to 1.0.
  for (int i = 0; i < 20; ++i) key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(grid->zoom(), 0.5);
  key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(grid->zoom(), 1.0);
  EXPECT_EQ(grid->layout().cellRect(1, 0), QRect(30, 0, 100, 30));
}

// Each row gives the arguments, then the expected file, unknown option and too-many flag. The
// version and help fields default to false.
TEST(EditorArgumentsTest, OneProjectFileOrAMessage) {
  const struct {
    QStringList arguments;
    QString file, unknown;
    bool tooMany;
    bool version = false, help = false;
  } cases[] = {
      {{}, "", "", false},
      {{"pump.ldr"}, "pump.ldr", "", false},
      {{"a.ldr", "b.ldr"}, "", "", true},
      {{"--verbose", "a.ldr"}, "a.ldr", "--verbose", false},
      {{"--", "-odd.ldr"}, "-odd.ldr", "", false},
      {{"-"}, "-", "", false},
      {{"--version"}, "", "", false, true, false},
      {{"-h", "a.ldr"}, "a.ldr", "", false, false, true},
      {{"--", "--help"}, "--help", "", false},
  };
  // "--" ends option parsing, so a later "-odd.ldr" or "--help" is taken as a file name. A lone
  // "-" is also a file. An unknown option is reported while the file is still accepted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const EditorArguments parsed = parseEditorArguments(c.arguments);
    EXPECT_EQ(parsed.file, c.file);
    EXPECT_EQ(parsed.unknownOption, c.unknown);
    EXPECT_EQ(parsed.tooManyFiles, c.tooMany);
    EXPECT_EQ(parsed.version, c.version);
    EXPECT_EQ(parsed.help, c.help);
  }
}

TEST_F(EditorFaultsTest, AProjectNamedOnTheCommandLineOpens) {
  ProgramModel saved = model();
  SetCoil(saved, 7, ElementKind::Output, 2);
  saved.languageTurkish = 0;
  const std::string path = ::testing::TempDir() + "/command-line.ldr";
  // The project is written to the test's temporary directory with no backup, so that opening it
  // from the command line can be checked.
  ASSERT_TRUE(saveProject(saved, path, SaveBackup::None).ok());
  window->openFromCommandLine({QString::fromStdString(path)});
  // The fixture's model is still untouched, so opening the file asks nothing and no scripted
  // dialog is recorded.
  EXPECT_TRUE(dialogs->shown.empty());  // no question: nothing has been drawn yet
  EXPECT_EQ(model().coil(7)->number, 2);
  EXPECT_EQ(testing_ui::shownTitle(*window), QString::fromUtf8("TEPU® Ladder Editor V1.1 - command-line.ldr"));

  // A file that cannot be loaded gives the editor's message and leaves the work.
  const ProgramModel before = model();
  // The dialogs->shown list keeps growing, so each failure is checked at the next index. A missing
  // file gives one Error message, and the current model is kept.
  window->openFromCommandLine({QString::fromStdString(path + ".missing")});
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].icon, MessageIcon::Error);
  EXPECT_EQ(model(), before);
  // An unknown option produces a message that names the option, and it loads nothing.
  window->openFromCommandLine({"--bogus"});
  ASSERT_EQ(dialogs->shown.size(), 2u);
  EXPECT_TRUE(dialogs->shown[1].text.contains("--bogus"));
  EXPECT_EQ(model(), before);
}

} // namespace
} // namespace ladder
