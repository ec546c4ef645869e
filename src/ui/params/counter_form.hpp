#pragma once
// CounterForm: the counter parameters window: the table of the 16 counters
// and, centred below it, the counter's explanatory picture in the current
// language.

#include "ui/params/parameter_form.hpp"

namespace ladder {

class TimingPictureWidget;

class CounterForm final : public ParameterForm {
  Q_OBJECT

 public:
  CounterForm(QtDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);

  TimingPictureWidget* englishPicture() const { return pictures_[0]; }
  TimingPictureWidget* turkishPicture() const { return pictures_[1]; }

 protected:
  QSize clientSize() const override;
  void layoutExtras(const QRect& gridRect) override;

 private:
  std::array<TimingPictureWidget*, 2> pictures_{};  // ImageCounterEN, ImageCounterTR
};

} // namespace ladder
