// Download and Erase from the main window, as a user runs them: the Data
// Transfer menu's commands over a real QSerialPort on a pseudo-terminal to
// relay-emulator, the port chosen through "Other port…", the questions and
// result boxes answered by the test. The transfer runs on its own thread
// while the window keeps painting and refuses input and closing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/device/device_image.hpp"
#include "core/model/project_file.hpp"
#include "core/text/language_tables.hpp"
#include "emulator_process.hpp"
#include "scripted_dialogs.hpp"
#include "ui/app/main_window.hpp"
#include "ui/app/warning_form.hpp"
#include "ui/device/port_menu.hpp"
#include "ui/device/transfer_controller.hpp"
#include "common/temporary_folder.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;
using testing_tools::Emulator;
using testing_tools::readText;
using testing_ui::ScriptedDialogs;

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

QString text(int index) { return QString::fromStdString(message(index, Language::English)); }

class TransferWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    window = std::make_unique<MainForm>(std::move(scripted));
    window->resize(1000, 600);
    window->show();
    window->englishMenuItem()->trigger();
    // I1 drives Q1, Q1 drives A1 and A1 drives Q2: no syntax error, no warning.
    ProgramModel& m = window->model();
    line(1, {2, 1, 0}, {3, 1, 0});
    line(2, {3, 1, 0}, {4, 1, 0});
    line(3, {4, 1, 0}, {3, 2, 0});
    m.timer(2)->presetA = 1234;
  }

  void line(int number, ContactCell contact, CoilCell coil) {
    ProgramModel& m = window->model();
    *m.contact(1, number) = contact;
    for (int c = 2; c <= kContactColumnCount; ++c) *m.contact(c, number) = {1, 0, 0};
    for (int c = 1; c <= kContactColumnCount; ++c) *m.link(c, number) = 1;
    *m.coil(number) = coil;
  }

  std::string path(const std::string& name) const { return (dir / name).string(); }

  void useOtherPort(const std::string& device) {
    dialogs->otherPort = QString::fromStdString(device);
    window->portMenu()->otherPortItem()->trigger();
    ASSERT_EQ(window->portMenu()->portName().toStdString(), device);
  }

  // Runs a command from the menu; the result when a transfer ran.
  std::optional<TransferResult> run(MainMenuItem item) {
    QSignalSpy spy(window->transferController(), &TransferController::finished);
    window->action(item)->trigger();
    if (!window->transferController()->running() && spy.isEmpty()) return std::nullopt;
    if (spy.isEmpty() && !spy.wait(120000)) return std::nullopt;
    return spy.takeFirst().at(0).value<TransferResult>();
  }

  // The image ladder-tool builds from the saved project, with the marker the
  // device holds after a download.
  std::string expectedDeviceMemory(const std::array<uint16_t, 4>& marker) {
    ProgramModel copy = window->model();
    EXPECT_TRUE(saveProject(copy, path("project.ldr"), SaveBackup::None).ok());
    std::string image = testing_tools::runLadderTool({"image", path("project.ldr")}, dir).out;
    for (int i = 0; i < 4; ++i) {
      char from[32], to[32];
      std::snprintf(from, sizeof from, "program %d 0000\n", 2044 + i);
      std::snprintf(to, sizeof to, "program %d %04x\n", 2044 + i, marker[i]);
      image.replace(image.find(from), std::string(from).size(), to);
    }
    return image;
  }

  std::vector<QString> shownTexts() const {
    std::vector<QString> texts;
    for (const auto& m : dialogs->shown) texts.push_back(m.text);
    return texts;
  }

  testing_files::TemporaryFolder folder_{"ladder-transfer-window"};

  const fs::path dir = folder_.path();
  ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainForm> window;
};

TEST_F(TransferWindowTest, DownloadFromTheMenu) {
  auto* bar = window->findChild<QProgressBar*>("CommProgressBar");
  auto* label = window->findChild<QLabel*>("DownloadLabel");
  Emulator emulator("--dump '" + path("dump.txt") + "'");
  ASSERT_FALSE(emulator.path().empty());
  useOtherPort(emulator.path());
  const std::string expected = expectedDeviceMemory(kValidMarker);

  // Ctrl+N reaches the File New question while nothing runs (answered No).
  QApplication::setActiveWindow(window.get());
  QTest::keyClick(window->windowHandle(), Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(shownTexts(), std::vector<QString>{text(52)});
  dialogs->shown.clear();

  bar->setValue(0);  // where a transfer starts: every change from here is a step
  PaintCounter painted;
  bar->installEventFilter(&painted);
  int steps = 0, paintsAtStep100 = 0;
  QString labelDuringTransfer;
  bool closeRefused = false, barShown = true;
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
    ++steps;
    barShown &= bar->isVisible() && label->isVisible();
    EXPECT_EQ(value, steps % 201);  // 0..200, then 0 again
    labelDuringTransfer = label->text();
    if (steps == 100) {
      paintsAtStep100 = painted.paints;
      closeRefused = !window->close();
      QTest::keyClick(window->windowHandle(), Qt::Key_N, Qt::ControlModifier);
    }
  });

  EXPECT_EQ(run(MainMenuItem::Download), TransferResult::Downloaded);
  EXPECT_EQ(shownTexts(), std::vector<QString>{text(61)});
  EXPECT_EQ(dialogs->shown.back().icon, MessageIcon::Information);
  EXPECT_EQ(steps, 1276);
  EXPECT_TRUE(barShown);
  EXPECT_EQ(labelDuringTransfer, text(44) + "KV4-P");
  EXPECT_GT(paintsAtStep100, 0);  // the bar was painted while the line was busy
  EXPECT_TRUE(closeRefused);      // and neither the close box nor Ctrl+N got through
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(label->isVisible());
  EXPECT_FALSE(window->transferController()->running());
  ASSERT_EQ(emulator.finish(), 0);
  EXPECT_EQ(readText(path("dump.txt")), expected);
}

TEST_F(TransferWindowTest, QuestionsAnsweredSoThatNothingIsSent) {
  // A port that does not exist: trying it would show message 33.
  useOtherPort(path("no-such-port"));
  // Q5 read but never set: a warning. Yes at message 55 opens the list.
  line(4, {3, 5, 0}, {4, 9, 0});
  dialogs->answers = {MessageAnswer::Yes};
  bool listShown = false;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<WarningForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    listShown = form->text().contains("Warning(s)");
    form->doneButton()->click();
  });
  EXPECT_EQ(run(MainMenuItem::Download), std::nullopt);
  EXPECT_TRUE(listShown);
  EXPECT_EQ(shownTexts(), std::vector<QString>{text(55)});

  // No at message 64.
  dialogs->shown.clear();
  dialogs->answers = {MessageAnswer::No};
  EXPECT_EQ(run(MainMenuItem::EraseSoftware), std::nullopt);
  EXPECT_EQ(shownTexts(), std::vector<QString>{text(64)});

  // Both commands go with their menu in simulation mode.
  window->SimulationButtonClick();
  EXPECT_FALSE(window->action(MainMenuItem::Download)->isEnabled());
  EXPECT_FALSE(window->action(MainMenuItem::EraseSoftware)->isEnabled());
  window->EditorButtonClick();
  EXPECT_TRUE(window->action(MainMenuItem::Download)->isEnabled());
  EXPECT_TRUE(window->action(MainMenuItem::EraseSoftware)->isEnabled());
}

struct FailureCase {
  const char* name;
  const char* emulatorOptions;  // null: a port that cannot be opened
  MainMenuItem command;
  TransferResult result;
  std::vector<int> messages;  // the boxes, in order
  bool deviceProgramInvalid;
};

TEST_F(TransferWindowTest, ErasesAndFailuresEndWithTheirMessage) {
  const FailureCase cases[] = {
      {"erase", "", MainMenuItem::EraseSoftware, TransferResult::Erased, {64, 65}, true},
      {"a device answering code 2", "--device-code 2", MainMenuItem::Download, TransferResult::UnsupportedDevice,
       {62}, false},
      // Requests 500, 1000, ... 3500 get no reply: the seventh ends the download.
      {"seven dropped replies", "--drop-every 500", MainMenuItem::Download, TransferResult::Failed, {34}, true},
      {"a port that cannot be opened", nullptr, MainMenuItem::Download, TransferResult::Failed, {33, 34}, false},
  };
  const std::string loaded = expectedDeviceMemory(kValidMarker);
  const std::string invalid = expectedDeviceMemory(kInvalidMarker);
  std::ofstream(path("loaded.txt")) << loaded;
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->shown.clear();
    dialogs->answers = {MessageAnswer::Yes};
    std::optional<Emulator> emulator;
    fs::remove(path("dump.txt"));
    if (c.emulatorOptions) {
      emulator.emplace(std::string(c.emulatorOptions) + " --load '" + path("loaded.txt") + "' --dump '" +
                       path("dump.txt") + "'");
      ASSERT_FALSE(emulator->path().empty());
      useOtherPort(emulator->path());
    } else {
      useOtherPort(path("no-such-port"));
    }
    EXPECT_EQ(run(c.command), c.result);
    std::vector<int> indices;
    for (const QString& shown : shownTexts()) {
      int found = -1;
      for (int index : {33, 34, 61, 62, 63, 64, 65}) {
        if (shown.startsWith(text(index))) found = index;
      }
      indices.push_back(found);
    }
    EXPECT_EQ(indices, c.messages);
    EXPECT_EQ(dialogs->shown.back().icon,
              c.result == TransferResult::Erased ? MessageIcon::Information : MessageIcon::Error);
    if (c.result == TransferResult::Failed && !c.emulatorOptions) {
      // The box names the port and the system's reason.
      EXPECT_TRUE(dialogs->shown.front().text.contains(QString::fromStdString(path("no-such-port"))));
    }
    if (emulator) {
      ASSERT_EQ(emulator->finish(), 0);
      const std::string dump = readText(path("dump.txt"));
      if (c.deviceProgramInvalid) {
        // Only the marker of the program changed, to 0 (the download may have
        // written more words, all equal to the loaded ones).
        EXPECT_EQ(dump, invalid);
      } else {
        EXPECT_EQ(dump, loaded);  // nothing written
      }
    }
  }
}

} // namespace
} // namespace ladder
