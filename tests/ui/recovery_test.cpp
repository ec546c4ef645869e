// Unsaved work survives an editor that is killed: the next start offers the
// recovery copy, and restoring it gives back the edits exactly.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <fstream>

#include "common/temporary_folder.hpp"
#include "core/model/model_operations.hpp"
#include "diagram_builder.hpp"
#include "project_setup.hpp"
#include "scripted_dialogs.hpp"
#include "ui/editor/edit_commands.hpp"
#include "ui/app/main_window.hpp"
#include "ui/file/recovery_keeper.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {
using testing_ui::diagramGrid;
using testing_ui::find;
using testing_ui::menuItem;

using namespace testing_diagram;
using testing_ui::ScriptedDialogs;

class RecoveryTest : public ::testing::Test {
 protected:
  // The probe editor, killed once its copy is on the disk.
  void killedEditorLeavesACopy() {
    const std::string command = "XDG_DATA_HOME='" + data_ + "' '" LADDER_RECOVERY_PROBE "'";
    FILE* probe = popen(command.c_str(), "r");
    ASSERT_NE(probe, nullptr);
    long long pid = 0;
    ASSERT_EQ(std::fscanf(probe, "ready %lld", &pid), 1);
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    pclose(probe);
  }

  std::unique_ptr<MainForm> start(std::deque<RecoveryChoice> choices) {
    auto scripted = std::make_unique<ScriptedDialogs>();
    scripted->recoveryChoices = std::move(choices);
    dialogs = scripted.get();
    auto window = std::make_unique<MainForm>(std::move(scripted));
    window->offerRecovery();
    return window;
  }

  QStringList files() const {
    return QDir(QString::fromStdString(data_) + "/ladder-editor-tests/ui_tests/recovery").entryList(QDir::Files);
  }

  void SetUp() override {
    previous_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data_));
  }
  void TearDown() override { qputenv("XDG_DATA_HOME", previous_); }

  testing_files::TemporaryFolder folder_{"ladder-recovery"};
  const std::string data_ = folder_.path().string();
  QByteArray previous_;
  ScriptedDialogs* dialogs = nullptr;
};

TEST_F(RecoveryTest, AKilledEditorsEditsComeBackExactly) {
  killedEditorLeavesACopy();
  auto window = start({RecoveryChoice::Restore});
  ASSERT_EQ(dialogs->recoveryQuestions.size(), 1u);
  EXPECT_TRUE(dialogs->recoveryQuestions[0].contains(QString::fromUtf8("Adsız")))
      << dialogs->recoveryQuestions[0].toStdString();  // unsaved, never named; asked in the start's language

  ProgramModel expected = emptyModel();
  rung(expected, 5, {I(3), A(7, true)}, coilQ(4));
  const ProgramModel& m = window->model();
  for (int column = 1; column <= 5; ++column) EXPECT_TRUE(*m.contact(5, column) == *expected.contact(5, column));
  EXPECT_TRUE(*m.coil(5) == *expected.coil(5));
  EXPECT_EQ(m.lineComment(5)->utf8(), "kurtarılacak satır");
  EXPECT_EQ(m.timer(2)->presetA, 321);
  EXPECT_TRUE(window->isWindowModified());  // restored work is unsaved work
  // The restored copy is gone; the window keeps a copy of its own from now on.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(find<RecoveryKeeper>(*window)->copyPath()); }, 10000));
  find<RecoveryKeeper>(*window)->flush();
  EXPECT_EQ(files().filter(".ldr").size(), 1) << files().join(' ').toStdString();
}

TEST_F(RecoveryTest, DiscardLaterAndACleanEnd) {
  killedEditorLeavesACopy();
  {
    auto window = start({RecoveryChoice::Later});
    EXPECT_EQ(dialogs->recoveryQuestions.size(), 1u);
    EXPECT_EQ(window->model().lineComment(5)->utf8(), "");
  }
  // Decided later: offered again at the next start; discarded: gone.
  auto window = start({RecoveryChoice::Discard});
  EXPECT_EQ(dialogs->recoveryQuestions.size(), 1u);
  EXPECT_TRUE(files().filter("recovery-").filter(".ldr").isEmpty()) << files().join(' ').toStdString();

  // An edit makes a copy; the window's clean end takes it away.
  testing_ui::editAs(*window, [&](ProgramModel& m) { SetCoil(m, 2, ElementKind::Output, 1); });
  const QString copy = find<RecoveryKeeper>(*window)->copyPath();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(copy); }, 10000));
  window.reset();
  EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(RecoveryTest, EditorsRunningAtOnceKeepTheirOwnCopies) {
  auto first = start({});
  auto second = start({});
  testing_ui::editAs(*first, [](ProgramModel& m) { SetCoil(m, 2, ElementKind::Output, 1); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(find<RecoveryKeeper>(*first)->copyPath()); }, 10000));
  EXPECT_NE(find<RecoveryKeeper>(*first)->copyPath(), find<RecoveryKeeper>(*second)->copyPath());
  // A running editor's copy is never offered to another one.
  EXPECT_TRUE(find<RecoveryKeeper>(*second)->leftBehind().empty());
  // Undo back to the state it started from: no unsaved work, no copy.
  find<EditCommands>(*first)->undo();
  find<RecoveryKeeper>(*first)->flush();
  EXPECT_FALSE(QFile::exists(find<RecoveryKeeper>(*first)->copyPath()));
}

TEST_F(RecoveryTest, ADamagedCopyIsReportedAndSetAside) {
  const QString folder = QString::fromStdString(data_) + "/ladder-editor-tests/ui_tests/recovery";
  QDir().mkpath(folder);
  // Cut short by a power loss: half a project file and no note.
  std::ofstream(QFile::encodeName(folder + "/recovery-1-dead.ldr").toStdString()) << std::string(100, 'x');
  auto window = start({RecoveryChoice::Restore});
  EXPECT_TRUE(dialogs->recoveryQuestions.empty());
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_TRUE(dialogs->shown[0].text.contains(QString::fromUtf8("bozuk"))) << dialogs->shown[0].text.toStdString();
  EXPECT_TRUE(QFile::exists(folder + "/recovery-1-dead.ldr.damaged"));
  // Set aside: never offered again.
  auto again = start({});
  EXPECT_TRUE(dialogs->shown.empty());
}

} // namespace
} // namespace ladder
