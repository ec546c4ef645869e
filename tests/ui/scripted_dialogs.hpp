#pragma once
// Dialogs answered by the test: every message is recorded, questions take
// the next scripted answer (No when none is left), file dialogs return the
// path the test set, the port question the device the test set.

#include <deque>
#include <vector>

#include <QWidget>

#include "ui/common/dialogs.hpp"

namespace ladder::testing_ui {

// A window's caption as the desktop shows it: Qt's "[*]" marker becomes
// "*" while the window is modified and disappears otherwise.
inline QString shownTitle(const QWidget& window) {
  QString title = window.windowTitle();
  return title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
}

struct ShownMessage {
  QString text;
  MessageIcon icon;
  MessageButtons buttons;
};

class ScriptedDialogs final : public Dialogs {
 public:
  MessageAnswer message(QWidget*, const QString& text, MessageIcon icon, MessageButtons buttons) override {
    shown.push_back({text, icon, buttons});
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answers.empty()) return MessageAnswer::No;
    const MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  QString openProjectFile(QWidget*) override {
    ++openDialogs;
    return openPath;
  }
  QString saveProjectFile(QWidget*) override {
    ++saveDialogs;
    return savePath;
  }
  QString portPath(QWidget*, const QString&) override {
    ++portDialogs;
    return otherPort;
  }

  QString openScriptFile(QWidget*) override { return scriptOpenPath; }
  QString saveScriptFile(QWidget*) override { return scriptSavePath; }

  RecoveryChoice recoveryChoice(QWidget*, const QString& text) override {
    recoveryQuestions.push_back(text);
    if (recoveryChoices.empty()) return RecoveryChoice::Later;
    const RecoveryChoice c = recoveryChoices.front();
    recoveryChoices.pop_front();
    return c;
  }

  std::vector<ShownMessage> shown;
  std::vector<QString> recoveryQuestions;
  std::deque<RecoveryChoice> recoveryChoices;
  std::deque<MessageAnswer> answers;
  QString openPath, savePath, otherPort, scriptOpenPath, scriptSavePath;
  int openDialogs = 0, saveDialogs = 0, portDialogs = 0;
};

} // namespace ladder::testing_ui
