#pragma once
// TimerForm: the timer parameters window. Besides the table of the 16
// timers it shows, for the selected timer, its mode's name in bold, the
// mode's timing picture and the mode's description.

#include "ui/params/parameter_form.hpp"

class QTextEdit;

namespace ladder {

class TimingPictureWidget;

class TimerForm final : public ParameterForm {
  Q_OBJECT

 public:
  TimerForm(QtDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);

  QLabel* modeNameLabel() const { return modeName_; }
  TimingPictureWidget* picture() const { return picture_; }
  QTextEdit* description() const { return description_; }

 protected:
  QSize clientSize() const override;
  void layoutExtras(const QRect& gridRect) override;
  void showSelection() override;

 private:
  QLabel* modeName_ = nullptr;
  TimingPictureWidget* picture_ = nullptr;
  QTextEdit* description_ = nullptr;
  QPoint modeBlock_;  // where the mode's name goes
};

} // namespace ladder
