/*
 * Shows the start-up picture in a borderless modal dialog centred on the primary screen. It closes
 * itself after a countdown of timer ticks, or at once on a click or a key press. The picture is
 * decoded from the resources when the dialog is built; if it cannot be read, white is painted
 * instead.
 */
#include "ui/app/resources.hpp"
#include "ui/app/splash_form.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "ui/app/jpeg_image.hpp"

namespace ladder {

WellcomeForm::WellcomeForm(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
  ensureResources();
  setFixedSize(kWidth, kHeight);
  setModal(true);
  QFile file(QStringLiteral(":/ladder/splash.jpg"));
  if (file.open(QIODevice::ReadOnly)) picture_ = decodeJpeg(file.readAll());
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, &WellcomeForm::tick);
}

void WellcomeForm::tick() {
  // The countdown starts at 20 on each show, so the window closes on the 21st tick, 4.2 s at 200
  // ms.
  if (--splashCountdown_ < 0) {
    timer_.stop();
    accept();
  }
}

void WellcomeForm::showEvent(QShowEvent* event) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  splashCountdown_ = 20;
  timer_.start();
  QDialog::showEvent(event);
}

void WellcomeForm::mousePressEvent(QMouseEvent*) { dismiss(); }

void WellcomeForm::keyPressEvent(QKeyEvent*) { dismiss(); }

void WellcomeForm::dismiss() {
  timer_.stop();
  accept();
}

void WellcomeForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(rect(), Qt::white);
  } else {
    painter.drawImage(rect(), picture_);
  }
}

} // namespace ladder
