/*
 * Shows the result of a warnings check in two places: a red panel in the top row that steps
 * through four words once a second while there are warnings, and a modal WarningForm holding their
 * lines. A result can be passed in through ShowWarnings or produced here by checking the model. A
 * mouse release on the panel runs a new check and then opens the list. wordIndex_ is the state the
 * timer and the panel text share.
 */
#include "ui/check/warnings_indicator.hpp"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "convert/qt_text.hpp"
#include "core/sim/panel_layout.hpp"
#include "ui/check/warning_form.hpp"
#include "ui/common/top_row.hpp"

namespace ladder {

namespace {

// The panel: white bold words on red.
QLabel* makePanel() {
  auto* panel = new QLabel;
  panel->setAlignment(Qt::AlignCenter);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, QColor(255, 0, 0));
  palette.setColor(QPalette::WindowText, QColor(255, 255, 255));
  panel->setPalette(palette);
  QFont bold = panel->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  panel->setFont(bold);
  panel->setCursor(Qt::PointingHandCursor);
  // The blinking panel keeps its place while it is off, so that the buttons
  // do not jump when warnings come and go.
  QSizePolicy keep = panel->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  panel->setSizePolicy(keep);
  return panel;
}

} // namespace

WarningsIndicator::WarningsIndicator(const ProgramModel& model, TopRow& topRow, QWidget* window)
    : QObject(window), model_(model), panel_(makePanel()), timer2_(new QTimer(this)),
      form_(new WarningForm(&model.languageTurkish, window)) {
  setObjectName("WarningsIndicator");
  // 81 is the panel's least width in the row.
  topRow.place(TopRowSlot::WarningPanel, panel_, "WarningPanel", 81);
  panel_->hide();
  panel_->installEventFilter(this);
  timer2_->setObjectName("Timer2");
  timer2_->setInterval(1000);
  connect(timer2_, &QTimer::timeout, this, &WarningsIndicator::Timer2Timer);
}

Language WarningsIndicator::language() const { return languageFromFlag(model_.languageTurkish); }

void WarningsIndicator::CheckWarningsAndShow() { ShowWarnings(ladder::CheckWarnings(model_)); }

void WarningsIndicator::ShowWarnings(const std::vector<Warning>& warnings) {
  // The list keeps the language of the moment it was written.
  form_->setLines(warningsMemoLines(warnings, language()));
  // Each new result restarts the blink from the first word, and the text is set even when the
  // panel is about to hide.
  wordIndex_ = 1;
  DisplayWarningMessage();
  if (!warnings.empty()) {
    timer2_->start();
    panel_->show();
  } else {
    timer2_->stop();
    panel_->hide();
  }
}

void WarningsIndicator::review() { form_->exec(); }

void WarningsIndicator::DisplayWarningMessage() {
  // The clamp keeps any index within the four words; 1..4 maps to elements 0..3.
  const int index = std::clamp(wordIndex_, 1, 4);
  panel_->setText(qs(warningPanelWords()[static_cast<std::size_t>(index - 1)], language()));
}

void WarningsIndicator::Timer2Timer() {
  wordIndex_ = nextWarningWord(wordIndex_);
  DisplayWarningMessage();
}

void WarningsIndicator::WarningPanelClick() {
  CheckWarningsAndShow();
  review();
}

void WarningsIndicator::updateLanguage(Language language) {
  DisplayWarningMessage();
  panel_->setAccessibleName(qs(warningPanelWords()[3], language));
  form_->updateLanguage();
}

bool WarningsIndicator::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_ && event->type() == QEvent::MouseButtonRelease) {
    WarningPanelClick();
    // Returning true consumes the click.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

} // namespace ladder
