#pragma once
// LcdPreview: a 16 x 2 character LCD drawn as the device's display looks:
// green-grey glass, a darker field for each character, dark glyphs. It shows
// two lines handed to it (Windows-1254, as the model keeps them) and can mark
// cells of the top line whose character the device shows differently. The
// cell in column 16 of the bottom row is always left plain, as the device
// keeps it for its own use. Not focusable; its accessible description reads
// the two lines.

#include <QString>
#include <QWidget>
#include <array>
#include <bitset>

#include "core/model/set_menu_rules.hpp"

namespace ladder {

class LcdPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCellSize = 15;
  static constexpr int kBorder = 3;

  explicit LcdPreview(QWidget* parent = nullptr);

  void setScreen(const LcdScreen& screen);
  void setMarked(std::bitset<kLcdColumns> topRow);
  std::bitset<kLcdColumns> marked() const { return marked_; }

  // The character a cell shows (row 0..1, column 0..15); a blank for the
  // plain bottom-right cell.
  QChar cell(int row, int column) const;
  // A whole row as shown.
  QString row(int row) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<QString, kLcdRows> lines_;
  std::bitset<kLcdColumns> marked_;
};

} // namespace ladder
