/*
 * Declares one About dialog parametrised by language and two thin subclasses that only fix that
 * language, so each needs just a parent.
 */
#pragma once
// The About windows: AboutForm in English, HakkindaForm in Turkish.

#include <QDialog>

#include "core/text/language_tables.hpp"

class QPushButton;

namespace ladder {

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  AboutWindow(Language language, QWidget* parent);
  // Gives callers the dialog's only button.
  QPushButton* okButton() const { return okButton_; }

 private:
  QPushButton* okButton_ = nullptr;
};

class AboutForm final : public AboutWindow {
  Q_OBJECT
 public:
  explicit AboutForm(QWidget* parent = nullptr) : AboutWindow(Language::English, parent) {}
};

class HakkindaForm final : public AboutWindow {
  Q_OBJECT
 public:
  explicit HakkindaForm(QWidget* parent = nullptr) : AboutWindow(Language::Turkish, parent) {}
};

} // namespace ladder
