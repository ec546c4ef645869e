#include "draw/grid_layout.hpp"

#include <algorithm>

namespace ladder {

int GridLayout::columnLeft(int column) {
  int left = 0;
  for (int c = 0; c < column && c < kGridColumnCount; ++c) left += kColumnWidths[c];
  return left;
}

QRect GridLayout::cellRect(int column, int row) const {
  const int top = row == 0 ? 0 : kHeaderHeight + (row - topRow_) * kRowHeight;
  return {columnLeft(column), top, kColumnWidths[column], row == 0 ? kHeaderHeight : kRowHeight};
}

std::optional<GridCell> GridLayout::cellAt(QPoint point) const {
  if (point.x() < 0 || point.x() >= kTotalWidth || point.y() < 0) return std::nullopt;
  int column = 0;
  for (int x = point.x(); column < kGridColumnCount && x >= kColumnWidths[column]; ++column) x -= kColumnWidths[column];
  if (point.y() < kHeaderHeight) return GridCell{column, 0};
  const int row = topRow_ + (point.y() - kHeaderHeight) / kRowHeight;
  if (row > kRowCount - 1) return std::nullopt;
  return GridCell{column, row};
}

int GridLayout::visibleRows(int viewportHeight) const {
  return std::max(0, (viewportHeight - kHeaderHeight + kRowHeight - 1) / kRowHeight);
}

int GridLayout::fullyVisibleRows(int viewportHeight) const {
  return std::max(1, (viewportHeight - kHeaderHeight) / kRowHeight);
}

} // namespace ladder
