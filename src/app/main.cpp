#include <QApplication>

#include "ui/app/main_window.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ladder::MainForm window;
  window.showMaximized();
  return app.exec();
}
