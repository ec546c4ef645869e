// The LCD settings window driven as a user drives it: double clicks and
// Enter open the cell editors, lists commit on Enter or a double click and
// only hide when left, typing in a language edit shows in the preview at
// once, the passwords are normalised and checked when their edits are left,
// and the buttons rearrange and delete. Every check reads the program model
// and the preview cells afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/model/model_operations.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "ui/lcdmenu/lcd_preview.hpp"
#include "ui/lcdmenu/menu_set_form.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using testing_ui::ScriptedDialogs;

// Expected captions and texts contain Turkish letters, so they are decoded as UTF-8 here; a plain
// const char* would be read as Latin-1 by QString and would not compare equal.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Types a text key by key, letters outside ASCII as the key events a
// Turkish keyboard sends.
void typeText(QWidget* widget, const QString& text) {
  // ASCII characters go through QTest::keyClick, which sends a press and a release to the widget
  // just as a key does.
  for (QChar ch : text) {
    if (ch.unicode() < 128) {
      QTest::keyClick(widget, ch.toLatin1());
      continue;
    }
    // Other characters have no Qt key code of their own here, so a press and a release with
    // Key_unknown carry the character in the event text, which is what a line edit inserts.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    // The events are sent straight to the widget, so they do not depend on which widget has focus.
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// Each test starts from an Initialize_All project. It applies its changes through change() before
// calling open(), so the window is built on that project. Checks then read the model through the
// model reference and the grid through the form.
class MenuSETFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    change([](ProgramModel& m) { Initialize_All(m); });
  }
  // The project as if opened with these changes.
  template <typename Change>
  void change(Change apply) {
    // The model reference is read-only, so each change edits a copy and hands the whole project
    // back to the document as an opened file.
    ProgramModel m = model;
    apply(m);
    document.replace(std::move(m), ProjectOrigin::OpenedFile);
  }

  // Opens the window on the model as it stands, in the given language.
  void open(Language language = Language::English) {
    // The document takes 1 for Turkish and 0 for English.
    document.setLanguageTurkish(language == Language::Turkish ? 1 : 0);
    // Assigning a new form destroys the previous one, so a test that opens once per case always
    // gets a fresh window in that case's language.
    form = std::make_unique<MenuSETForm>(document, dialogs);
    form->show();
    QApplication::setActiveWindow(form.get());
    // ASSERT in a void helper only leaves open(), not the test; the failure is still recorded and
    // the test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The grid pointer is taken again on every open because the old one died with the old form.
    grid = form->menuGrid();
  }

  template <typename T = QWidget>
  T* child(const char* name) const {
    // A missing child is reported with its object name.
    T* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QPoint centre(int row, MenuColumn column) const {
    // Cell centres are in viewport coordinates, which is where QTest mouse events on the grid's
    // viewport are delivered.
    return grid->visualRect(grid->model()->index(row, static_cast<int>(column))).center();
  }
  void click(int row, MenuColumn column) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(row, column)); }
  void doubleClick(int row, MenuColumn column) {
    // The single click first makes the cell current, as a user's first click would, before the
    // double click reaches it.
    click(row, column);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(row, column));
  }
  QString cell(int row, MenuColumn column) const {
    // The cell's display text, as the table shows it.
    return grid->model()->index(row, static_cast<int>(column)).data().toString();
  }
  // A preview row is always 16 characters, padded with blanks, as the expectations below show.
  QString previewRow(int row) const { return form->preview()->row(row); }
  // The record's text A in the model, as UTF-8.
  std::string textA(int record) { return menuRecord(model, record)->textA.utf8(); }

  QtDocument document;
  const ProgramModel& model = document.model();
  // Message boxes the form asks for are recorded in dialogs.shown, which the tests count and read.
  ScriptedDialogs dialogs;
  std::unique_ptr<MenuSETForm> form;
  QTableView* grid = nullptr;
};

TEST_F(MenuSETFormTest, OpensWithCaptionsAndLayoutInEitherLanguage) {
  // Each language's expected title, six column headers, three button captions and prompt label.
  const struct {
    Language language;
    const char* title;
    const char* headers[6];
    const char* buttons[3];
    const char* promptLabelB;
  } cases[] = {
      {Language::English, "LCD Settings", {"No", "Level", "Parameter", "Language A", "Language B", "Comment"},
       {"Arrange in Order", "Delete Line", "Done"}, "Language B:"},
      {Language::Turkish, "LCD Ayarları", {"No", "Seviye", "Parametre", "Dil A", "Dil B", "Açıklama"},
       {"Satırları Sırala", "Satırı Sil", "Tamam"}, "Dil B:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    open(c.language);
    EXPECT_EQ(form->windowTitle(), u(c.title));
    EXPECT_EQ(form->width(), 750);
    for (int column = 0; column < kMenuColumnCount; ++column) {
      EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(), u(c.headers[column]));
      EXPECT_EQ(grid->columnWidth(column), kMenuColumnWidths[static_cast<std::size_t>(column)]);
    }
    EXPECT_EQ(grid->model()->rowCount(), 32);
    EXPECT_EQ(grid->rowHeight(31), 18);
    EXPECT_EQ(grid->horizontalHeader()->height(), 18);
    EXPECT_EQ(grid->y(), 110);
    // The grid is centred in the 750-pixel window: a 700-pixel grid would sit at x = 25.
    EXPECT_EQ(grid->x(), (750 - grid->width()) / 2);
    const char* buttonNames[] = {"ArrangeButton", "DeleteLineButton", "DoneButton"};
    for (int b = 0; b < 3; ++b) {
      auto* button = child<QPushButton>(buttonNames[b]);
      EXPECT_EQ(button->text(), u(c.buttons[b]));
      // No button may be default, so Enter in the grid or in an edit never presses Done.
      EXPECT_FALSE(button->isDefault() || button->autoDefault()) << buttonNames[b];
    }
    EXPECT_EQ(child<QLabel>("PasswordMessageBLabel")->text(), u(c.promptLabelB));
    // The state after Initialize_All: level-2 password 4826, menu code off, level-1 edit disabled.
    EXPECT_EQ(child<QLineEdit>("Level2PasswordEdit")->text(), "4826");
    EXPECT_FALSE(child<QLineEdit>("Level1PasswordEdit")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("MenuCodeCheckBox")->isChecked());
    // The info screens' table is filled but out of sight.
    EXPECT_TRUE(form->runtimeGrid()->isHidden());
    EXPECT_EQ(form->runtimeGrid()->model()->index(0, 2).data().toString(), "---");
    EXPECT_EQ(cell(0, MenuColumn::Parameter), "---");
    EXPECT_EQ(cell(31, MenuColumn::No), "32");
    EXPECT_TRUE(grid->hasFocus());
    // Only the form's direct children that are edits, lists, tables or previews must carry an
    // accessible name.
    for (QWidget* w : form->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QListWidget*>(w) ||
                           qobject_cast<QTableView*>(w) || qobject_cast<LcdPreview*>(w);
      if (control && w->parent() == form.get()) {
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
      }
    }
  }
}

TEST_F(MenuSETFormTest, ListsCommitOnEnterOrDoubleClick) {
  open();
  // Enter on the parameter cell opens the list over it, at the first entry.
  click(0, MenuColumn::Parameter);
  // Enter on the current cell opens that column's list instead of moving down.
  QTest::keyClick(grid, Qt::Key_Return);
  auto* items = child<QListWidget>("MenuItemsListBox");
  ASSERT_TRUE(items->isVisible());
  EXPECT_TRUE(items->hasFocus());
  EXPECT_EQ(items->currentRow(), 0);
  const QRect cellRect = grid->visualRect(grid->model()->index(0, 2));
  const QPoint cellTopLeft = grid->viewport()->mapTo(form.get(), cellRect.topLeft());
  // Lists open 10 pixels right of and 5 pixels below the cell's top-left corner, mapped from
  // viewport to form coordinates.
  EXPECT_EQ(items->pos(), cellTopLeft + QPoint(10, 5));
  // Two Downs from row 0 reach row 2. Enter stores that row number as the record's item: item 2,
  // shown as "T2.A".
  QTest::keyClick(items, Qt::Key_Down);
  QTest::keyClick(items, Qt::Key_Down);
  QTest::keyClick(items, Qt::Key_Return);
  EXPECT_FALSE(items->isVisible());
  EXPECT_EQ(menuRecord(model, 1)->item, 2);
  EXPECT_EQ(cell(0, MenuColumn::Parameter), "T2.A");
  // The level column shows the stored level plus one: stored 0 shows "1", and below stored 1 shows
  // "2".
  EXPECT_EQ(cell(0, MenuColumn::Level), "1");
  EXPECT_EQ(previewRow(1), "L1 T2.A:*****   ");
  EXPECT_EQ(form->languageLabel()->text(), "No 1: Language A");
  EXPECT_TRUE(grid->hasFocus());

  // A double click on the level cell, then on "2" in its list.
  doubleClick(0, MenuColumn::Level);
  auto* levels = child<QListWidget>("LevelListBox");
  ASSERT_TRUE(levels->isVisible());
  QListWidgetItem* two = levels->item(1);
  const QPoint at = levels->visualItemRect(two).center();
  // The click selects "2" and the double click commits it, hiding the list.
  QTest::mouseClick(levels->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(levels->viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(levels->isVisible());
  EXPECT_EQ(menuRecord(model, 1)->level, 1);
  EXPECT_EQ(cell(0, MenuColumn::Level), "2");
  EXPECT_EQ(previewRow(1), "L2 T2.A:*****   ");

  // Near the bottom of the window the number list moves up and right.
  grid->scrollToBottom();
  doubleClick(31, MenuColumn::No);
  auto* numbers = child<QListWidget>("ItemNoListBox");
  ASSERT_TRUE(numbers->isVisible());
  // The number list starts on the record's own number: record 32 is list row 31.
  EXPECT_EQ(numbers->currentRow(), 31);
  const QPoint last = grid->viewport()->mapTo(form.get(), grid->visualRect(grid->model()->index(31, 0)).topLeft());
  // The expected corner comes from the same placement function the form uses, given the cell's
  // corner, the list height and the window height. The next line checks that the list ends at
  // least 30 pixels above the window's bottom.
  const ListPlacement expected = popupListPlacement(last.x(), last.y(), numbers->height(), form->height(), true);
  EXPECT_EQ(numbers->pos(), QPoint(expected.left, expected.top));
  EXPECT_LE(numbers->geometry().bottom(), form->height() - 30);
}

TEST_F(MenuSETFormTest, LeavingAListOnlyHidesIt) {
  // Record 3 is grid row 2; its item 5 makes the list open at row 5.
  change([&](ProgramModel& m) { menuRecord(m, 3)->item = 5; });
  open();
  auto* items = child<QListWidget>("MenuItemsListBox");
  doubleClick(2, MenuColumn::Parameter);
  ASSERT_TRUE(items->isVisible());
  EXPECT_EQ(items->currentRow(), 5);
  QTest::keyClick(items, Qt::Key_Down);
  // Escape hides the list, keeps the window open and does not store the row the Down reached.
  QTest::keyClick(items, Qt::Key_Escape);
  EXPECT_FALSE(items->isVisible());
  EXPECT_TRUE(form->isVisible());

  doubleClick(2, MenuColumn::Parameter);
  QTest::keyClick(items, Qt::Key_Down);
  // Moving focus away hides the list without committing, so item 5 and "T3.B" stay.
  child<QLineEdit>("PasswordMessageAEdit")->setFocus();  // the user clicks elsewhere
  EXPECT_FALSE(items->isVisible());
  EXPECT_EQ(menuRecord(model, 3)->item, 5);
  EXPECT_EQ(cell(2, MenuColumn::Parameter), "T3.B");
}

TEST_F(MenuSETFormTest, NumberListMovesTheRecordWithAllItsFields) {
  // Record r gets item r - 1 and comment "c" + r, so each record can be traced after the move.
  for (int r = 1; r <= kMenuEntryCount; ++r) {
    change([&](ProgramModel& m) { menuRecord(m, r)->item = r - 1; });
    change([&](ProgramModel& m) { menuRecord(m, r)->comment.assign("c" + std::to_string(r)); });
  }
  change([&](ProgramModel& m) { menuRecord(m, 5)->level = 1; });
  open();
  doubleClick(4, MenuColumn::No);
  auto* numbers = child<QListWidget>("ItemNoListBox");
  ASSERT_TRUE(numbers->isVisible());
  // The list opens on row 4 (number 5); three Ups reach row 1, number 2.
  for (int i = 0; i < 3; ++i) QTest::keyClick(numbers, Qt::Key_Up);
  // The keypad Enter commits like Return. Record 5 moves to place 2, and records 2 to 4 shift down
  // one place.
  QTest::keyClick(numbers, Qt::Key_Enter);
  // Places 1 to 6 after the move: record 6 is untouched.
  const char* expected[] = {"c1", "c5", "c2", "c3", "c4", "c6"};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(menuRecord(model, r)->comment.bytes(), expected[r - 1]) << r;
  // The moved record keeps its item 4 and level 1, so row 1 now shows "T3.A" and the preview shows
  // "L2".
  EXPECT_EQ(menuRecord(model, 2)->item, 4);
  EXPECT_EQ(menuRecord(model, 2)->level, 1);
  EXPECT_EQ(cell(1, MenuColumn::Parameter), "T3.A");
  EXPECT_EQ(grid->currentIndex().row(), 1);  // the current cell follows the record
  EXPECT_EQ(previewRow(1), "L2 T3.A:*****   ");
}

TEST_F(MenuSETFormTest, TypingInALanguageEditShowsInThePreviewAtOnce) {
  change([&](ProgramModel& m) { menuRecord(m, 1)->item = 0; });
  change([&](ProgramModel& m) { menuRecord(m, 1)->textB.assign("Delay"); });
  open(Language::Turkish);
  doubleClick(0, MenuColumn::LanguageA);
  auto* edit = child<QLineEdit>("LanguageAEdit");
  ASSERT_TRUE(edit->isVisible());
  // The edit opens holding the record's current text A in the Turkish project.
  EXPECT_EQ(edit->text(), "Parametre 1");
  // Text edits sit exactly on the cell's corner, unlike the lists' 10/5 offset.
  EXPECT_EQ(edit->pos(), grid->viewport()->mapTo(form.get(), grid->visualRect(grid->model()->index(0, 3)).topLeft()));
  const struct {
    const char* typed;
    const char* stored;
  } steps[] = {{"S", "S"}, {"ü", "Sü"}, {"r", "Sür"}, {"e", "Süre"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.stored);
    // Each keystroke is stored in text A and drawn in the preview at once, without Enter.
    typeText(edit, u(s.typed));
    EXPECT_EQ(textA(1), s.stored);
    EXPECT_EQ(previewRow(0).trimmed(), u(s.stored));
  }
  // The device has no small "ü": it shows the capital, and the cell is marked.
  EXPECT_EQ(form->devicePreview()->row(0), u("SÜre            "));
  EXPECT_EQ(form->preview()->marked(), std::bitset<16>("0000000000000010"));
  EXPECT_TRUE(child<QLabel>("MarkedCharactersLabel")->isVisible());

  // Enter commits and returns to the table; the window stays open.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(grid->hasFocus());
  EXPECT_EQ(cell(0, MenuColumn::LanguageA), u("Süre"));

  // With the current column on Language B the preview shows text B.
  click(0, MenuColumn::LanguageB);
  EXPECT_EQ(previewRow(0), "Delay           ");
  EXPECT_EQ(form->languageLabel()->text(), "No 1: Dil B");
  EXPECT_TRUE(form->preview()->marked().none());

  // A 16-character text is all the edit takes.
  QTest::keyClick(grid, Qt::Key_Enter);
  auto* editB = child<QLineEdit>("LanguageBEdit");
  ASSERT_TRUE(editB->isVisible());
  // Nineteen characters are typed; the edit keeps the first 16, and the model and preview hold the
  // same 16.
  QTest::keyClicks(editB, "0123456789abcdefXYZ");
  EXPECT_EQ(menuRecord(model, 1)->textB.bytes(), "0123456789abcdef");
  EXPECT_EQ(previewRow(0), "0123456789abcdef");
}

TEST_F(MenuSETFormTest, CommentEditCommitsWhenLeft) {
  change([&](ProgramModel& m) { menuRecord(m, 2)->item = 40; });
  open();
  doubleClick(1, MenuColumn::Comment);
  auto* edit = child<QLineEdit>("CommentEdit");
  ASSERT_TRUE(edit->isVisible());
  // Fifty characters typed; the edit keeps 45, and nothing reaches the model until the edit is
  // left.
  QTest::keyClicks(edit, QString(50, QChar('k')));
  EXPECT_EQ(menuRecord(model, 2)->comment.size(), 0u);  // comments are stored when left
  // Clicking another cell leaves the edit, which hides it and stores the 45 characters.
  click(5, MenuColumn::Parameter);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(menuRecord(model, 2)->comment.bytes(), std::string(45, 'k'));
  EXPECT_EQ(cell(1, MenuColumn::Comment), QString(45, QChar('k')));
}

TEST_F(MenuSETFormTest, PasswordsAreNormalisedAndReservedCodesRefused) {
  const struct {
    Language language;
    const char* level1;
    const char* level2;
    const char* stored1;
    const char* stored2;
    const char* refusal;  // empty: none
  } cases[] = {
      {Language::English, "0471", "12", "0471", "1200", ""},
      {Language::English, "7", "0471", "7000", "4826",
       "919 is reserved for download menu entry. Select another password."},
      {Language::Turkish, "1234", "0832", "1234", "4826",
       "770 dil seçimi menü girişi için ayrılmıştır. Başka bir şifre seçiniz."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level2);
    // Each case starts from a fresh project and an empty dialog log, then reopens the window.
    change([&](ProgramModel& m) { Initialize_All(m); });
    dialogs.shown.clear();
    open(c.language);
    auto* box = child<QCheckBox>("MenuCodeCheckBox");
    auto* edit1 = child<QLineEdit>("Level1PasswordEdit");
    auto* edit2 = child<QLineEdit>("Level2PasswordEdit");
    // Ticking the box turns the menu code on and enables the level-1 edit.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_EQ(model.menuCodeEnabled, 1);
    ASSERT_TRUE(edit1->isEnabled());

    edit1->setFocus();
    // Select all and Delete empty the edit before typing, so the typed digits are its whole text.
    edit1->selectAll();
    QTest::keyClick(edit1, Qt::Key_Delete);
    QTest::keyClicks(edit1, c.level1);
    QTest::keyClick(edit1, Qt::Key_Return);  // Enter closes nothing
    EXPECT_TRUE(form->isVisible());
    edit2->setFocus();  // leaving the level-1 edit stores it
    EXPECT_EQ(model.level1Password.bytes(), c.stored1);
    EXPECT_EQ(edit1->text(), c.stored1);

    edit2->selectAll();
    QTest::keyClick(edit2, Qt::Key_Delete);
    QTest::keyClicks(edit2, c.level2);
    // Focusing the grid leaves the level-2 edit, which normalises, checks and stores it.
    grid->setFocus();
    EXPECT_EQ(model.level2Password.bytes(), c.stored2);
    EXPECT_EQ(edit2->text(), c.stored2);
    // An empty refusal string marks a case where no dialog is expected.
    if (*c.refusal) {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(dialogs.shown[0].text, u(c.refusal));
      EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
    } else {
      EXPECT_TRUE(dialogs.shown.empty());
    }
  }
  // Unchecking turns the level-1 password off again.
  auto* box = child<QCheckBox>("MenuCodeCheckBox");
  QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  EXPECT_EQ(model.menuCodeEnabled, 0);
  EXPECT_FALSE(child<QLineEdit>("Level1PasswordEdit")->isEnabled());
}

TEST_F(MenuSETFormTest, PromptEditsShowThePromptAndStoreItWhenLeft) {
  open();
  auto* edit = child<QLineEdit>("PasswordMessageBEdit");
  // Focusing a prompt edit puts the password screen into the preview.
  edit->setFocus();
  EXPECT_EQ(previewRow(0), "    Password:   ");
  EXPECT_EQ(previewRow(1), "      ****      ");
  edit->selectAll();
  // The selected prompt is replaced. The preview follows every keystroke, while the model keeps
  // the old prompt until the edit is left.
  QTest::keyClicks(edit, "Code?");
  EXPECT_EQ(previewRow(0), "Code?           ");
  EXPECT_EQ(model.passwordMessageB.bytes(), "    Password:");  // not yet
  grid->setFocus();
  EXPECT_EQ(model.passwordMessageB.bytes(), "Code?");
}

TEST_F(MenuSETFormTest, DeleteLineAndArrangeInOrder) {
  const struct {
    int32_t item, level;
    const char* text;
  } records[] = {{3, 1, "three"}, {5, 0, "five"}, {7, 0, "seven"}};
  for (int r = 1; r <= 3; ++r) {
    // The aggregate's order is level, then item, then three empty fields.
    change([&](ProgramModel& m) { *menuRecord(m, r) = {records[r - 1].level, records[r - 1].item, {}, {}, {}}; });
    change([&](ProgramModel& m) { menuRecord(m, r)->textA.assign(records[r - 1].text); });
  }
  open();
  // Row 1 is record 2. Delete Line sets its item to -1, and the row then shows "---", no text and
  // a blank preview.
  click(1, MenuColumn::Parameter);
  QTest::mouseClick(child<QPushButton>("DeleteLineButton"), Qt::LeftButton);
  EXPECT_EQ(menuRecord(model, 2)->item, -1);
  EXPECT_EQ(cell(1, MenuColumn::Parameter), "---");
  EXPECT_EQ(cell(1, MenuColumn::LanguageA), "");
  EXPECT_EQ(previewRow(0).trimmed(), "");  // no parameter: a blank preview
  EXPECT_EQ(form->languageLabel()->text(), "");

  QTest::mouseClick(child<QPushButton>("ArrangeButton"), Qt::LeftButton);
  // Arrange puts record 3 (item 7, level 0) first and record 1 (item 3, level 1, shown "2")
  // second. The deleted line goes to third place with its text "five".
  EXPECT_EQ(cell(0, MenuColumn::Parameter), "T4.B");
  EXPECT_EQ(cell(1, MenuColumn::Parameter), "T2.B");
  EXPECT_EQ(cell(1, MenuColumn::Level), "2");
  EXPECT_EQ(cell(2, MenuColumn::Parameter), "---");
  EXPECT_EQ(textA(3), "five");  // the deleted line keeps its text
  EXPECT_TRUE(dialogs.shown.empty());

  // A level no editor writes: the arrangement is refused and nothing moves.
  change([&](ProgramModel& m) { menuRecord(m, 2)->level = 7; });
  const ProgramModel before = model;
  QTest::mouseClick(child<QPushButton>("ArrangeButton"), Qt::LeftButton);
  EXPECT_EQ(model, before);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Menu Items Arrange in Order Error...");
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
}

TEST_F(MenuSETFormTest, CheckedEntriesAreFlaggedWithATooltip) {
  // Two records offering the same item flag each other's parameter cells.
  change([&](ProgramModel& m) { menuRecord(m, 1)->item = 34; });  // C3, not in the diagram
  change([&](ProgramModel& m) { menuRecord(m, 2)->item = 34; });
  change([&](ProgramModel& m) { menuRecord(m, 2)->textB.clear(); });
  open();
  const QModelIndex parameter = grid->model()->index(1, 2);
  // The flagged parameter cell gets a background colour and a tooltip with one line for each check
  // that failed.
  EXPECT_TRUE(parameter.data(Qt::BackgroundRole).isValid());
  EXPECT_EQ(parameter.data(Qt::ToolTipRole).toString(),
            u("Another entry offers the same parameter.\n"
              "The timer or counter of this parameter is not used in the diagram."));
  // The emptied text B is flagged in its own cell, while text A (column 3) is not.
  EXPECT_EQ(grid->model()->index(1, 4).data(Qt::ToolTipRole).toString(), "The text is empty.");
  EXPECT_FALSE(grid->model()->index(1, 3).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(grid->model()->index(2, 2).data(Qt::ToolTipRole).isValid());  // no parameter, no check
}

TEST_F(MenuSETFormTest, CraftedRecordsOpenAndEditSafely) {
  // Level -5 and item 1000 are outside every list: the parameter shows "?".
  change([&](ProgramModel& m) { *menuRecord(m, 1) = {-5, 1000, {}, {}, {}}; });
  change([&](ProgramModel& m) { *menuRecord(m, 2) = {2000000000, 3, {}, {}, {}}; });
  change([&](ProgramModel& m) { m.level2Password.assign("ab\xFF"); });
  open();
  EXPECT_EQ(cell(0, MenuColumn::Parameter), "?");
  // Level 2000000000 is shown plus one, as "2000000001".
  EXPECT_EQ(cell(1, MenuColumn::Level), "2000000001");
  doubleClick(0, MenuColumn::Parameter);
  auto* items = child<QListWidget>("MenuItemsListBox");
  ASSERT_TRUE(items->isVisible());
  // Lists open at row 0 when the stored value matches no row. Enter then stores item 0.
  EXPECT_EQ(items->currentRow(), 0);
  QTest::keyClick(items, Qt::Key_Return);
  EXPECT_EQ(menuRecord(model, 1)->item, 0);
  doubleClick(1, MenuColumn::Level);
  EXPECT_EQ(child<QListWidget>("LevelListBox")->currentRow(), 0);
  QTest::keyClick(child<QListWidget>("LevelListBox"), Qt::Key_Escape);
  // Escape on the level list leaves the out-of-range level as it was.
  EXPECT_EQ(menuRecord(model, 2)->level, 2000000000);
}

TEST_F(MenuSETFormTest, PreviewDrawsTheLcdWithTheLastCellPlain) {
  open();
  LcdScreen screen;
  // Two full 16-character lines; the preview leaves the last cell of row 1 blank, so "p" is not
  // shown.
  screen.lines = {"ABCDEFGHIJKLMNOP", "abcdefghijklmnop"};
  form->preview()->setScreen(screen);
  EXPECT_EQ(form->preview()->row(0), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(form->preview()->row(1), "abcdefghijklmno ");
  // Cells are 15 pixels square; the 6 extra pixels in each direction are the border around the 16
  // by 2 cells.
  EXPECT_EQ(form->preview()->size(), QSize(16 * 15 + 6, 2 * 15 + 6));
  const QImage image = form->preview()->grab().toImage();
  const int border = LcdPreview::kBorder;
  // The plain cell is glass-coloured through; a character cell has its field and glyph.
  auto colours = [&](int row, int column) {
    QSet<QRgb> seen;
    // The grabbed image is in device pixels, so every logical coordinate is scaled by the rounded
    // ratio.
    const int dpr = qRound(image.devicePixelRatio());
    for (int y = 0; y < 15 * dpr; ++y) {
      for (int x = 0; x < 15 * dpr; ++x) {
        // Alpha is masked off so that only RGB values are counted.
        seen.insert(image.pixel((border + column * 15) * dpr + x, (border + row * 15) * dpr + y) & 0xFFFFFF);
      }
    }
    return seen;
  };
  // The plain cell holds one colour only; a character cell has at least three, from its field and
  // glyph.
  EXPECT_EQ(colours(1, 15), QSet<QRgb>{qRgb(192, 220, 192) & 0xFFFFFF});
  EXPECT_GT(colours(1, 14).size(), 2);
}

// The window as a user sees it, with a few entries and a Turkish text in
// the preview. LADDER_SCREENSHOT_DIR=dir keeps the pictures (docs/).
TEST_F(MenuSETFormTest, RendersWithEntriesInEitherLanguage) {
  const struct {
    int32_t item, level;
    const char* textA;
    const char* textB;
    const char* comment;
  } entries[] = {
      {0, 0, "Dolum süresi", "Filling time", "pump on, then off"},
      {1, 0, "Bekleme süresi", "Waiting time", ""},
      {32, 1, "Şişe sayısı", "Bottle count", "per crate"},
      {33, 1, "Kasa sayısı", "", "crates per pallet"},
  };
  for (int r = 1; r <= 4; ++r) {
    const auto& e = entries[r - 1];
    // Items 0, 1, 32 and 33 at levels 0, 0, 1 and 1, with texts in both languages and comments.
    change([&](ProgramModel& m) { *menuRecord(m, r) = {e.level, e.item, {}, {}, {}}; });
    change([&](ProgramModel& m) { menuRecord(m, r)->textA.assignUtf8(e.textA); });
    change([&](ProgramModel& m) { menuRecord(m, r)->textB.assignUtf8(e.textB); });
    change([&](ProgramModel& m) { menuRecord(m, r)->comment.assignUtf8(e.comment); });
  }
  change([&](ProgramModel& m) { *m.contact(1, 1) = {5, 1, 0}; });  // T1 and C1 are in the diagram, C2 is not
  change([&](ProgramModel& m) { *m.contact(2, 1) = {6, 1, 0}; });
  for (Language language : {Language::English, Language::Turkish}) {
    const char* name = language == Language::English ? "lcd-settings-english.png" : "lcd-settings-turkish.png";
    SCOPED_TRACE(name);
    open(language);
    // Making row 1's Language A current puts record 2's text and "L1 T1.B" into the preview.
    click(1, MenuColumn::LanguageA);
    EXPECT_EQ(previewRow(0), u("Bekleme süresi  "));
    EXPECT_EQ(previewRow(1), "L1 T1.B:*****   ");
    EXPECT_EQ(form->devicePreview()->row(0), u("Bekleme sÜresi  "));
    const QImage image = form->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    EXPECT_EQ(image.width(), qRound(750 * dpr));
    // The plain bottom-right cell of the preview shows the LCD's colour.
    const QPoint plain = form->preview()->mapTo(form.get(), QPoint(LcdPreview::kBorder + 15 * 15 + 7,
                                                                   LcdPreview::kBorder + 15 + 7));
    EXPECT_EQ(image.pixelColor(qRound(plain.x() * dpr), qRound(plain.y() * dpr)), QColor(192, 220, 192));
    // The picture is saved only when the variable names a directory.
    if (const char* dir = std::getenv("LADDER_SCREENSHOT_DIR")) image.save(QString(dir) + '/' + name);
  }
}

TEST_F(MenuSETFormTest, TheMainWindowOpensItFromTheParametersMenu) {
  MainForm window(std::make_unique<ScriptedDialogs>());
  QAction* item = menuItem(window, "LCDMenuDesignerMenuItem");
  ASSERT_TRUE(item->isEnabled());
  // Record 1's item 17 is expected in the grid as "T9.B".
  testing_ui::openAs(window, [&](ProgramModel& m) { m.menuParameters[0].item = 17; });
  QString title, firstParameter;
  // The queued call runs inside the modal loop that trigger() starts. It reads the window and
  // presses Done, which ends the loop so that trigger() returns.
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<MenuSETForm*>(QApplication::activeModalWidget());
    // With no modal window the strings stay empty and the checks below fail.
    if (!shown) return;
    title = shown->windowTitle();
    firstParameter = shown->menuGrid()->model()->index(0, 2).data().toString();
    shown->findChild<QPushButton*>("DoneButton")->click();
  });
  item->trigger();
  // The main window opens the settings window in Turkish here.
  EXPECT_EQ(title, u("LCD Ayarları"));
  EXPECT_EQ(firstParameter, "T9.B");
}

} // namespace
} // namespace ladder
