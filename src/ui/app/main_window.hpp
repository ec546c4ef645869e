#pragma once
// MainForm: the editor's main window. It owns the one program model of the
// process and hands it by reference to everything that shows or edits it.

#include <QMainWindow>

#include "core/model/program_model.hpp"

namespace ladder {

class MainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainForm(QWidget* parent = nullptr);

  ProgramModel& model() { return model_; }
  const ProgramModel& model() const { return model_; }

  // Title, then " - " and the project's base name once there is one.
  void UpdateMainFormCaption();

 private:
  ProgramModel model_;
};

} // namespace ladder
