/*
 * Builds the File menu and runs its commands against the open QtDocument: new, open, the examples
 * sub-menu, save, save as, the two comparisons and exit. Every load goes through openProject into
 * a separate ProgramModel, which reaches the document through replace only after loading succeeds,
 * with an origin that tells how the work came to be. Saving writes a copy of the model and passes
 * that copy to markSaved. The recent-projects list, the recovery keeper and the differences window
 * are created here with this object or the window as their parent, and their captions follow
 * updateLanguage.
 */
#include "ui/file/file_commands.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

#include "convert/qt_path.hpp"
#include "convert/qt_text.hpp"
#include "core/edit/work_keeping.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "core/text/ui_texts.hpp"
#include "ui/file/recent_projects.hpp"
#include "ui/file/recovery_keeper.hpp"
#include "ui/common/qt_document.hpp"
#include "ui/device/differences_window.hpp"

namespace ladder {

FileCommands::FileCommands(QtDocument& document, Dialogs& dialogs, QWidget* window)
    : QObject(window), document_(document), dialogs_(dialogs), window_(window) {
  setObjectName("FileCommands");
  menu_ = menuItems_.addMenu(window, MainMenuItem::File, "FileMenuItem");
  // Each entry joins a main-menu item, an object name, its keys and the member slot it triggers.
  struct Entry {
    MainMenuItem item;
    const char* name;
    QKeySequence keys;
    void (FileCommands::*slot)();
  };
  const auto addEntry = [this](const Entry& e) {
    connect(menuItems_.add(menu_, e.item, e.name, e.keys), &QAction::triggered, this, e.slot);
  };
  addEntry({MainMenuItem::FileNew, "FileNewItem", QKeySequence(Qt::CTRL | Qt::Key_N), &FileCommands::FileNewItemClick});
  addEntry({MainMenuItem::FileOpen, "FileOpenItem", QKeySequence(Qt::CTRL | Qt::Key_O), &FileCommands::FileOpenItemClick});
  examples_ = new QMenu(menu_);
  examples_->setObjectName("ExamplesMenu");
  examples_->menuAction()->setObjectName("ExamplesMenuItem");
  menu_->addMenu(examples_);
  connect(examples_, &QMenu::aboutToShow, this, &FileCommands::fillExamples);
  addEntry({MainMenuItem::FileSave, "FileSaveItem", QKeySequence(Qt::CTRL | Qt::Key_S), &FileCommands::FileSaveItemClick});
  addEntry({MainMenuItem::FileSaveAs, "FileSaveAsItem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
            &FileCommands::FileSaveAsItemClick});
  menu_->addSeparator();
  connect(menuItems_.add(menu_, ui_text::kCompareWithFileItem, "CompareWithFileItem"), &QAction::triggered, this,
          &FileCommands::compareWithProjectFile);
  connect(menuItems_.add(menu_, ui_text::kCompareWithSavedItem, "CompareWithSavedItem"), &QAction::triggered, this,
          &FileCommands::compareWithSavedVersion);
  menu_->addSeparator();
  QAction* exit = menuItems_.add(menu_, MainMenuItem::FileExit, "FileExitItem", QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(exit, &QAction::triggered, window, &QWidget::close);
  recentProjects_ = new RecentProjects(menu_, exit, this);
  connect(recentProjects_, &RecentProjects::openRequested, this, &FileCommands::openRecentProject);
  // Unsaved work is kept in a recovery copy.
  recovery_ = new RecoveryKeeper(document_, QString(), this);
  // The window is given the address of the model's language flag rather than a language value.
  differences_ = new DifferencesWindow(&document_.model().languageTurkish, window);
  differences_->setObjectName("ProjectDifferencesWindow");
  connect(differences_, &DifferencesWindow::cellRequested, this, &FileCommands::cellRequested);
  connect(differences_, &DifferencesWindow::resourceRequested, this, &FileCommands::resourceRequested);
}

// Three places are tried in order: Examples/<tr|en> beside the executable,
// ../share/ladder-editor/examples/<tr|en> relative to it, then the source folder fixed at build
// time. The first that holds at least one .ldr file wins; if none does, the result is an empty
// string.
QString FileCommands::examplesFolder(Language language) {
  const QString sub = language == Language::Turkish ? QStringLiteral("tr") : QStringLiteral("en");
  const QDir program(QCoreApplication::applicationDirPath());
  for (const QString& folder : {program.filePath(QStringLiteral("Examples/") + sub),
                                program.filePath(QStringLiteral("../share/ladder-editor/examples/") + sub),
                                QStringLiteral(LADDER_EXAMPLES_SOURCE_DIR "/") + sub}) {
    if (!QDir(folder).entryList({QStringLiteral("*.ldr")}, QDir::Files).isEmpty()) return QDir::cleanPath(folder);
  }
  return {};
}

// The examples of the current language, in the order of their titles; a
// file without a title is listed by its name.
void FileCommands::fillExamples() {
  examples_->clear();
  const Language l = language();
  const QDir folder(examplesFolder(l));
  // An empty folder string gives a QDir whose path is ".", so that case is caught as well and
  // lists nothing instead of the current directory.
  QStringList files = folder.path().isEmpty() || folder.path() == "." ? QStringList()
                                                                      : folder.entryList({QStringLiteral("*.ldr")}, QDir::Files, QDir::Name);
  std::vector<std::pair<QString, QString>> entries;  // title, path
  // Files named in kExampleTitles come first, in that table's order and under their translated
  // titles. removeOne takes each of them out, so the rest follow in name order under their base
  // names. For example, with a.ldr and b.ldr where only b is in the table, the menu lists b's
  // title, then "a".
  for (const ui_text::ExampleTitle& known : ui_text::kExampleTitles) {
    const QString file = qs(known.name) + QStringLiteral(".ldr");
    if (files.removeOne(file)) entries.emplace_back(qs(known.title, l), folder.filePath(file));
  }
  for (const QString& file : files) entries.emplace_back(QFileInfo(file).completeBaseName(), folder.filePath(file));
  // An empty folder still gives a menu, with one disabled entry that says there are no examples.
  if (entries.empty()) examples_->addAction(qs(ui_text::kNoExamples, l))->setEnabled(false);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& [title, path] = entries[i];
    QAction* a = examples_->addAction(QString::fromStdString(numberedMenuCaption(i, title.toStdString())));
    a->setObjectName(QStringLiteral("Example_") + QFileInfo(path).completeBaseName());
    // path = path copies the string into the lambda, since a structured binding cannot be captured
    // directly in C++17.
    connect(a, &QAction::triggered, this, [this, path = path] { openExample(path); });
  }
}

void FileCommands::openExample(const QString& path) {
  if (!askYesNo(dialogs_, window_, Message::OpenWork, language())) return;
  // An example loads into a freshly initialized model and arrives as new work, and it is not added
  // to the recent projects.
  ProgramModel example;
  Initialize_All(example);
  const LoadResult loaded = openProject(corePath(path), example);
  if (!loaded.ok()) {
    tell(qs(loadErrorText(loaded, language())), MessageIcon::Error);
    return;
  }
  document_.replace(std::move(example), ProjectOrigin::NewWork);
}

void FileCommands::compareWithProjectFile() {
  const QString path = dialogs_.openProjectFile(window_);
  if (!path.isEmpty()) showDifferences(path);
}

// Compares the file on disk at the project's name with the model in memory; a work that was never
// saved has nothing to compare with.
void FileCommands::compareWithSavedVersion() {
  if (document_.model().projectFileName.empty()) {
    tell(qs(ui_text::kNotSavedYet, language()), MessageIcon::Information);
    return;
  }
  showDifferences(qtPath(document_.model().projectFileName));
}

void FileCommands::showDifferences(const QString& path) {
  ProgramModel file;
  Initialize_All(file);
  const LoadResult loaded = openProject(corePath(path), file);
  if (!loaded.ok()) {
    tell(QDir::toNativeSeparators(path) + ":\n" + qs(loadErrorText(loaded, language())), MessageIcon::Error);
    return;
  }
  // The loaded file goes first and the open work second; only the file name, without its folder,
  // labels the file.
  differences_->showProjectDifferences(file, document_.model(), QFileInfo(path).fileName());
}

QAction* FileCommands::commandsPlace() const { return recentProjects_->menu()->menuAction(); }

Language FileCommands::language() const { return document_.language(); }

void FileCommands::tell(const QString& text, MessageIcon icon) {
  dialogs_.message(window_, text, icon, MessageButtons::Ok);
}

void FileCommands::newWork() {
  ProgramModel fresh;
  Initialize_All(fresh);
  document_.replace(std::move(fresh), ProjectOrigin::NewWork);
}

void FileCommands::FileNewItemClick() {
  if (askYesNo(dialogs_, window_, Message::NewWork, language())) newWork();
}

void FileCommands::FileOpenItemClick() {
  if (!askYesNo(dialogs_, window_, Message::OpenWork, language())) return;
  const QString path = dialogs_.openProjectFile(window_);
  if (!path.isEmpty()) openProjectPath(path);
}

void FileCommands::openRecentProject(const QString& path) {
  if (askYesNo(dialogs_, window_, Message::OpenWork, language())) openProjectPath(path);
}

void FileCommands::openProjectPath(const QString& path) {
  // A file that fails leaves the work as it was.
  ProgramModel opened = document_.model();
  const LoadResult loaded = openProject(corePath(path), opened);
  if (!loaded.ok()) {
    tell(qs(loadErrorText(loaded, language())), MessageIcon::Error);
    return;
  }
  // Only a file that loaded joins the recent list.
  recentProjects_->add(path);
  // The project brings its own language, port and symbol style.
  document_.replace(std::move(opened), ProjectOrigin::OpenedFile);
}

void FileCommands::openFromCommandLine(const QStringList& arguments) {
  const EditorArguments parsed = parseEditorArguments(arguments);
  const QString usage = qs(ui_text::kCommandLineUsage, language());
  // An unknown option is reported before too many files. --version and --help are not acted on
  // here, and with no error and no file nothing happens.
  if (!parsed.unknownOption.isEmpty()) {
    tell(qs(ui_text::kUnknownOption, language()) + parsed.unknownOption + "\n\n" + usage, MessageIcon::Error);
  } else if (parsed.tooManyFiles) {
    tell(usage, MessageIcon::Error);
  } else if (!parsed.file.isEmpty()) {
    openProjectPath(parsed.file);
  }
}

// Arguments are scanned in order, and "--" ends the options, so later arguments are files even
// when they start with '-'. Only the first unknown option is kept, and a lone "-" counts as a
// file. For example, -z a -- -b gives unknownOption -z and two files, so tooManyFiles is set and
// file stays empty.
EditorArguments parseEditorArguments(const QStringList& arguments) {
  EditorArguments parsed;
  bool optionsEnded = false;
  QStringList files;
  for (const QString& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "--version") {
      parsed.version = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      parsed.help = true;
    } else if (!optionsEnded && argument.startsWith('-') && argument.size() > 1) {
      if (parsed.unknownOption.isEmpty()) parsed.unknownOption = argument;
    } else {
      files << argument;
    }
  }
  parsed.tooManyFiles = files.size() > 1;
  if (files.size() == 1) parsed.file = files.first();
  return parsed;
}

void FileCommands::offerRecovery() {
  for (const RecoveryKeeper::Left& left : recovery_->leftBehind()) {
    ProgramModel copy;
    // A copy without a note still gets a default note for the warning text.
    const RecoveryNote note = left.info.value_or(RecoveryNote{});
    const LoadResult loaded = openProject(corePath(left.copy), copy);
    // A copy that has no note or fails to load is reported and set aside, and the next copy is
    // tried. The reason is empty when only the note is missing.
    if (!left.info || !loaded.ok()) {
      const std::string reason = loaded.ok() ? std::string() : loadErrorText(loaded, language());
      tell(qs(damagedRecoveryText(note, reason, language())), MessageIcon::Warning);
      RecoveryKeeper::setAside(left);
      continue;
    }
    switch (dialogs_.recoveryChoice(window_, qs(recoveryQuestion(note, language())))) {
      case RecoveryChoice::Restore:
        // The restored work takes back the project file name recorded in the note, so Save writes
        // to that file again.
        copy.projectFileName = note.project;
        RecoveryKeeper::remove(left);
        document_.replace(std::move(copy), ProjectOrigin::RecoveryCopy);
        return;  // one restored work; any other copy waits for the next start
      // Discard deletes the copy, while Later leaves it where it is.
      case RecoveryChoice::Discard: RecoveryKeeper::remove(left); break;
      case RecoveryChoice::Later: break;
    }
  }
}

void FileCommands::FileSaveItemClick() {
  // Without a file name, Save becomes Save As.
  if (document_.model().projectFileName.empty()) {
    FileSaveAsItemClick();
    return;
  }
  saveTo(qtPath(document_.model().projectFileName), true);
}

void FileCommands::FileSaveAsItemClick() {
  const QString path = dialogs_.saveProjectFile(window_);
  if (!path.isEmpty()) saveTo(path, false);
}

void FileCommands::saveTo(const QString& path, bool keepBackup) {
  // Save keeps the previous file as a backup and Save As does not. markSaved receives the copy
  // that was written. A failure shows the system's error text and leaves the work unsaved and out
  // of the recent list.
  ProgramModel written = document_.model();
  const SaveResult saved =
      saveProject(written, corePath(path), keepBackup ? SaveBackup::KeepPrevious : SaveBackup::None);
  if (!saved.ok()) {
    tell(qs(saved.systemError), MessageIcon::Error);
    return;
  }
  recentProjects_->add(path);
  document_.markSaved(written);
}

void FileCommands::updateLanguage(Language language) {
  menuItems_.retranslate(language);
  examples_->setTitle(qs(ui_text::kExamplesMenu, language));
  // The examples are listed again because their folder and titles depend on the language.
  fillExamples();
  recentProjects_->updateLanguage(language);
  differences_->updateLanguage();
}

} // namespace ladder
