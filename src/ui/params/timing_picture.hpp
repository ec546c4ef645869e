#pragma once
// TimingPictureWidget: paints a timing picture of the core (a timer mode or
// the counter) in the current language with QPainter, so it is drawn at the
// screen's pixel ratio and stays crisp on high-DPI screens.

#include <QWidget>

#include "core/params/timing_pictures.hpp"

class QPainter;

namespace ladder {

// Paints the picture into rect.
void paintTimingPicture(QPainter& painter, const QRect& rect, const TimingPicture& picture, Language language);

class TimingPictureWidget final : public QWidget {
  Q_OBJECT

 public:
  explicit TimingPictureWidget(QWidget* parent = nullptr);
  // The picture, in the language, with the name screen readers announce.
  void setPicture(TimingPicture picture, Language language, const QString& accessibleName);
  const TimingPicture& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TimingPicture picture_;
  Language language_ = Language::Turkish;
};

} // namespace ladder
