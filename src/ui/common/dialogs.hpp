#pragma once
// Message boxes and file dialogs of the main window, behind one small
// interface so that tests can answer them without a person.

#include <QString>

#include "core/text/language_tables.hpp"

class QWidget;

namespace ladder {

enum class MessageIcon { Warning, Error, Information };
enum class MessageButtons { YesNo, Ok };
enum class MessageAnswer { Yes, No, Ok };
enum class RecoveryChoice { Restore, Discard, Later };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal box with one text; questions use YesNo, go on only on Yes and
  // have No as their default button.
  virtual MessageAnswer message(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) = 0;
  // The chosen project file, or an empty text when the user cancelled.
  virtual QString openProjectFile(QWidget* parent) = 0;
  // Asks before overwriting an existing file; empty when cancelled.
  virtual QString saveProjectFile(QWidget* parent) = 0;
  // The device of the Port menu's "Other port…" entry, starting from the
  // current one; empty when cancelled.
  virtual QString portPath(QWidget* parent, const QString& current) {
    (void)parent;
    (void)current;
    return {};
  }
  // A test script to run, or the file to save a recording to (asking before
  // overwriting); empty when cancelled.
  virtual QString openScriptFile(QWidget* parent) {
    (void)parent;
    return {};
  }
  virtual QString saveScriptFile(QWidget* parent) {
    (void)parent;
    return {};
  }
  // A machine file to load, or to save the rules to (asking before
  // overwriting); empty when cancelled.
  virtual QString openMachineFile(QWidget* parent) {
    (void)parent;
    return {};
  }
  virtual QString saveMachineFile(QWidget* parent) {
    (void)parent;
    return {};
  }
  // The start-up question for unsaved work kept from a run that did not
  // end properly; Later (the default) leaves it for the next start.
  virtual RecoveryChoice recoveryChoice(QWidget* parent, const QString& text) {
    (void)parent;
    (void)text;
    return RecoveryChoice::Later;
  }
};

// QMessageBox and QFileDialog, with button texts in the model's language.
// One of the message table's questions (a warning, No by default); true on Yes.
bool askYesNo(Dialogs& dialogs, QWidget* parent, Message question, Language language);

class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(const int32_t* languageTurkish) : languageTurkish_(languageTurkish) {}
  MessageAnswer message(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) override;
  QString openProjectFile(QWidget* parent) override;
  QString saveProjectFile(QWidget* parent) override;
  QString portPath(QWidget* parent, const QString& current) override;
  QString openScriptFile(QWidget* parent) override;
  QString saveScriptFile(QWidget* parent) override;
  QString openMachineFile(QWidget* parent) override;
  QString saveMachineFile(QWidget* parent) override;
  RecoveryChoice recoveryChoice(QWidget* parent, const QString& text) override;

 private:
  const int32_t* languageTurkish_;
};

// The file dialogs' filter and default extension.
inline constexpr char kProjectFilter[] = "LADDER (*.ldr)";
inline constexpr char kProjectSuffix[] = "ldr";
inline constexpr char kScriptSuffix[] = "events";
inline constexpr char kMachineSuffix[] = "machine";

} // namespace ladder
