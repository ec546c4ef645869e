#include "ui/device/differences_window.hpp"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/device/read_back.hpp"
#include "core/text/ui_texts.hpp"
#include "common/qt_text.hpp"

namespace ladder {
namespace {

constexpr int kCellRole = Qt::UserRole;  // QPoint(column, line) of a place in the diagram

} // namespace

DifferencesWindow::DifferencesWindow(const int32_t* languageTurkish, QWidget* parent)
    : QDialog(parent, Qt::Tool), languageTurkish_(languageTurkish) {
  setObjectName("DifferencesWindow");
  setModal(false);
  resize(620, 420);
  auto* layout = new QVBoxLayout(this);
  summary_ = new QLabel(this);
  summary_->setObjectName("DifferencesSummary");
  summary_->setWordWrap(true);
  layout->addWidget(summary_);
  list_ = new QTreeWidget(this);
  list_->setObjectName("DifferencesList");
  list_->setColumnCount(3);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(list_, 1);
  hint_ = new QLabel(this);
  hint_->setObjectName("DifferencesHint");
  hint_->setWordWrap(true);
  layout->addWidget(hint_);
  // A double click and Enter both activate an item.
  connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { activate(item); });
  updateLanguage();
}

void DifferencesWindow::showComparison(const TransferImage& image) {
  image_ = image;
  compared_ = true;
  fill();
  list_->setCurrentItem(list_->topLevelItem(0));
  show();
  raise();
  activateWindow();
  list_->setFocus(Qt::OtherFocusReason);
}

void DifferencesWindow::updateLanguage() {
  const Language l = language();
  setWindowTitle(qs(ui_text::kDifferencesTitle, l));
  list_->setHeaderLabels(
      {qs(ui_text::kDifferencePlace, l), qs(ui_text::kDifferenceProject, l), qs(ui_text::kDifferenceDevice, l)});
  list_->setAccessibleName(qs(ui_text::kDifferencesTitle, l));
  hint_->setText(qs(ui_text::kDifferencesHint, l));
  fill();
}

void DifferencesWindow::fill() {
  if (!compared_) return;
  const Language l = language();
  const int current = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
  list_->clear();
  const ComparisonResult result = CompareReadBack(image_, l);
  summary_->setText(qs(comparisonSummary(result, l)));
  summary_->setAccessibleName(summary_->text());
  for (const ImageDifference& difference : result.differences) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, qs(differencePlaceText(difference, l)));
    item->setText(1, qs(difference.project));
    item->setText(2, qs(difference.device));
    const GridCell cell = differenceCell(difference);
    item->setData(0, kCellRole, QPoint(cell.column, cell.row));
  }
  if (current >= 0 && current < list_->topLevelItemCount()) list_->setCurrentItem(list_->topLevelItem(current));
}

void DifferencesWindow::activate(QTreeWidgetItem* item) {
  if (!item) return;
  const QPoint cell = item->data(0, kCellRole).toPoint();
  if (cell.x() > 0 && cell.y() > 0) emit cellRequested(GridCell{cell.x(), cell.y()});
}

} // namespace ladder
