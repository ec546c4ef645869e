#pragma once
// The main window's top row: its controls side by side in their order, and
// on a window too narrow for all of them the rest continues on a second
// line, so that no control is ever cut off or hidden. Hidden controls take
// no room.

#include <QLayout>
#include <QList>

namespace ladder {

class FlowRowLayout final : public QLayout {
 public:
  explicit FlowRowLayout(QWidget* parent, int spacing = 4);
  ~FlowRowLayout() override;

  void addItem(QLayoutItem* item) override;
  // Puts widget at index of the row's order (the end when index is past it).
  void insertWidget(int index, QWidget* widget);
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in rect (or only measures); the height they need.
  int arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> items_;
};

} // namespace ladder
