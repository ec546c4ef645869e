#pragma once
// WellcomeForm: the borderless start-up picture, shown modally for 21 ticks
// of 200 ms; a click or a key closes it early.

#include <QDialog>
#include <QImage>
#include <QTimer>

namespace ladder {

class WellcomeForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 365;
  static constexpr int kHeight = 292;
  static constexpr int kTickMs = 200;

  explicit WellcomeForm(QWidget* parent = nullptr);

  // One tick of the countdown; the window closes when it goes below 0.
  void tick();
  int countdown() const { return splashCountdown_; }
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void dismiss();

  QImage picture_;
  QTimer timer_;
  int splashCountdown_ = 20;
};

} // namespace ladder
