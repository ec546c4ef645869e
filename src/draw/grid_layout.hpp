#pragma once
// Cell <-> pixel geometry of the ladder grid, without a widget: 13 columns
// of fixed widths, a 30-pixel header row and 120 lines of 60 pixels. Row 0
// and column 0 stay in place; the lines scroll by whole rows.

#include <QPoint>
#include <QRect>
#include <array>
#include <optional>

#include "core/model/grid_columns.hpp"

namespace ladder {

class GridLayout {
 public:
  static constexpr std::array<int, kGridColumnCount> kColumnWidths = {30, 100, 30, 100, 30, 100, 30,
                                                                      100, 30, 100, 30, 100, 186};
  static constexpr int kHeaderHeight = 30;
  static constexpr int kRowHeight = 60;
  static constexpr int kRowCount = 121;  // header and 120 lines
  static constexpr int kTotalWidth = 966;

  static int columnLeft(int column);
  // The first line shown under the header; the lines above are scrolled away.
  void setTopRow(int row) { topRow_ = row; }
  int topRow() const { return topRow_; }

  // The cell's rectangle in viewport pixels (row 0 is always at the top).
  QRect cellRect(int column, int row) const;
  // The cell under a viewport point, if any.
  std::optional<GridCell> cellAt(QPoint point) const;
  // Lines that fit wholly or partly in a viewport of this height.
  int visibleRows(int viewportHeight) const;
  int fullyVisibleRows(int viewportHeight) const;

 private:
  int topRow_ = 1;
};

} // namespace ladder
