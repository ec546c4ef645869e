/*
 * Shows the program's cross-reference as a non-modal tool window: one top-level row per element
 * with its note and flags, and one child row per place it is used. refresh rebuilds the whole tree
 * while keeping the expanded groups and the current row, matched by their text. Activating a row
 * emits cellRequested with its stored grid cell.
 */
#include "ui/check/cross_reference_window.hpp"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/check/cross_reference.hpp"
#include "core/text/ui_texts.hpp"
#include "convert/qt_text.hpp"

namespace ladder {
namespace {

// Top-level rows store the place of their element's first use; child rows store their own place.
constexpr int kCellRole = Qt::UserRole;  // QPoint(column, line) of a place

} // namespace

CrossReferenceWindow::CrossReferenceWindow(const ProgramModel& model, QWidget* parent)
    : QDialog(parent, Qt::Tool), model_(model) {
  setObjectName("CrossReferenceWindow");
  setModal(false);
  resize(560, 520);
  auto* layout = new QVBoxLayout(this);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName("CrossReferenceTree");
  tree_->setColumnCount(4);
  tree_->setRootIsDecorated(true);
  tree_->setUniformRowHeights(true);
  tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(tree_);
  hint_ = new QLabel(this);
  layout->addWidget(hint_);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { activate(item); });
  connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { activate(item); });
  updateLanguage();
}

void CrossReferenceWindow::updateLanguage() {
  const Language l = language();
  setWindowTitle(qs(ui_text::kCrossReference, l));
  tree_->setHeaderLabels({qs(ui_text::kXrefElement, l) + " / " + qs(ui_text::kXrefPlace, l), qs(ui_text::kXrefUse, l),
                          qs(ui_text::kXrefNote, l), qs(ui_text::kXrefFlags, l)});
  hint_->setText(qs(ui_text::kXrefHint, l));
  refresh();
}

void CrossReferenceWindow::refresh() {
  const Language l = language();
  QString current;
  // The current row is remembered by the text of its first two columns, because every item is
  // recreated below; top rows have an empty second column.
  if (QTreeWidgetItem* item = tree_->currentItem()) current = item->text(0) + '|' + item->text(1);
  std::vector<QString> expanded;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    if (tree_->topLevelItem(i)->isExpanded()) expanded.push_back(tree_->topLevelItem(i)->text(0));
  }
  // On the first fill every group opens expanded; after that, only the groups that were open stay
  // expanded.
  const bool firstFill = tree_->topLevelItemCount() == 0;
  tree_->clear();
  for (const XrefEntry& entry : buildCrossReference(model_)) {
    auto* top = new QTreeWidgetItem(tree_);
    top->setText(0, qs(elementLabel(entry.kind, entry.number)));
    top->setText(2, qs(xrefNote(model_, entry)));
    top->setText(3, qs(xrefFlagsText(entry.flags, l)));
    // Entries with any flag set show their flag text in dark red.
    if (entry.flags != kXrefNone) top->setForeground(3, QColor(192, 0, 0));
    top->setData(0, kCellRole, QPoint(entry.uses.front().gridColumn, entry.uses.front().line));
    for (const XrefUse& use : entry.uses) {
      auto* child = new QTreeWidgetItem(top);
      child->setText(0, qs(xrefPlaceText(use, l)));
      child->setText(1, qs(xrefUseText(entry, use, l)));
      child->setData(0, kCellRole, QPoint(use.gridColumn, use.line));
    }
    top->setExpanded(firstFill || std::find(expanded.begin(), expanded.end(), top->text(0)) != expanded.end());
  }
  if (current.isEmpty()) return;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if ((*it)->text(0) + '|' + (*it)->text(1) == current) {
      tree_->setCurrentItem(*it);
      break;
    }
  }
}

void CrossReferenceWindow::activate(QTreeWidgetItem* item) {
  if (!item) return;
  const QPoint cell = item->data(0, kCellRole).toPoint();
  // A row without stored data converts to QPoint(0, 0), which fails this test and emits nothing.
  if (cell.x() > 0 && cell.y() > 0) emit cellRequested(GridCell{cell.x(), cell.y()});
}

} // namespace ladder
