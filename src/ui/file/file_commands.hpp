#pragma once
// FileCommands: the File menu of the main window: New, Open, Examples, Save,
// Save As, the comparisons of the work with a project file or with its saved
// version, Recent Projects and Exit, with the project given on the command
// line and the unsaved work offered back from a recovery copy at start-up.
// Every whole project that comes in goes to the document as one replace.

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/model/grid_columns.hpp"
#include "core/text/language_tables.hpp"
#include "ui/common/dialogs.hpp"
#include "ui/common/menu_items.hpp"

class QAction;
class QMenu;
class QWidget;

namespace ladder {

class DifferencesWindow;
class QtDocument;
class RecentProjects;
class RecoveryKeeper;

// What the editor's command line asks for: Qt's own options are taken by
// QApplication before this sees the rest (the program name left out).
struct EditorArguments {
  QString file;           // one project to open
  QString unknownOption;  // the first option that is not ours
  bool tooManyFiles = false;
  bool version = false;   // --version: print the version, open no window
  bool help = false;      // --help or -h: print the usage, open no window
};
EditorArguments parseEditorArguments(const QStringList& arguments);

class FileCommands final : public QObject {
  Q_OBJECT

 public:
  // Exit closes window.
  FileCommands(QtDocument& document, Dialogs& dialogs, QWidget* window);

  QMenu* menu() const { return menu_; }
  // Where other parts add their File commands: above Recent Projects.
  QAction* commandsPlace() const;

  void FileNewItemClick();
  void FileOpenItemClick();
  void FileSaveItemClick();
  void FileSaveAsItemClick();
  // A new Turkish work on COM1 with ladder symbols, without asking.
  void newWork();
  // Opens a project as File Open does after its dialog: the same checks and
  // messages; a file that fails leaves the work as it was.
  void openProjectPath(const QString& path);
  // Opens a project from File → Recent Projects: the same question and the
  // same opening as File → Open.
  void openRecentProject(const QString& path);
  // `ladder-editor [FILE.ldr]`: opens FILE, or tells what is wrong with the
  // arguments and keeps the new work.
  void openFromCommandLine(const QStringList& arguments);
  // Offers the unsaved work that editors which did not end properly left
  // behind (start-up, after the splash).
  void offerRecovery();
  // An example project as new work: Save asks for a name.
  void openExample(const QString& path);
  // The differences of the work from a chosen project file, or from the file
  // it was last saved to, in the differences window.
  void compareWithProjectFile();
  void compareWithSavedVersion();
  DifferencesWindow* differencesWindow() const { return differences_; }
  void updateLanguage(Language language);

  // The folder of the example projects in a language: beside the program
  // (Windows), in the installed data folder, or in the sources; empty when
  // none has any.
  static QString examplesFolder(Language language);

 signals:
  // A place chosen in the differences window.
  void cellRequested(ladder::GridCell cell);
  void resourceRequested(int32_t kind, int32_t number);

 private:
  void fillExamples();
  void showDifferences(const QString& path);
  void tell(const QString& text, MessageIcon icon);
  void saveTo(const QString& path, bool keepBackup);
  Language language() const;

  QtDocument& document_;
  Dialogs& dialogs_;
  QWidget* window_;
  MenuItems menuItems_;
  QMenu* menu_;
  QMenu* examples_ = nullptr;
  RecentProjects* recentProjects_;
  DifferencesWindow* differences_;
  RecoveryKeeper* recovery_;
};

} // namespace ladder
