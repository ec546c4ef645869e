/*
 * A layout that places its visible items left to right in list order and wraps to a new line when
 * the next would pass the right edge. arrange either places the items or, for heightForWidth, only
 * measures the height they need.
 */
#include "ui/common/flow_row.hpp"

#include <QWidget>
#include <algorithm>

namespace ladder {

FlowRowLayout::FlowRowLayout(QWidget* parent, int spacing) : QLayout(parent) { setSpacing(spacing); }

// The layout owns its items, so each one is taken out and deleted.
FlowRowLayout::~FlowRowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowRowLayout::addItem(QLayoutItem* item) { items_.append(item); }

void FlowRowLayout::insertWidget(int index, QWidget* widget) {
  addChildWidget(widget);
  // The clamp turns a negative index into the front of the row.
  items_.insert(std::clamp<qsizetype>(index, 0, items_.size()), new QWidgetItem(widget));
  invalidate();
}

QLayoutItem* FlowRowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize FlowRowLayout::minimumSize() const {
  // As narrow as the widest control, one under another at worst.
  QSize size;
  for (const QLayoutItem* item : items_) {
    if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
  }
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowRowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowRowLayout::arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  int x = area.x();
  int y = area.y();
  int lineHeight = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;  // a hidden control
    const QSize size = item->sizeHint().expandedTo(item->minimumSize());
    // The first control on a line never wraps, so one wider than the row keeps a line of its own;
    // right() is the last pixel, hence the +1.
    if (x > area.x() && x + size.width() > area.right() + 1) {
      // No room left on this line: the control starts the next one.
      x = area.x();
      y += lineHeight + spacing();
      lineHeight = 0;
    }
    if (place) item->setGeometry(QRect(QPoint(x, y), size));
    x += size.width() + spacing();
    lineHeight = std::max(lineHeight, size.height());
  }
  const QMargins m = contentsMargins();
  // Example with no margins and spacing 4: controls 120 and 100 wide, 25 high, in width 200: 124 +
  // 100 > 200 wraps the second, y becomes 29, height 29 + 25 = 54.
  return y + lineHeight - rect.y() + m.bottom();
}

} // namespace ladder
