/*
 * Builds the timer parameters window. Six editable columns sit over the timer table, and below the
 * grid there is a block for the current timer's mode: a bold mode name, its timing picture, and a
 * read-only description to the right of the picture. layoutExtras fixes where that block starts
 * each time the window is shown. showSelection then fills and places its parts after every refill
 * and every move of the current row.
 */
#include "ui/params/timer_form.hpp"

#include <QLabel>
#include <QTextEdit>

#include "convert/qt_text.hpp"
#include "ui/params/timing_picture.hpp"

namespace ladder {
namespace {

// Offsets below the mode name's top: the picture starts 25 pixels down, the description 30.
constexpr int kPictureBelowName = 25;
constexpr int kDescriptionBelowName = 30;
constexpr int kDescriptionGap = 5;

} // namespace

TimerForm::TimerForm(QtDocument& document, Dialogs& dialogs, QWidget* parent)
    : ParameterForm(document, dialogs, ParameterTable::Timers, "TimerForm",
                    {{kTimerModeColumn, "TimerFunctionListBox"},
                     {kTimerPresetAColumn, "PresetAMaskEdit"},
                     {kTimerPresetBColumn, "PresetBMaskEdit"},
                     {kTimerUnitColumn, "TimerUnitListBox"},
                     {kTimerLadderCommentColumn, "LadderCommentMaskEdit"},
                     {kTimerCommentColumn, "CommentMaskEdit"}},
                    parent) {
  modeName_ = new QLabel(this);
  modeName_->setObjectName("TimerModeName");
  QFont bold = modeName_->font();
  bold.setPointSize(10);
  bold.setBold(true);
  modeName_->setFont(bold);

  picture_ = new TimingPictureWidget(this);
  picture_->setObjectName("ImageTimer");

  description_ = new QTextEdit(this);
  description_->setObjectName("RichEditTimer");
  description_->setReadOnly(true);
  // The description is for reading only and never takes the focus from the grid.
  description_->setFocusPolicy(Qt::NoFocus);
  QFont descriptionFont = description_->font();
  descriptionFont.setBold(true);
  description_->setFont(descriptionFont);
}

QSize TimerForm::clientSize() const {
  const TableSize table = tableSize(ParameterTable::Timers);
  // The window's height runs through the grid bottom, the 10-pixel gap, the 25 pixels down to the
  // picture and the description height, then a 64-pixel margin. The width is fixed at 840.
  const int pictureBottom = kParameterGridTop + table.height + 1 + 10 + kPictureBelowName + kModeDescriptionHeight;
  return {840, pictureBottom + 64};
}

void TimerForm::layoutExtras(const QRect& gridRect) {
  const auto widths = tableShape(ParameterTable::Timers).columnWidths;
  // The block lines up with the grid's second column, 4 pixels in, and starts 10 pixels below the
  // grid. QRect's bottom is inclusive, hence the + 1.
  modeBlock_ = QPoint(gridRect.left() + widths[0] + 4, gridRect.bottom() + 1 + 10);
}

void TimerForm::showSelection() {
  const Language lang = language();
  // With no current cell, currentRow is 0 and row 1 is shown.
  const TimerSetting* timer = model().timer(currentRow() > 0 ? currentRow() : 1);
  // A missing timer gives mode -1, which takes the unknown path below.
  const int32_t mode = timer ? timer->function : -1;
  const auto modes = timerModeTexts();
  const bool known = mode >= 0 && mode < static_cast<int32_t>(modes.size());

  // An unknown mode shows "?", hides the picture and leaves the description empty.
  modeName_->setText(known ? qs(modes[static_cast<std::size_t>(mode)].name, lang) : QStringLiteral("?"));
  modeName_->adjustSize();
  modeName_->move(modeBlock_);

  const PictureSize size = timerPictureSize(mode);
  picture_->setPicture(timerTimingPicture(mode), lang, modeName_->text());
  picture_->move(modeBlock_ + QPoint(0, kPictureBelowName));
  picture_->setVisible(known);

  // The description starts 5 pixels right of the picture, whose width comes from timerPictureSize
  // even for an unknown mode.
  description_->setGeometry(modeBlock_.x() + size.width + kDescriptionGap, modeBlock_.y() + kDescriptionBelowName,
                            kModeDescriptionWidth, kModeDescriptionHeight);
  description_->clear();
  if (known) description_->setPlainText(qs(modes[static_cast<std::size_t>(mode)].description, lang));
  // The description's accessible name follows the mode name, so it also reads "?" for an unknown
  // mode.
  description_->setAccessibleName(modeName_->text());
}

} // namespace ladder
