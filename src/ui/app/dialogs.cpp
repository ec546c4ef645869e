/*
 * Qt implementations of the editor's message box, project file choosers and port prompt. Each runs
 * modally and reduces the outcome to an enum answer, or to a path that is empty when cancelled.
 */
#include "ui/app/dialogs.hpp"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "core/text/ui_texts.hpp"
#include "ui/app/qt_text.hpp"

namespace ladder {

MessageAnswer QtDialogs::message(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) {
  // The flag is read through its pointer on every call, so a language switch made after
  // construction shows in the next box.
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
    box.exec();
    // Any way out other than clicking yes counts as No, for example Escape or closing the window.
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
  }
  box.addButton(qs(captions.ok, language), QMessageBox::AcceptRole);
  box.exec();
  // Always Ok, however the box was closed.
  return MessageAnswer::Ok;
}

QString QtDialogs::openProjectFile(QWidget* parent) {
  QFileDialog dialog(parent, QString(), QDir::currentPath(), kProjectFilter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Only a file that already exists can be chosen.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(kProjectSuffix);
  // Empty when cancelled or when nothing was selected; otherwise the first selected file.
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                 : QString();
}

QString QtDialogs::saveProjectFile(QWidget* parent) {
  QFileDialog dialog(parent, QString(), QDir::currentPath(), kProjectFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(kProjectSuffix);  // the overwrite question is the dialog's own
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                 : QString();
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
  dialog.setTextValue(current);
  dialog.setOkButtonText(qs(dialogButtonTexts().ok, language));
  // Surrounding spaces are trimmed. Cancel gives an empty string, and so does a blank entry, so
  // callers cannot tell the two apart.
  return dialog.exec() == QDialog::Accepted ? dialog.textValue().trimmed() : QString();
}

} // namespace ladder
