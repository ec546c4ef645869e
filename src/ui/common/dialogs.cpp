/*
 * Implements the dialog interface with Qt's message boxes, file dialogs and an input dialog. Each
 * call reads the language flag through the stored pointer, so captions follow the language of the
 * moment. The folders last used for projects and for scripts or machine files, and the last port
 * typed, are kept in QSettings between runs and seed the next dialog. askYesNo builds on message
 * for the message table's questions.
 */
#include "ui/common/dialogs.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include "core/text/ui_texts.hpp"
#include "convert/qt_text.hpp"

namespace ladder {

MessageAnswer QtDialogs::message(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) {
  const Language language = languageFromFlag(*languageTurkish_);
  QMessageBox box(parent);
  box.setWindowTitle(qs(kMainWindowTitle));
  box.setText(text);
  // Any icon other than Warning or Error shows as Information.
  box.setIcon(icon == MessageIcon::Warning ? QMessageBox::Warning
              : icon == MessageIcon::Error ? QMessageBox::Critical
                                           : QMessageBox::Information);
  const DialogButtonTexts captions = dialogButtonTexts();
  if (buttons == MessageButtons::YesNo) {
    QPushButton* yes = box.addButton(qs(captions.yes, language), QMessageBox::YesRole);
    QPushButton* no = box.addButton(qs(captions.no, language), QMessageBox::NoRole);
    // Every question the editor asks would discard or overwrite work on Yes:
    // Enter must not say Yes.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    // Escape or closing the box clicks No, so only the Yes button answers Yes.
    box.exec();
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
  }
  // Every button set other than YesNo gets one OK button and answers Ok whatever the user does.
  box.addButton(qs(captions.ok, language), QMessageBox::AcceptRole);
  box.exec();
  return MessageAnswer::Ok;
}

namespace {

// The project dialogs open in the folder the user last took a project from
// or saved one to (kept in the user's settings), else the current folder;
// the test-script dialogs in the folder of the last script, else the
// projects' folder.
constexpr char kLastFolderKey[] = "dialogs/lastFolder";
constexpr char kLastScriptFolderKey[] = "dialogs/lastScriptFolder";
constexpr char kLastOtherPortKey[] = "dialogs/lastOtherPort";

// Example: a script folder that no longer exists falls back to the projects' folder, and that in
// turn to the current folder when its own setting is empty or gone.
QString lastFolder(const char* key = kLastFolderKey) {
  const QString folder = QSettings().value(key).toString();
  if (!folder.isEmpty() && QDir(folder).exists()) return folder;
  return key == kLastFolderKey ? QDir::currentPath() : lastFolder();
}

QString chosenFile(QFileDialog& dialog, const char* key = kLastFolderKey) {
  // A cancelled dialog returns an empty text and leaves the stored folder as it was; otherwise the
  // folder of the first chosen file is remembered under key.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString file = dialog.selectedFiles().first();
  QSettings().setValue(key, QFileInfo(file).absolutePath());
  return file;
}

// A test script's or a machine file's dialog: titled by its command, in the
// scripts' folder (they live side by side).
QString chosenScript(QWidget* parent, const Text& title, QFileDialog::AcceptMode mode, Language language,
                     const Text& filter = ui_text::kScriptFilter, const char* suffix = kScriptSuffix) {
  // Menu captions carry '&' accelerator markers, which are stripped for the window title.
  QFileDialog dialog(parent, qs(title, language).remove('&'), lastFolder(kLastScriptFolderKey), qs(filter, language));
  dialog.setAcceptMode(mode);
  // Only opening restricts the choice to existing files; saving may name a new one.
  if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
  // The suffix is added when the user types a name without one.
  dialog.setDefaultSuffix(suffix);
  return chosenFile(dialog, kLastScriptFolderKey);
}

} // namespace

// Only an explicit Yes counts: No, Escape and closing all give false.
bool askYesNo(Dialogs& dialogs, QWidget* parent, Message question, Language language) {
  return dialogs.message(parent, qs(message(question, language)), MessageIcon::Warning, MessageButtons::YesNo) ==
         MessageAnswer::Yes;
}

QString QtDialogs::openProjectFile(QWidget* parent) {
  // Both project dialogs share one folder setting, so a folder opened from also becomes the next
  // save's start.
  QFileDialog dialog(parent, QString(), lastFolder(), kProjectFilter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(kProjectSuffix);
  return chosenFile(dialog);
}

QString QtDialogs::saveProjectFile(QWidget* parent) {
  QFileDialog dialog(parent, QString(), lastFolder(), kProjectFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(kProjectSuffix);  // the overwrite question is the dialog's own
  return chosenFile(dialog);
}

QString QtDialogs::openScriptFile(QWidget* parent) {
  return chosenScript(parent, ui_text::kRunTestScriptItem, QFileDialog::AcceptOpen, languageFromFlag(*languageTurkish_));
}

QString QtDialogs::saveScriptFile(QWidget* parent) {
  return chosenScript(parent, ui_text::kSaveRecordingItem, QFileDialog::AcceptSave, languageFromFlag(*languageTurkish_));
}

QString QtDialogs::openMachineFile(QWidget* parent) {
  return chosenScript(parent, ui_text::kMachineLoad, QFileDialog::AcceptOpen, languageFromFlag(*languageTurkish_),
                      ui_text::kMachineFilter, kMachineSuffix);
}

QString QtDialogs::saveMachineFile(QWidget* parent) {
  return chosenScript(parent, ui_text::kMachineSave, QFileDialog::AcceptSave, languageFromFlag(*languageTurkish_),
                      ui_text::kMachineFilter, kMachineSuffix);
}

QString QtDialogs::portPath(QWidget* parent, const QString& current) {
  const Language language = languageFromFlag(*languageTurkish_);
  QInputDialog dialog(parent);
  dialog.setWindowTitle(qs(ui_text::kOtherPortCaption, language));
#ifdef Q_OS_WIN
  dialog.setLabelText(qs(ui_text::kOtherPortPromptWindows, language));
#else
  dialog.setLabelText(qs(ui_text::kOtherPortPrompt, language));
#endif
  // The port in use, else the one typed last time (a user's setting, never
  // the project's).
  dialog.setTextValue(!current.isEmpty() ? current : QSettings().value(kLastOtherPortKey).toString());
  dialog.setOkButtonText(qs(dialogButtonTexts().ok, language));
  if (dialog.exec() != QDialog::Accepted) return {};
  // Surrounding spaces are dropped; a blank entry is returned empty, as a cancel is, and is not
  // stored.
  const QString port = dialog.textValue().trimmed();
  if (!port.isEmpty()) QSettings().setValue(kLastOtherPortKey, port);
  return port;
}

RecoveryChoice QtDialogs::recoveryChoice(QWidget* parent, const QString& text) {
  const Language language = languageFromFlag(*languageTurkish_);
  // Buttons are added one by one after NoButton so that each has its own caption.
  QMessageBox box(QMessageBox::Question, qs(ui_text::kRecoveryTitle, language), text, QMessageBox::NoButton, parent);
  QPushButton* restore = box.addButton(qs(ui_text::kRecoveryRestore, language), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(qs(ui_text::kRecoveryDiscard, language), QMessageBox::DestructiveRole);
  QPushButton* later = box.addButton(qs(ui_text::kRecoveryLater, language), QMessageBox::RejectRole);
  // Enter restores; Escape or closing the box falls to Later, the same answer as any click not on
  // Restore or Discard.
  box.setDefaultButton(restore);
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == restore) return RecoveryChoice::Restore;
  if (box.clickedButton() == discard) return RecoveryChoice::Discard;
  return RecoveryChoice::Later;
}

} // namespace ladder
