// Download, Erase, Read Program and Compare from the main window, as a user
// runs them: the Data Transfer menu's commands over a real QSerialPort on a
// pseudo-terminal to relay-emulator, the port chosen through "Other port…", the questions and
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
#include <QTreeWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/device/device_image.hpp"
#include "core/device/image_decoder.hpp"
#include "core/device/image_text.hpp"
#include "core/text/ui_texts.hpp"
#include "core/model/project_file.hpp"
#include "core/text/language_tables.hpp"
#include "emulator_process.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/editor/edit_commands.hpp"
#include "ui/app/main_window.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/device/differences_window.hpp"
#include "ui/check/warning_form.hpp"
#include "ui/device/port_menu.hpp"
#include "ui/device/transfer_controller.hpp"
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

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

QString text(Message name) { return QString::fromStdString(message(name, Language::English)); }
QString text(const Text& t, Language language = Language::English) { return QString::fromUtf8(t.in(language)); }

class TransferWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    window = std::make_unique<MainForm>(std::move(scripted));
    window->resize(1000, 600);
    window->show();
    menuItem(*window, "EnglishMenuItem")->trigger();
    // I1 drives Q1, Q1 drives A1 and A1 drives Q2: no syntax error, no warning.
    line(1, {2, 1, 0}, {3, 1, 0});
    line(2, {3, 1, 0}, {4, 1, 0});
    line(3, {4, 1, 0}, {3, 2, 0});
    testing_ui::openAs(*window, [](ProgramModel& m) { m.timer(2)->presetA = 1234; });
  }

  void line(int number, ContactCell contact, CoilCell coil) {
    testing_ui::openAs(*window, [&](ProgramModel& m) {
      *m.contact(1, number) = contact;
      for (int c = 2; c <= kContactColumnCount; ++c) *m.contact(c, number) = {1, 0, 0};
      for (int c = 1; c <= kContactColumnCount; ++c) *m.link(c, number) = 1;
      *m.coil(number) = coil;
    });
  }

  std::string path(const std::string& name) const { return (dir / name).string(); }

  // The emulator's pseudo-terminal, which it must have reported.
  void useOtherPort(const Emulator& emulator) {
    ASSERT_FALSE(emulator.path().empty()) << emulator.problem();
    useOtherPort(emulator.path());
  }
  void useOtherPort(const std::string& device) {
    dialogs->otherPort = QString::fromStdString(device);
    find<PortMenu>(*window)->otherPortItem()->trigger();
    ASSERT_EQ(find<PortMenu>(*window)->portName().toStdString(), device);
  }

  // Runs a command from the menu; the result when a transfer ran.
  std::optional<TransferResult> run(const char* item) { return run(menuItem(*window, item)); }
  std::optional<TransferResult> run(QAction* item) {
    QSignalSpy spy(find<TransferController>(*window), &TransferController::finished);
    item->trigger();
    if (!find<TransferController>(*window)->running() && spy.isEmpty()) return std::nullopt;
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
  useOtherPort(emulator);
  const std::string expected = expectedDeviceMemory(kValidMarker);

  // Ctrl+N reaches the File New question while nothing runs (answered No).
  QApplication::setActiveWindow(window.get());
  QTest::keyClick(window->windowHandle(), Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(shownTexts(), std::vector<QString>{text(Message::NewWork)});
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

  EXPECT_EQ(run("DownloadMenuItem"), TransferResult::Downloaded);
  EXPECT_EQ(shownTexts(), std::vector<QString>{text(Message::DownloadSuccessful)});
  EXPECT_EQ(dialogs->shown.back().icon, MessageIcon::Information);
  EXPECT_EQ(steps, 1276);
  EXPECT_TRUE(barShown);
  EXPECT_EQ(labelDuringTransfer, text(Message::DownloadingTo) + "KV4-P");
  EXPECT_GT(paintsAtStep100, 0);  // the bar was painted while the line was busy
  EXPECT_TRUE(closeRefused);      // and neither the close box nor Ctrl+N got through
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(label->isVisible());
  EXPECT_FALSE(find<TransferController>(*window)->running());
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
  EXPECT_EQ(run("DownloadMenuItem"), std::nullopt);
  EXPECT_TRUE(listShown);
  EXPECT_EQ(shownTexts(), std::vector<QString>{text(Message::ReviewWarnings)});

  // No at message 64.
  dialogs->shown.clear();
  dialogs->answers = {MessageAnswer::No};
  EXPECT_EQ(run("EraseSoftwareMenuItem"), std::nullopt);
  EXPECT_EQ(shownTexts(), std::vector<QString>{text(Message::ConfirmErase)});

  // Both commands go with their menu in simulation mode.
  find<QPushButton>(*window, "SimulationButton")->click();
  EXPECT_FALSE(menuItem(*window, "DownloadMenuItem")->isEnabled());
  EXPECT_FALSE(menuItem(*window, "EraseSoftwareMenuItem")->isEnabled());
  find<QPushButton>(*window, "EditorButton")->click();
  EXPECT_TRUE(menuItem(*window, "DownloadMenuItem")->isEnabled());
  EXPECT_TRUE(menuItem(*window, "EraseSoftwareMenuItem")->isEnabled());
}

struct FailureCase {
  const char* name;
  const char* emulatorOptions;  // null: a port that cannot be opened
  const char* command;
  TransferResult result;
  std::vector<Message> messages;  // the boxes, in order
  bool deviceProgramInvalid;
};

TEST_F(TransferWindowTest, ErasesAndFailuresEndWithTheirMessage) {
  const FailureCase cases[] = {
      {"erase", "", "EraseSoftwareMenuItem", TransferResult::Erased, {Message::ConfirmErase, Message::EraseSuccessful}, true},
      {"a device answering code 2", "--device-code 2", "DownloadMenuItem", TransferResult::UnsupportedDevice,
       {Message::UnsupportedDevice}, false},
      // Requests 500, 1000, ... 3500 get no reply: the seventh ends the download.
      {"seven dropped replies", "--drop-every 500", "DownloadMenuItem", TransferResult::Failed,
       {Message::DeviceDoesNotRespond}, true},
      {"a port that cannot be opened", nullptr, "DownloadMenuItem", TransferResult::Failed,
       {Message::CannotOpenPort, Message::DeviceDoesNotRespond}, false},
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
      useOtherPort(*emulator);
    } else {
      useOtherPort(path("no-such-port"));
    }
    EXPECT_EQ(run(c.command), c.result);
    std::vector<Message> shownMessages;
    for (const QString& shown : shownTexts()) {
      for (Message name : {Message::CannotOpenPort, Message::DeviceDoesNotRespond, Message::DownloadSuccessful,
                           Message::UnsupportedDevice, Message::FirmwareMismatch, Message::ConfirmErase,
                           Message::EraseSuccessful}) {
        if (shown.startsWith(text(name))) shownMessages.push_back(name);
      }
    }
    EXPECT_EQ(shownMessages, c.messages);
    EXPECT_EQ(shownTexts().size(), c.messages.size());  // and no other box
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

TEST_F(TransferWindowTest, ReadAndCompareEntriesFollowDownloadTheLanguageAndSimulation) {
  QMenu* transfer = find<QMenu>(*window, "DataTransferMenuItem");
  const QList<QAction*> items = transfer->actions();
  const qsizetype download = items.indexOf(menuItem(*window, "DownloadMenuItem"));
  ASSERT_GE(download, 0);
  ASSERT_GT(items.size(), download + 2);
  EXPECT_EQ(items[download + 1], menuItem(*window, "ReadProgramMenuItem"));
  EXPECT_EQ(items[download + 2], menuItem(*window, "CompareMenuItem"));
  for (const Language language : {Language::Turkish, Language::English}) {
    (language == Language::Turkish ? menuItem(*window, "TurkishMenuItem") : menuItem(*window, "EnglishMenuItem"))->trigger();
    EXPECT_EQ(menuItem(*window, "ReadProgramMenuItem")->text(), text(ui_text::kReadProgramItem, language));
    EXPECT_EQ(menuItem(*window, "CompareMenuItem")->text(), text(ui_text::kCompareItem, language));
  }
  find<QPushButton>(*window, "SimulationButton")->click();
  EXPECT_FALSE(menuItem(*window, "ReadProgramMenuItem")->isEnabled());
  EXPECT_FALSE(menuItem(*window, "CompareMenuItem")->isEnabled());
  find<QPushButton>(*window, "EditorButton")->click();
  EXPECT_TRUE(menuItem(*window, "ReadProgramMenuItem")->isEnabled());
  EXPECT_TRUE(menuItem(*window, "CompareMenuItem")->isEnabled());
}

TEST_F(TransferWindowTest, ReadProgramMakesTheDevicesProgramTheWork) {
  const ProgramModel downloaded = window->model();
  std::ofstream(path("loaded.txt")) << expectedDeviceMemory(kValidMarker);
  // The work now is another, named project with an undo step.
  line(1, {2, 5, 1}, {4, 3, 0});
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.projectFileName = path("other.ldr"); });
  testing_ui::editAs(*window, [&](ProgramModel& m) { m.timer(2)->presetA = 7; });
  const ProgramModel before = window->model();

  // No at the new-work question: nothing is read.
  useOtherPort(path("no-such-port"));
  EXPECT_EQ(run(menuItem(*window, "ReadProgramMenuItem")), std::nullopt);
  EXPECT_EQ(shownTexts(), std::vector<QString>{text(Message::NewWork)});
  EXPECT_TRUE(window->model() == before);

  Emulator emulator("--load '" + path("loaded.txt") + "' --dump '" + path("dump.txt") + "'");
  useOtherPort(emulator);
  auto* bar = window->findChild<QProgressBar*>("CommProgressBar");
  auto* label = window->findChild<QLabel*>("DownloadLabel");
  bar->setValue(0);
  int steps = 0;
  QString labelDuringTransfer;
  QObject::connect(bar, &QProgressBar::valueChanged, [&] {
    ++steps;
    labelDuringTransfer = label->text();
  });
  dialogs->shown.clear();
  dialogs->answers = {MessageAnswer::Yes};
  EXPECT_EQ(run(menuItem(*window, "ReadProgramMenuItem")), TransferResult::ProgramRead);
  EXPECT_EQ(shownTexts(), (std::vector<QString>{text(Message::NewWork), text(ui_text::kProgramRead)}));
  EXPECT_EQ(dialogs->shown.back().icon, MessageIcon::Information);
  EXPECT_EQ(steps, transferProgressSteps(TransferCommand::Upload));
  EXPECT_EQ(labelDuringTransfer, text(ui_text::kReadingFrom) + "KV4-P");

  // The device's program, as a new unnamed work in the language and on the
  // port the user had; nothing to undo, and unsaved, since it is in no file.
  ProgramModel expected = downloaded;
  expected.projectFileName.clear();
  EXPECT_TRUE(window->model() == expected);
  EXPECT_EQ(testing_ui::shownTitle(*window), QString::fromUtf8(kMainWindowTitle.data()) + "*");
  EXPECT_EQ(find<PortMenu>(*window)->portName().toStdString(), emulator.path());
  EXPECT_FALSE(window->document().canUndo());
  ASSERT_EQ(emulator.finish(), 0);
  EXPECT_EQ(readText(path("dump.txt")), readText(path("loaded.txt")));  // nothing written
}

TEST_F(TransferWindowTest, ReadProgramListsWhatDidNotDecodeInOneBox) {
  // Thirty contact words of lines 1..6 name nothing a contact can read.
  std::string memory = expectedDeviceMemory(kValidMarker);
  for (int word = 256; word < 286; ++word) {
    const std::string at = "program " + std::to_string(word) + " ";
    memory.replace(memory.find(at) + at.size(), 4, "7f7f");
  }
  std::ofstream(path("loaded.txt")) << memory;
  RelayMemory relay;
  std::istringstream in(memory);
  std::string error;
  ASSERT_TRUE(readImageText(in, relay, error)) << error;
  const DecodedImage decoded = DecodeDeviceImage(relay.program, relay.parameters);
  ASSERT_GT(decoded.problems.size(), 21u);

  Emulator emulator("--load '" + path("loaded.txt") + "'");
  useOtherPort(emulator);
  dialogs->answers = {MessageAnswer::Yes};
  EXPECT_EQ(run(menuItem(*window, "ReadProgramMenuItem")), TransferResult::ProgramRead);
  ASSERT_EQ(dialogs->shown.size(), 2u);
  EXPECT_EQ(dialogs->shown[1].icon, MessageIcon::Warning);
  const QStringList lines = dialogs->shown[1].text.split('\n');
  ASSERT_EQ(lines.size(), 2 + 20 + 1);  // the heading, a blank line, 20 problems, the count of the rest
  EXPECT_EQ(lines[0], text(ui_text::kImageNotDecoded));
  EXPECT_EQ(lines[2], QString::fromStdString(imageProblemText(decoded.problems[0], Language::English)));
  EXPECT_EQ(lines[21], QString::fromStdString(imageProblemText(decoded.problems[19], Language::English)));
  EXPECT_EQ(lines[22], text(ui_text::kMoreProblems).replace("%1", QString::number(decoded.problems.size() - 20)));
  // What did decode is the work.
  ProgramModel expected = decoded.model;
  expected.languageTurkish = 0;
  EXPECT_TRUE(window->model() == expected);
}

TEST_F(TransferWindowTest, CompareListsTheDifferencesAndSelectsTheirCells) {
  std::ofstream(path("loaded.txt")) << expectedDeviceMemory(kValidMarker);
  DifferencesWindow* differences = find<TransferController>(*window)->differencesWindow();
  {
    Emulator emulator("--load '" + path("loaded.txt") + "'");
    useOtherPort(emulator);
    EXPECT_EQ(run(menuItem(*window, "CompareMenuItem")), TransferResult::ProgramRead);
    EXPECT_EQ(shownTexts(), std::vector<QString>{text(ui_text::kDeviceHoldsProgram)});
    EXPECT_EQ(dialogs->shown.back().icon, MessageIcon::Information);
    EXPECT_FALSE(differences->isVisible());
  }

  // Line 2 starts with Q2 in the project, Q1 in the device; T2 counts to 1235.
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.contact(1, 2)->number = 2; });
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.timer(2)->presetA = 1235; });
  const ProgramModel before = window->model();
  dialogs->shown.clear();
  Emulator emulator("--load '" + path("loaded.txt") + "' --dump '" + path("dump.txt") + "'");
  useOtherPort(emulator);
  EXPECT_EQ(run(menuItem(*window, "CompareMenuItem")), TransferResult::ProgramRead);
  EXPECT_TRUE(shownTexts().empty());
  EXPECT_TRUE(window->model() == before);  // the image was built from a copy
  ASSERT_TRUE(differences->isVisible());
  QTreeWidget* list = differences->list();
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(differences->windowTitle(), text(ui_text::kDifferencesTitle));
  EXPECT_EQ(list->headerItem()->text(0), text(ui_text::kDifferencePlace));
  EXPECT_EQ(list->headerItem()->text(1), text(ui_text::kDifferenceProject));
  EXPECT_EQ(list->headerItem()->text(2), text(ui_text::kDifferenceDevice));
  EXPECT_TRUE(list->topLevelItem(0)->text(0).startsWith("Line 2, contact 1"));
  EXPECT_NE(list->topLevelItem(0)->text(1), list->topLevelItem(0)->text(2));
  EXPECT_FALSE(list->accessibleName().isEmpty());
  ASSERT_EQ(emulator.finish(), 0);
  EXPECT_EQ(readText(path("dump.txt")), readText(path("loaded.txt")));

  // A double click on the contact's row selects its cell; the timer's row
  // is not in the diagram and selects nothing.
  LadderDrawGrid* grid = diagramGrid(*window);
  // The events of a real double click: a click, then the second press
  // (which comes as a double click) and its release.
  auto doubleClick = [list](int row) {
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
  };
  grid->setCurrentCell(5, 9);
  doubleClick(1);
  EXPECT_EQ(grid->currentCell(), (GridCell{5, 9}));
  doubleClick(0);
  EXPECT_EQ(grid->currentCell(), (GridCell{1, 2}));

  // Enter on the row does the same.
  grid->setCurrentCell(5, 9);
  list->setCurrentItem(list->topLevelItem(0));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(grid->currentCell(), (GridCell{1, 2}));

  // The window follows the language switch, the differences included.
  menuItem(*window, "TurkishMenuItem")->trigger();
  EXPECT_EQ(differences->windowTitle(), text(ui_text::kDifferencesTitle, Language::Turkish));
  EXPECT_EQ(list->headerItem()->text(1), text(ui_text::kDifferenceProject, Language::Turkish));
  EXPECT_EQ(differences->hint()->text(), text(ui_text::kDifferencesHint, Language::Turkish));
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_TRUE(list->topLevelItem(0)->text(0).startsWith("Satır 2, kontak 1"));
}

TEST_F(TransferWindowTest, ReadsThatFailLeaveTheWork) {
  struct Case {
    const char* name;
    const char* emulatorOptions;
    QAction* command;
    std::vector<QString> boxes;
  };
  const Case cases[] = {
      {"read from a device without a program", "", menuItem(*window, "ReadProgramMenuItem"),
       {text(Message::NewWork), text(ui_text::kNoValidProgram)}},
      {"compare with a device without a program", "", menuItem(*window, "CompareMenuItem"), {text(ui_text::kNoValidProgram)}},
      {"read from a device answering code 2", "--device-code 2", menuItem(*window, "ReadProgramMenuItem"), {text(Message::NewWork), text(Message::UnsupportedDevice)}},
  };
  testing_ui::openAs(*window, [&](ProgramModel& m) { m.projectFileName = path("work.ldr"); });
  const ProgramModel before = window->model();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->shown.clear();
    dialogs->answers = {MessageAnswer::Yes};
    Emulator emulator(c.emulatorOptions);
    useOtherPort(emulator);
    const std::optional<TransferResult> result = run(c.command);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(transferSucceeded(*result));
    EXPECT_EQ(shownTexts(), c.boxes);
    EXPECT_EQ(dialogs->shown.back().icon, MessageIcon::Error);
    EXPECT_TRUE(window->model() == before);
    EXPECT_FALSE(find<TransferController>(*window)->differencesWindow()->isVisible());
  }
}

} // namespace
} // namespace ladder
