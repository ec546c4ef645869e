#pragma once
// Cell <-> pixel geometry of the ladder grid, without a widget: 13 columns
// of fixed widths, a 30-pixel header row and 120 lines of 60 pixels. Row 0
// and column 0 stay in place; the lines scroll by whole rows, the other
// columns sideways by pixels when the view is narrower than they are. The
// whole drawing can be zoomed: "logical" rectangles are those the cell
// painter draws in, the others are viewport pixels.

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

  // Pixels by which columns 1..12 are scrolled to the left (logical pixels).
  void setLeftOffset(int pixels) { leftOffset_ = pixels; }
  int leftOffset() const { return leftOffset_; }
  // The drawing's scale: 1 is the described size.
  void setZoom(double zoom) { zoom_ = zoom; }
  double zoom() const { return zoom_; }

  // The cell's rectangle in the painter's logical pixels, scrolling applied.
  QRect logicalCellRect(int column, int row) const;
  // The cell's rectangle in viewport pixels (row 0 is always at the top).
  QRect cellRect(int column, int row) const;
  // The cell under a viewport point, if any.
  std::optional<GridCell> cellAt(QPoint point) const;
  // Lines that fit wholly or partly in a viewport of this height.
  int visibleRows(int viewportHeight) const;
  int fullyVisibleRows(int viewportHeight) const;
  // How far the columns can scroll sideways in a viewport of this width.
  int maximumLeftOffset(int viewportWidth) const;

  // The zoom steps of Ctrl + wheel and Ctrl + plus / minus.
  static double zoomIn(double zoom);
  static double zoomOut(double zoom);

 private:
  int topRow_ = 1;
  int leftOffset_ = 0;
  double zoom_ = 1.0;
};

} // namespace ladder
