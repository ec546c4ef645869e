/*
 * Drives the timer, counter, discrete-input and auxiliary-coil note windows, each built by
 * FormTest over a QtDocument and scripted dialogs. The tests open cell editors by double clicks
 * and keys, then read the stored values back through the model and the grid cells. Projects are
 * swapped in through change(), which the form follows. ParameterMenuTest opens the windows modally
 * from the main window's menu and from double clicks on the diagram; a queued call reads the
 * window and closes it with Done. The table models are checked with QAbstractItemModelTester, and
 * the timing pictures are painted at pixel ratios 1 and 2.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QPainter>
#include <functional>

#include "core/model/model_operations.hpp"
#include "diagram_builder.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/params/counter_form.hpp"
#include "ui/params/note_forms.hpp"
#include "ui/params/parameter_table_model.hpp"
#include "ui/params/parameter_windows.hpp"
#include "ui/params/timer_form.hpp"
#include "ui/params/timing_picture.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using testing_ui::ScriptedDialogs;

// A window of the five over a fresh model, shown (not modal) so that the
// test can drive it with clicks and keys.
template <typename Form>
class FormTest : public ::testing::Test {
 protected:
  // The project is initialised before the form is built, so the form starts on a full model; each
  // test gets a single form.
  FormTest() {
    change([](ProgramModel& m) { Initialize_All(m); });
    form = std::make_unique<Form>(document, dialogs);
  }
  void show(bool english = true) {
    // The language is set before each show, and a window shown again picks it up.
    document.setLanguageTurkish(english ? 0 : 1);
    form->show();
  }
  // The project as if opened with these changes.
  template <typename Change>
  void change(Change apply) {
    ProgramModel m = model;
    apply(m);
    document.replace(std::move(m), ProjectOrigin::OpenedFile);
  }
  // Rows are counted from 1 here, matching timer(3) and the other record numbers: index(1, c) is
  // model row 0.
  QModelIndex index(int row, int column) const { return form->grid()->model()->index(row - 1, column); }
  void doubleClick(int row, int column) {
    QAbstractItemView* grid = form->grid();
    // Scrolling first gives rows below the visible part a real rectangle to click.
    grid->scrollTo(index(row, column));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index(row, column)).center());
  }
  // The editor of a column is either a line edit or a list; the cast of the wrong kind is null.
  QLineEdit* lineEditor(int column) const { return qobject_cast<QLineEdit*>(form->editor(column)); }
  QListWidget* listEditor(int column) const { return qobject_cast<QListWidget*>(form->editor(column)); }
  // Cell corners are mapped into form coordinates, where the editors are placed.
  QPoint cellCorner(int row, int column) const {
    return form->grid()->viewport()->mapTo(form.get(), form->grid()->visualRect(index(row, column)).topLeft());
  }
  QString cell(int row, int column) const { return index(row, column).data().toString(); }
  void key(Qt::Key k) { QTest::keyClick(form->grid(), k); }

  QtDocument document;
  const ProgramModel& model = document.model();
  ScriptedDialogs dialogs;
  std::unique_ptr<Form> form;
};

using TimerFormTest = FormTest<TimerForm>;
using CounterFormTest = FormTest<CounterForm>;
using InputFormTest = FormTest<DiscreteInputForm>;
using AuxiliaryFormTest = FormTest<AuxiliaryForm>;

TEST_F(TimerFormTest, LeavingTimeEditorsUnchangedKeepsTheTimes) {
  const struct {
    int32_t unit, value;
    const char* shown;
  } cases[] = {{0, 150, "_1.50"}, {2, 150, "_2:30"}, {1, 10, "__1.0"}, {3, 5999, "99:59"}};
  show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    this->change([&](ProgramModel& m) { m.timer(3)->unit = c.unit; });
    this->change([&](ProgramModel& m) { m.timer(3)->presetA = c.value; });
    doubleClick(3, kTimerPresetAColumn);
    QLineEdit* edit = lineEditor(kTimerPresetAColumn);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->displayText(), c.shown);
    EXPECT_EQ(edit->pos(), cellCorner(3, kTimerPresetAColumn));
    EXPECT_EQ(edit->width(), 46);
    // Return on an untouched editor stores the same value and shows no dialog.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(model.timer(3)->presetA, c.value);
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TimerFormTest, TypedMinutesAndSecondsReadByPlace) {
  show();
  this->change([&](ProgramModel& m) { m.timer(1)->unit = 2; });
  this->change([&](ProgramModel& m) { m.timer(1)->presetA = 150; });
  // 1, blank, 5, blank: 10 minutes 50 seconds.
  doubleClick(1, kTimerPresetAColumn);
  QTest::keyClicks(lineEditor(kTimerPresetAColumn), "1 5 ");
  QTest::keyClick(lineEditor(kTimerPresetAColumn), Qt::Key_Return);
  // Typed digits fill the places in order: "1 5 " gives minutes "1 " read as 10 and seconds "5 "
  // read as 50, so 10 * 60 + 50 = 650.
  EXPECT_EQ(model.timer(1)->presetA, 650);
  EXPECT_EQ(cell(1, kTimerPresetAColumn), "10:50");
  // 12:75 is refused with an error box; the time stays.
  doubleClick(1, kTimerPresetAColumn);
  // 12:75 has 75 in the seconds place and is refused.
  QTest::keyClicks(lineEditor(kTimerPresetAColumn), "1275");
  QTest::keyClick(lineEditor(kTimerPresetAColumn), Qt::Key_Escape);  // Escape commits too
  EXPECT_EQ(model.timer(1)->presetA, 650);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Wrong time value...");
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::Ok);
  EXPECT_TRUE(form->isVisible());
  // Emptied and left: 0.
  doubleClick(1, kTimerPresetAColumn);
  lineEditor(kTimerPresetAColumn)->clear();
  // A synthetic FocusOut sent to the edit stands for leaving it; an emptied edit stores 0.
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(lineEditor(kTimerPresetAColumn), &leave);
  EXPECT_FALSE(lineEditor(kTimerPresetAColumn)->isVisible());
  EXPECT_EQ(model.timer(1)->presetA, 0);
}

TEST_F(TimerFormTest, KeyboardOnlyEditingKeepsTheWindowOpen) {
  show();
  // setCurrentCell uses the same 1-based rows: row 2 is timer(2).
  form->setCurrentCell(2, kTimerPresetAColumn);
  key(Qt::Key_Return);
  QLineEdit* edit = lineEditor(kTimerPresetAColumn);
  ASSERT_TRUE(edit->isVisible());
  // Return commits and closes only the editor; the window and timer 2's preset of 10 stay.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(model.timer(2)->presetA, 10);
  // Arrows move, F2 opens, Space toggles LC.
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  EXPECT_EQ(form->currentColumn(), kTimerShowColumn);
  key(Qt::Key_Space);
  EXPECT_EQ(model.timer(2)->showLadderComment, 1);
  key(Qt::Key_Left);
  // F2 opens the editor of the current column, here the ladder comment limited to 20 characters.
  key(Qt::Key_F2);
  QLineEdit* ladder = lineEditor(kTimerLadderCommentColumn);
  ASSERT_TRUE(ladder->isVisible());
  EXPECT_EQ(ladder->maxLength(), 20);
  QTest::keyClicks(ladder, "Fan");
  QTest::keyClick(ladder, Qt::Key_Return);
  EXPECT_EQ(model.timer(2)->ladderComment.utf8(), "Fan");
  EXPECT_FALSE(form->doneButton()->isDefault());
  EXPECT_FALSE(form->doneButton()->autoDefault());
}

TEST_F(TimerFormTest, ModeListAndSelectionFollowEveryChange) {
  show();
  form->setCurrentCell(4, 0);
  doubleClick(4, kTimerModeColumn);
  QListWidget* list = listEditor(kTimerModeColumn);
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(list->count(), 12);
  EXPECT_EQ(list->currentRow(), 0);
  // The mode list opens with the same 10/5 offset from the cell corner as other lists.
  EXPECT_EQ(list->pos(), cellCorner(4, kTimerModeColumn) + QPoint(10, 5));
  // A preset changed while the list is open must survive the mode change.
  this->change([&](ProgramModel& m) { m.timer(4)->presetA = 33; });
  // A single click on a mode commits it: row 8 is mode I.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(8)).center());
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(model.timer(4)->function, 8);
  EXPECT_EQ(model.timer(4)->presetA, 33);  // a mode change keeps the times
  EXPECT_EQ(form->modeNameLabel()->text(), "I:Flashing with START");
  EXPECT_TRUE(form->modeNameLabel()->font().bold());
  // The picture's size depends on the mode: 385 wide for mode I, 354 for mode A.
  EXPECT_EQ(form->picture()->size(), QSize(385, 224));
  EXPECT_EQ(form->picture()->pos(), form->modeNameLabel()->pos() + QPoint(0, 25));
  // The description sits 5 pixels right of the picture and 30 below the label, 240 by 224.
  EXPECT_EQ(form->description()->geometry(),
            QRect(form->modeNameLabel()->pos() + QPoint(385 + 5, 30), QSize(240, 224)));
  EXPECT_TRUE(form->description()->toPlainText().startsWith("Mode I:"));
  // tB opens in mode I, and not in mode A.
  doubleClick(4, kTimerPresetBColumn);
  EXPECT_TRUE(lineEditor(kTimerPresetBColumn)->isVisible());
  QTest::keyClick(lineEditor(kTimerPresetBColumn), Qt::Key_Return);
  doubleClick(5, kTimerPresetBColumn);
  EXPECT_FALSE(lineEditor(kTimerPresetBColumn)->isVisible());
  // Moving to another row shows that row's mode.
  EXPECT_EQ(form->modeNameLabel()->text(), "A:ON delay");
  EXPECT_EQ(form->picture()->size(), QSize(354, 224));
}

TEST_F(TimerFormTest, UnitChangeZeroesTimesOnlyWhenTheUnitChanges) {
  show(false);
  this->change([&](ProgramModel& m) { m.timer(6)->presetA = 40; });
  this->change([&](ProgramModel& m) { m.timer(6)->presetB = 20; });
  // Each choice opens the unit list, checks its Turkish third entry, selects the row and commits
  // with Return.
  auto choose = [&](int unit) {
    doubleClick(6, kTimerUnitColumn);
    QListWidget* list = listEditor(kTimerUnitColumn);
    EXPECT_EQ(list->item(2)->text(), QString::fromUtf8("Dak:San"));
    list->setCurrentRow(unit);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
  };
  // Choosing row 1 keeps preset A at 40, unlike row 3, which zeroes both presets.
  choose(1);
  EXPECT_EQ(model.timer(6)->presetA, 40);
  choose(3);
  EXPECT_EQ(model.timer(6)->unit, 3);
  EXPECT_EQ(model.timer(6)->presetA, 0);
  EXPECT_EQ(model.timer(6)->presetB, 0);
  EXPECT_EQ(cell(6, kTimerUnitColumn), "Sa:Dak");
}

TEST_F(CounterFormTest, PresetTypeAndLadderComment) {
  show();
  this->change([&](ProgramModel& m) { m.counter(2)->preset = 7; });
  doubleClick(2, kCounterPresetColumn);
  // The counter field has five places; 7 shows as "____7".
  EXPECT_EQ(lineEditor(kCounterPresetColumn)->displayText(), "____7");
  QTest::keyClick(lineEditor(kCounterPresetColumn), Qt::Key_Return);
  EXPECT_EQ(model.counter(2)->preset, 7);

  const struct {
    const char* typed;
    int32_t stored;
    bool refused;
  } cases[] = {{"32767", 32767, false}, {"32768", 32767, true}, {"99999", 32767, true}, {"12", 12000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs.shown.clear();
    doubleClick(2, kCounterPresetColumn);
    QTest::keyClicks(lineEditor(kCounterPresetColumn), c.typed);
    QTest::keyClick(lineEditor(kCounterPresetColumn), Qt::Key_Return);
    EXPECT_EQ(model.counter(2)->preset, c.stored);
    ASSERT_EQ(dialogs.shown.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(dialogs.shown[0].text, "Valid range: 0..32767");
    }
  }

  // A double click on the direction cell toggles it without an editor.
  doubleClick(2, kCounterDirectionColumn);
  EXPECT_EQ(cell(2, kCounterDirectionColumn), "Down");
  doubleClick(2, kCounterDirectionColumn);
  EXPECT_EQ(cell(2, kCounterDirectionColumn), "Up");

  doubleClick(2, kCounterLadderCommentColumn);
  // Entering a ladder comment switches its Show cell to "Yes"; the following double click toggles
  // it back to "No" and keeps the text.
  QTest::keyClicks(lineEditor(kCounterLadderCommentColumn), "Kutu");
  QTest::keyClick(lineEditor(kCounterLadderCommentColumn), Qt::Key_Return);
  EXPECT_EQ(cell(2, kCounterShowColumn), "Yes");
  doubleClick(2, kCounterShowColumn);
  EXPECT_EQ(cell(2, kCounterShowColumn), "No");
  EXPECT_EQ(model.counter(2)->ladderComment.utf8(), "Kutu");
}

TEST_F(CounterFormTest, PictureOfTheLanguageCentredBelowTheGrid) {
  for (bool english : {true, false}) {
    show(english);
    // Only the picture of the current language is visible.
    EXPECT_EQ(form->englishPicture()->isVisible(), english);
    EXPECT_EQ(form->turkishPicture()->isVisible(), !english);
    const QRect picture = (english ? form->englishPicture() : form->turkishPicture())->geometry();
    const QRect grid = form->grid()->geometry();
    EXPECT_EQ(picture.size(), QSize(588, 262));
    // bottom() + 1 is the first row under the grid, so the picture starts 10 pixels below it.
    EXPECT_EQ(picture.top(), grid.bottom() + 1 + 10);
    EXPECT_LE(std::abs(picture.center().x() - grid.center().x()), 1);
    EXPECT_LE(picture.right(), form->width());
    // Hiding lets the next show() apply the other language.
    form->hide();
  }
}

TEST_F(InputFormTest, LayoutTogglesAndEmptyLadderComment) {
  show();
  EXPECT_EQ(form->size(), QSize(688, 453));
  EXPECT_EQ(form->doneButton()->geometry(), QRect(595, 404, 69, 33));
  EXPECT_EQ(form->grid()->geometry().top(), 50);
  EXPECT_EQ(form->windowTitle(), "Discrete Input Notes");
  EXPECT_EQ(cell(12, 0), "IC");
  const QRect title = form->titleLabel()->geometry();
  // The title label ends 10 pixels above the grid.
  EXPECT_EQ(title.bottom() + 1 + 10, form->grid()->geometry().top());

  // Two double clicks toggle Show twice, leaving it at 0.
  doubleClick(3, kNoteShowColumn);
  doubleClick(3, kNoteShowColumn);
  EXPECT_EQ(model.inputNotes[2].showLadderComment, 0);

  // Opening the ladder comment field and leaving it empty switches printing on.
  doubleClick(5, kNoteLadderCommentColumn);
  QLineEdit* ladder = lineEditor(kNoteLadderCommentColumn);
  ASSERT_TRUE(ladder->isVisible());
  EXPECT_EQ(ladder->pos(), cellCorner(5, kNoteLadderCommentColumn));
  // Escape commits the empty ladder comment, which turns Show on.
  QTest::keyClick(ladder, Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(model.inputNotes[4].showLadderComment, 1);
  EXPECT_EQ(cell(5, kNoteShowColumn), "Yes");

  // Texts are cut to 45 after characters outside the code page became "?".
  doubleClick(5, kNoteCommentColumn);
  QLineEdit* comment = lineEditor(kNoteCommentColumn);
  EXPECT_EQ(comment->maxLength(), 45);
  // "✓" is outside the code page and is stored as "?"; the length cut comes after that
  // replacement.
  comment->setText(QString::fromUtf8("Şalter ✓ kapalı"));
  QTest::keyClick(comment, Qt::Key_Return);
  EXPECT_EQ(model.inputNotes[4].comment.utf8(), "Şalter ? kapalı");
}

TEST_F(InputFormTest, ReopeningShowsTheNewLanguage) {
  show(false);
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Sayısal Giriş Notları"));
  EXPECT_EQ(form->doneButton()->text(), "Tamam");
  EXPECT_EQ(cell(1, kNoteShowColumn), "Yok");
  form->hide();
  // The language changes while the window is hidden; showing it again relabels the title, button,
  // header and cells.
  this->change([&](ProgramModel& m) { m.languageTurkish = 0; });
  form->show();
  EXPECT_EQ(form->windowTitle(), "Discrete Input Notes");
  EXPECT_EQ(form->titleLabel()->text(), "Discrete Input Notes");
  EXPECT_EQ(form->doneButton()->text(), "Done");
  EXPECT_EQ(form->grid()->model()->headerData(1, Qt::Horizontal).toString(), "Ladder Comment (LC)");
  EXPECT_EQ(cell(1, kNoteShowColumn), "No");
}

TEST_F(AuxiliaryFormTest, OpensModallyAtARowScrollsAndLabelsItsRowsWithM) {
  this->change([&](ProgramModel& m) { m.languageTurkish = 0; });
  int rowShown = 0;
  bool modal = false;
  // Runs inside open()'s modal loop: it records whether the form is the modal widget and its
  // current row, then closes it.
  QTimer::singleShot(0, [&] {
    modal = QApplication::activeModalWidget() == form.get();
    rowShown = form->currentRow();
    form->doneButton()->click();
  });
  // open(32) shows the form modally with row 32 current and returns once Done is pressed.
  form->open(32);
  EXPECT_TRUE(modal);
  EXPECT_EQ(rowShown, 32);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->size(), QSize(688, 507));
  EXPECT_EQ(form->doneButton()->pos(), QPoint(599, 458));
  // The grid's size is one pixel larger in each direction than 459 by 352.
  EXPECT_EQ(form->grid()->size(), QSize(459 + 1, 352 + 1));
  EXPECT_EQ(form->grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(cell(1, 0), "M1");
  EXPECT_EQ(cell(32, 0), "MW");
  EXPECT_EQ(form->windowTitle(), "Auxiliary Coil Notes");
}

// The Parameters menu and double clicks on the diagram open the windows;
// the grid is repainted when they close.
class ParameterMenuTest : public ::testing::Test {
 protected:
  ParameterMenuTest() : window(std::make_unique<ScriptedDialogs>()) {}
  // Runs trigger, which opens a window modally, and returns that window's
  // object name and current row; the window is closed with Done.
  std::pair<QString, int> shownBy(const std::function<void()>& trigger) {
    // Stays { "", 0 } when no parameter window becomes modal, which is what the cases where
    // nothing opens expect.
    std::pair<QString, int> shown;
    // Queued before trigger() so it runs inside the modal loop the trigger starts.
    QTimer::singleShot(0, [&] {
      if (auto* form = qobject_cast<ParameterForm*>(QApplication::activeModalWidget())) {
        shown = {form->objectName(), form->currentRow()};
        form->doneButton()->click();
      }
    });
    trigger();
    return shown;
  }
  MainForm window;
};

TEST_F(ParameterMenuTest, MenuItemsOpenTheirWindows) {
  const struct {
    const char* item;
    const char* form;
  } cases[] = {{"DiscreteInputsMenuItem", "DiscreteInputForm"}, {"DiscreteOutputsMenuItem", "DiscreteOutputForm"},
               {"AuxillariesMenuItem", "AuxiliaryForm"},        {"TimersMenuItem", "TimerForm"},
               {"CountersMenuItem", "CounterForm"}};
  // Each window closed through Done emits closed once: five in all.
  QSignalSpy closed(find<ParameterWindows>(window), &ParameterWindows::closed);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    EXPECT_TRUE(menuItem(window, c.item)->isEnabled());
    EXPECT_EQ(shownBy([&] { menuItem(window, c.item)->trigger(); }), std::make_pair(QString(c.form), 1));
  }
  EXPECT_EQ(closed.count(), 5);
  EXPECT_TRUE(menuItem(window, "LCDMenuDesignerMenuItem")->isEnabled());  // its own window
}

TEST_F(ParameterMenuTest, DoubleClickOnAnElementOpensItsWindowAtItsRow) {
  // Contacts 1, 2 and 3 of rung 1 sit at grid columns 1, 3 and 5; the coils sit at column 11, in
  // rungs 1 and 2.
  testing_ui::openAs(window, [&](ProgramModel& m) {
    SetContact(m, 1, 1, ElementKind::Timer, 5);
    SetContact(m, 2, 1, ElementKind::AuxCoil, 32);
    SetContact(m, 3, 1, ElementKind::Wire, 0);
    SetCoil(m, 1, ElementKind::Counter, 16);
    SetCoil(m, 2, ElementKind::Output, 3);
  });
  LadderDrawGrid* grid = diagramGrid(window);
  auto doubleClick = [&](int column, int row, Qt::KeyboardModifiers modifiers = {}) {
    return shownBy([&] {
      QTest::mouseDClick(grid->viewport(), Qt::LeftButton, modifiers,
                         grid->layout().cellRect(column, row).center());
    });
  };
  // Each element's window opens at that element's own number: timer 5 at row 5.
  EXPECT_EQ(doubleClick(1, 1), std::make_pair(QString("TimerForm"), 5));
  EXPECT_EQ(doubleClick(3, 1), std::make_pair(QString("AuxiliaryForm"), 32));
  EXPECT_EQ(doubleClick(11, 1), std::make_pair(QString("CounterForm"), 16));
  EXPECT_EQ(doubleClick(11, 2), std::make_pair(QString("DiscreteOutputForm"), 3));
  EXPECT_EQ(doubleClick(5, 1), std::make_pair(QString(), 0));                       // a wire
  EXPECT_EQ(doubleClick(2, 1), std::make_pair(QString(), 0));                       // a link cell
  EXPECT_EQ(doubleClick(1, 1, Qt::ShiftModifier), std::make_pair(QString(), 0));    // Shift draws links
  // Nothing opens in simulation.
  testing_ui::openAs(window, [](ProgramModel& m) {
    Initialize_All(m);
    testing_diagram::rung(m, 1, {testing_diagram::T(5)}, testing_diagram::coilC(16));
  });
  // The simulation needs a rung to run; during it a double click opens nothing, and EditorButton
  // returns the window to editing.
  ASSERT_TRUE(testing_ui::simulate(window));
  EXPECT_EQ(doubleClick(1, 1), std::make_pair(QString(), 0));
  find<QPushButton>(window, "EditorButton")->click();
}

TEST(ParameterTableModelTest, EveryTableIsAWellFormedQtModel) {
  ProgramModel model;
  Initialize_All(model);
  for (int t = 0; t < kParameterTableCount; ++t) {
    SCOPED_TRACE(t);
    ParameterTableModel table(model, static_cast<ParameterTable>(t));
    // Fatal mode stops the test at the model's first structural fault.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(table.rowCount(), tableShape(static_cast<ParameterTable>(t)).bodyRows);
    // Column 1 is not editable through the Qt model; the forms edit it with their own editors.
    EXPECT_FALSE(table.flags(table.index(0, 1)).testFlag(Qt::ItemIsEditable));
  }
}

// Painted with the device's pixel ratio: at ratio 2 the output lane covers
// about four times the pixels, spread over the whole image.
TEST(TimingPictureWidgetTest, PaintsEveryPictureAtTheScreensPixelRatio) {
  std::vector<TimingPicture> pictures;
  // All 12 timer modes and the counter picture are painted.
  for (int mode = 0; mode < 12; ++mode) pictures.push_back(timerTimingPicture(mode));
  pictures.push_back(counterTimingPicture());
  for (const TimingPicture& picture : pictures) {
    SCOPED_TRACE(picture.size.width);
    int redPixels[2] = {0, 0};
    int lowestRedRow[2] = {0, 0};
    for (int r = 1; r <= 2; ++r) {
      // The image is sized in device pixels and told its ratio, so the painter works in logical
      // coordinates.
      QImage image(QSize(picture.size.width, picture.size.height) * r, QImage::Format_ARGB32);
      image.setDevicePixelRatio(r);
      image.fill(Qt::black);
      QPainter painter(&image);
      paintTimingPicture(painter, QRect(0, 0, picture.size.width, picture.size.height), picture, Language::English);
      painter.end();
      // The pixel at mid-width, 3 logical pixels from the top, must be white at both ratios.
      EXPECT_EQ(image.pixelColor(image.width() / 2, 3 * r), QColor(Qt::white));
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const QColor c = image.pixelColor(x, y);
          if (c.red() > 150 && c.green() < 90 && c.blue() < 90) {
            ++redPixels[r - 1];
            // Rows are scanned from the top, so the last red pixel found gives the lowest red row.
            lowestRedRow[r - 1] = y;
          }
        }
      }
    }
    EXPECT_GT(redPixels[0], 100);
    // At ratio 2 the red area must grow by more than three times, and its lowest row must be about
    // twice as far down, within 3 pixels.
    EXPECT_GT(redPixels[1], 3 * redPixels[0]);
    EXPECT_NEAR(lowestRedRow[1], 2 * lowestRedRow[0], 3);
  }
}

} // namespace
} // namespace ladder
