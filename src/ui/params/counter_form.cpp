/*
 * Counter parameter window built on ParameterForm with three mask-edited columns, plus two timing
 * pictures, one per language, stacked under the grid. clientSize sizes the window to hold the grid
 * and one picture below it, and layoutExtras places the pictures and shows only the one for the
 * current language.
 */
#include "ui/params/counter_form.hpp"

#include "convert/qt_text.hpp"
#include "ui/params/timing_picture.hpp"

namespace ladder {
namespace {

constexpr int kPictureGap = 10;

} // namespace

CounterForm::CounterForm(QtDocument& document, Dialogs& dialogs, QWidget* parent)
    : ParameterForm(document, dialogs, ParameterTable::Counters, "CounterForm",
                    {{kCounterPresetColumn, "CounterPresetMaskEdit"},
                     {kCounterLadderCommentColumn, "CounterLadderCommentMaskEdit"},
                     {kCounterCommentColumn, "CounterCommentMaskEdit"}},
                    parent) {
  const char* names[] = {"ImageCounterEN", "ImageCounterTR"};
  const Language languages[] = {Language::English, Language::Turkish};
  // names[i] and languages[i] pair up, so picture 0 is English and picture 1 Turkish, each
  // captioned with the counter table's title in its own language.
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    pictures_[i] = new TimingPictureWidget(this);
    pictures_[i]->setObjectName(names[i]);
    pictures_[i]->setPicture(counterTimingPicture(), languages[i],
                             qs(message(tableShape(ParameterTable::Counters).titleMessage, languages[i])));
  }
}

QSize CounterForm::clientSize() const {
  const TableSize table = tableSize(ParameterTable::Counters);
  // Width is the picture width plus 40; height stacks grid top, grid height, one pixel, the
  // 10-pixel gap, the picture height and 64 more.
  return {kCounterPictureSize.width + 40,
          kParameterGridTop + table.height + 1 + kPictureGap + kCounterPictureSize.height + 64};
}

void CounterForm::layoutExtras(const QRect& gridRect) {
  const bool turkish = language() == Language::Turkish;
  for (TimingPictureWidget* picture : pictures_) {
    // Both pictures share one spot, centred under the grid and 10 pixels below its bottom edge;
    // only one is visible.
    picture->move(gridRect.center().x() - kCounterPictureSize.width / 2, gridRect.bottom() + 1 + kPictureGap);
  }
  pictures_[1]->setVisible(turkish);
  pictures_[0]->setVisible(!turkish);
}

} // namespace ladder
