#include <QApplication>
#include <QScreen>

#include "ui/app/main_window.hpp"
#include "ui/app/splash_form.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("ladder-editor");
  QApplication::setDesktopFileName("ladder-editor");

  ladder::MainForm window;
  // Maximised; the geometry is set as well for desktops without a window manager.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  // The start-up picture, modal over the main window for about four seconds.
  ladder::WellcomeForm splash(&window);
  splash.exec();
  // A project named on the command line (a double click on a .ldr file)
  // opens once the splash is gone.
  window.openFromCommandLine(QApplication::arguments().mid(1));
  return app.exec();
}
