// An editor for the recovery test: it makes an edit it never saves, waits
// until the recovery copy is on the disk, says "ready <pid>" and runs on
// until it is killed. Its data folder comes from XDG_DATA_HOME.
#include <QApplication>
#include <QFile>
#include <QTest>
#include <cstdio>

#include "core/model/model_operations.hpp"
#include "diagram_builder.hpp"
#include "scripted_dialogs.hpp"
#include "ui/editor/edit_commands.hpp"
#include "project_setup.hpp"
#include "ui/app/main_window.hpp"
#include "ui/file/recovery_keeper.hpp"
#include "window_parts.hpp"

using ladder::testing_ui::diagramGrid;
using ladder::testing_ui::find;
using ladder::testing_ui::menuItem;

int main(int argc, char** argv) {
  using namespace ladder;
  using namespace ladder::testing_diagram;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setOrganizationName("ladder-editor-tests");
  QApplication::setApplicationName("ui_tests");
  MainForm window(std::make_unique<testing_ui::ScriptedDialogs>());
  testing_ui::editAs(window, [](ProgramModel& model) {
    rung(model, 5, {I(3), A(7, true)}, coilQ(4));
    model.lineComment(5)->assignUtf8("kurtarılacak satır");
    model.timer(2)->presetA = 321;
  });
  if (!QTest::qWaitFor([&] { return QFile::exists(find<RecoveryKeeper>(window)->copyPath()); }, 20000)) return 3;
  find<RecoveryKeeper>(window)->flush();
  std::printf("ready %lld\n", static_cast<long long>(QCoreApplication::applicationPid()));
  std::fflush(stdout);
  return app.exec();
}
