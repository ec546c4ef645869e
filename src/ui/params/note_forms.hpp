#pragma once
// The notes windows of the discrete inputs, the discrete outputs and the
// auxiliary coils: the same table of ladder comment, LC flag and comment,
// each with its own size and Done position.

#include "ui/params/parameter_form.hpp"

namespace ladder {

class NoteForm : public ParameterForm {
  Q_OBJECT

 protected:
  NoteForm(QtDocument& document, Dialogs& dialogs, ParameterTable table, const char* prefix, QSize client,
           QPoint done, QWidget* parent);
  QSize clientSize() const override { return client_; }
  QPoint donePosition() const override { return done_; }

 private:
  QSize client_;
  QPoint done_;
};

class DiscreteInputForm final : public NoteForm {
  Q_OBJECT
 public:
  DiscreteInputForm(QtDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);
};

class DiscreteOutputForm final : public NoteForm {
  Q_OBJECT
 public:
  DiscreteOutputForm(QtDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);
};

class AuxiliaryForm final : public NoteForm {
  Q_OBJECT
 public:
  AuxiliaryForm(QtDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);
};

} // namespace ladder
