#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "core/text/ui_texts.hpp"
#include "ladder_version.hpp"
#include "ui/file/file_commands.hpp"
#include "ui/app/main_window.hpp"
#include "ui/app/splash_form.hpp"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// --version and --help print to the terminal the program was started from.
// A Windows program with windows has no console of its own: it writes to
// the console of the command prompt that started it, unless its output
// already goes to a file or a pipe.
void printToTerminal(const std::string& text) {
#ifdef Q_OS_WIN
  if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN && AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "w", stdout);
  }
#endif
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
  // --version and --help answer before anything needs a display (over ssh,
  // in a script, on a machine without a desktop).
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const ladder::EditorArguments early = ladder::parseEditorArguments(arguments);
  if (early.version) {
    printToTerminal("ladder-editor " + std::string(ladder::kProgramVersion) + "\n");
    return 0;
  }
  if (early.help) {
    printToTerminal(std::string(ladder::ui_text::kCommandLineHelp.in(ladder::Language::English)) + "\n");
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("ladder-editor");
  QApplication::setOrganizationName("ladder-editor");
  QApplication::setApplicationVersion(QString::fromUtf8(ladder::kProgramVersion.data(),
                                                        static_cast<qsizetype>(ladder::kProgramVersion.size())));
  QApplication::setDesktopFileName("ladder-editor");

  ladder::MainForm window;
  if (window.restoreWindowState()) {
    window.show();  // as the user left it, maximised or not
  } else {
    // Maximised; the geometry is set as well for desktops without a window manager.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
  }
  // The start-up picture, modal over the main window for about four seconds.
  ladder::WellcomeForm splash(&window);
  splash.exec();
  // Unsaved work a crash or a power cut left behind is offered first; a
  // project named on the command line (a double click on a .ldr file) then
  // opens as File → Open would open it.
  window.offerRecovery();
  window.openFromCommandLine(QApplication::arguments().mid(1));
  return app.exec();
}
