/*
 * Maps between cell indices and pixels for GridLayout. Row 0 and column 0 never move; the other
 * rows shift by topRow_ and the other columns by leftOffset_, and cellRect then scales the result
 * by zoom_. cellAt reverses this: it divides by the zoom first and then walks the column widths in
 * logical pixels.
 */
#include "draw/grid_layout.hpp"

#include <QRectF>
#include <algorithm>
#include <array>
#include <cmath>

namespace ladder {
namespace {

// Ascending order is needed: zoomIn takes the first larger step and zoomOut the last smaller one.
constexpr std::array<double, 13> kZoomSteps = {0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

} // namespace

int GridLayout::columnLeft(int column) {
  int left = 0;
  // The loop stops at kGridColumnCount. Column 3 starts at 30 + 100 + 30 = 160.
  for (int c = 0; c < column && c < kGridColumnCount; ++c) left += kColumnWidths[c];
  return left;
}

QRect GridLayout::logicalCellRect(int column, int row) const {
  // A line's top is 30 + (row - topRow_) * 60. With topRow_ 1, row 3 starts at 150, and rows above
  // topRow_ get negative tops.
  const int top = row == 0 ? 0 : kHeaderHeight + (row - topRow_) * kRowHeight;
  const int left = columnLeft(column) - (column == 0 ? 0 : leftOffset_);
  return {left, top, kColumnWidths[column], row == 0 ? kHeaderHeight : kRowHeight};
}

QRect GridLayout::cellRect(int column, int row) const {
  const QRect logical = logicalCellRect(column, row);
  if (zoom_ == 1.0) return logical;
  const auto scaled = [this](int v) { return static_cast<int>(std::lround(v * zoom_)); };
  // The scaling rounds both corners, not the size, so neighbouring cells share edges. At zoom 1.1,
  // a cell from 30 to 130 becomes 33..142, and the next cell starts at 143.
  return QRect(QPoint(scaled(logical.left()), scaled(logical.top())),
               QPoint(scaled(logical.left() + logical.width()) - 1, scaled(logical.top() + logical.height()) - 1));
}

std::optional<GridCell> GridLayout::cellAt(QPoint point) const {
  const int x = static_cast<int>(std::floor(point.x() / zoom_));
  const int y = static_cast<int>(std::floor(point.y() / zoom_));
  if (x < 0 || y < 0) return std::nullopt;
  int column = 0;
  // A point in column 0 stays in column 0, whatever the sideways scroll.
  if (x >= kColumnWidths[0]) {
    int rest = x + leftOffset_;
    if (rest >= kTotalWidth) return std::nullopt;
    // With leftOffset_ 0 and x = 200, rest drops 200 → 170 → 70 → 40; 40 is less than 100, so the
    // result is column 3.
    for (; column < kGridColumnCount && rest >= kColumnWidths[column]; ++column) rest -= kColumnWidths[column];
  }
  if (y < kHeaderHeight) return GridCell{column, 0};
  const int row = topRow_ + (y - kHeaderHeight) / kRowHeight;
  if (row > kRowCount - 1) return std::nullopt;
  return GridCell{column, row};
}

int GridLayout::visibleRows(int viewportHeight) const {
  const int height = static_cast<int>(viewportHeight / zoom_);
  // Rounds up, so a partly shown line counts; fullyVisibleRows rounds down but never goes below 1.
  return std::max(0, (height - kHeaderHeight + kRowHeight - 1) / kRowHeight);
}

int GridLayout::fullyVisibleRows(int viewportHeight) const {
  const int height = static_cast<int>(viewportHeight / zoom_);
  return std::max(1, (height - kHeaderHeight) / kRowHeight);
}

int GridLayout::maximumLeftOffset(int viewportWidth) const {
  return std::max(0, kTotalWidth - static_cast<int>(viewportWidth / zoom_));
}

double GridLayout::zoomIn(double zoom) {
  for (double step : kZoomSteps) {
    // The 1e-6 margin keeps a zoom that only differs from a step by rounding from counting as
    // below that step. From 3.0 and above, the zoom stays at 3.0.
    if (step > zoom + 1e-6) return step;
  }
  return kZoomSteps.back();
}

double GridLayout::zoomOut(double zoom) {
  for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
    if (*it < zoom - 1e-6) return *it;
  }
  return kZoomSteps.front();
}

} // namespace ladder
