// GoogleTest main for window tests: one QApplication for the whole run, and
// settings in a folder of the run's own, never the user's.
#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>

#include "common/temporary_folder.hpp"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The user's data folder (recovery copies) lies in the run's folder too.
  const ladder::testing_files::TemporaryFolder settings("ladder-ui-settings");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((settings.path() / "data").string()));
  QApplication app(argc, argv);
  QApplication::setOrganizationName("ladder-editor-tests");
  QApplication::setApplicationName("ui_tests");
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settings.path().string()));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
