#pragma once
// WellcomeForm: the borderless start-up picture, shown modally for 21 ticks
// of 200 ms.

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

 private:
  QImage picture_;
  QTimer timer_;
  int splashCountdown_ = 20;
};

} // namespace ladder
