// A SET menu designed in the LCD settings window, opened from the main
// window's menu, is saved, downloaded with `ladder-tool download` into the
// relay emulator, and found in the device's memory where `ladder-tool image`
// puts it, and where the device's memory layout says it belongs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "core/device/device_image.hpp"
#include "emulator_process.hpp"
#include "scripted_dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "ui/lcdmenu/menu_set_form.hpp"
#include "common/temporary_folder.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

namespace fs = std::filesystem;
using testing_tools::Emulator;
using testing_tools::readText;
using testing_ui::ScriptedDialogs;

// The designer as a user works it: a double click on a cell, keys in the
// editor that opens, Enter.
class Designer {
 public:
  explicit Designer(MenuSETForm& form) : form_(form), grid_(form.menuGrid()) {}

  void pick(int row, MenuColumn column, std::initializer_list<Qt::Key> keys) {
    open(row, column);
    QWidget* list = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QListWidget*>(list));
    for (Qt::Key key : keys) QTest::keyClick(list, key);
    QTest::keyClick(list, Qt::Key_Return);
  }
  void type(int row, MenuColumn column, const QString& text) {
    open(row, column);
    QWidget* edit = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(edit));
    QTest::keyClick(edit, Qt::Key_Backspace);  // the old text is selected
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(edit, &press);
    }
    QTest::keyClick(edit, Qt::Key_Return);
  }

 private:
  void open(int row, MenuColumn column) {
    const QPoint at = grid_->visualRect(grid_->model()->index(row, static_cast<int>(column))).center();
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, at);
  }

  MenuSETForm& form_;
  QTableView* grid_;
};

uint16_t programWord(const std::string& dump, int index) {
  const std::string key = "program " + std::to_string(index) + " ";
  const std::size_t at = dump.find("\n" + key);
  if (at == std::string::npos) return 0xFFFF;
  return static_cast<uint16_t>(std::stoul(dump.substr(at + 1 + key.size(), 4), nullptr, 16));
}

TEST(LcdMenuDownloadTest, DesignedInTheWindowAndFoundInTheDevice) {
  const testing_files::TemporaryFolder folder("ladder-lcd-download");
  const fs::path& dir = folder.path();
  auto scripted = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs* dialogs = scripted.get();
  dialogs->savePath = QString::fromStdString((dir / "menu.ldr").string());
  MainForm window(std::move(scripted));
  window.show();

  bool designed = false;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<MenuSETForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(form);
    Designer d(*form);
    // Record 1: counter 2's preset (list entry 33) at level 2, "Sayaç" / "Count".
    d.pick(0, MenuColumn::Parameter, {Qt::Key_End, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up,
                                      Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up,
                                      Qt::Key_Up, Qt::Key_Up, Qt::Key_Up});
    d.pick(0, MenuColumn::Level, {Qt::Key_Down});
    d.type(0, MenuColumn::LanguageA, QString::fromUtf8("Sayaç"));
    d.type(0, MenuColumn::LanguageB, "Count");
    // Record 2: timer 2's tA (entry 2) at level 1, "Süre" / "Delay".
    d.pick(1, MenuColumn::Parameter, {Qt::Key_Down, Qt::Key_Down});
    d.type(1, MenuColumn::LanguageA, QString::fromUtf8("Süre"));
    d.type(1, MenuColumn::LanguageB, "Delay");
    // Level 1 on with "0471", level 2 "1234".
    auto* box = form->findChild<QCheckBox*>("MenuCodeCheckBox");
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    for (auto [name, digits] : {std::pair{"Level1PasswordEdit", "0471"}, std::pair{"Level2PasswordEdit", "1234"}}) {
      auto* edit = form->findChild<QLineEdit*>(name);
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, digits);
    }
    form->menuGrid()->setFocus();
    designed = true;
    form->findChild<QPushButton*>("DoneButton")->click();
  });
  menuItem(window, "LCDMenuDesignerMenuItem")->trigger();
  ASSERT_TRUE(designed);
  const ProgramModel& m = window.model();
  ASSERT_EQ(m.menuParameters[0].item, 33);
  ASSERT_EQ(m.menuParameters[0].textA.utf8(), "Sayaç");
  ASSERT_EQ(m.menuParameters[1].item, 2);
  ASSERT_EQ(m.level1Password.bytes(), "0471");
  ASSERT_EQ(m.level2Password.bytes(), "1234");
  menuItem(window, "FileSaveAsItem")->trigger();
  ASSERT_TRUE(fs::exists(dir / "menu.ldr"));

  Emulator emulator("--dump '" + (dir / "dump.txt").string() + "'");
  ASSERT_FALSE(emulator.path().empty());
  const auto download =
      testing_tools::runLadderTool({"download", (dir / "menu.ldr").string(), "--port", emulator.path()}, dir);
  ASSERT_EQ(download.status, 0) << download.err;
  ASSERT_EQ(emulator.finish(), 0);
  const std::string dump = readText(dir / "dump.txt");
  const std::string image = testing_tools::runLadderTool({"image", (dir / "menu.ldr").string()}, dir).out;

  // The SET menu region and the texts as `ladder-tool image` puts them.
  for (int word = kMenuCodeEnabledWord; word < kMenuTextWords + 16 * kMenuEntryCount; ++word) {
    if (word >= 1126 && word < kPasswordPromptWords) continue;  // a gap
    SCOPED_TRACE(word);
    ASSERT_EQ(programWord(dump, word), programWord("\n" + image, word));
  }
  // Worked out by hand from the layout. The download puts level 1 first:
  // record 1 is now T2.A, record 2 C2. The level-2 list starts after the
  // level-1 list and its closing 0, at word 1094, with item 33 + 1.
  EXPECT_EQ(programWord(dump, 1094), 0x0022);
  // Record 1's second characters: "e" of "Delay" (101) over the LCD's own
  // code 7 for "ü" of "Süre": 128 x 101 + 7.
  EXPECT_EQ(programWord(dump, 1297), 0x3287);
  EXPECT_EQ(programWord(dump, 1089), 471);
  EXPECT_EQ(programWord(dump, 1090), 1234);
}

} // namespace
} // namespace ladder
