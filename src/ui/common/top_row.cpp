/*
 * Places controls into a wrapping row ordered by slot, keeping a sorted list of slots parallel to
 * the layout's items so that a slot's position is its layout index.
 */
#include "ui/common/top_row.hpp"

#include <algorithm>

#include "ui/common/flow_row.hpp"

namespace ladder {

namespace {

constexpr int kRowHeight = 28;

} // namespace

TopRow::TopRow(int leftMargin, QWidget* parent) : QWidget(parent), row_(new FlowRowLayout(this)) {
  setObjectName("TopRow");
  setMinimumHeight(kRowHeight);
  row_->setContentsMargins(leftMargin, 2, 2, 1);
}

void TopRow::place(TopRowSlot slot, QWidget* control, const char* name, int width, int height) {
  control->setParent(this);
  control->setObjectName(name);
  control->setMinimumSize(width, height);
  // Example: with WarningPanel and Pause present, an EditorButton goes to index 1, between them.
  const auto at = std::upper_bound(slots_.begin(), slots_.end(), slot);
  const int index = static_cast<int>(at - slots_.begin());
  slots_.insert(at, slot);
  row_->insertWidget(index, control);
}

} // namespace ladder
