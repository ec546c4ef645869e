/*
 * A tool window that lists either the differences between the project and the device in a
 * read-back transfer image, or those between a project file and the work in progress.
 * showComparison and showProjectDifferences store which of the two is shown and its inputs.
 * updateLanguage rebuilds the title, headers and whole list from that stored data, and present
 * shows and focuses the window. Activating an item asks for a diagram cell or a resource through
 * signals.
 */
#include "ui/device/differences_window.hpp"

#include <QHeaderView>
#include <algorithm>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/device/read_back.hpp"
#include "core/review/project_diff.hpp"
#include "core/text/ui_texts.hpp"
#include "convert/qt_text.hpp"

namespace ladder {
namespace {

// Items without a place hold no data here, which reads back as QPoint(0, 0) and is ignored by
// activate.
constexpr int kCellRole = Qt::UserRole;          // QPoint(column, line) of a place in the diagram
constexpr int kResourceRole = Qt::UserRole + 1;  // QPoint(kind, number) of a resource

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
  // The image is kept so that a language change can compare it again.
  image_ = image;
  shown_ = Shown::Device;
  present();
}

void DifferencesWindow::showProjectDifferences(const ProgramModel& file, const ProgramModel& work,
                                               const QString& fileName) {
  file_ = file;
  work_ = work;
  fileName_ = fileName;
  shown_ = Shown::ProjectFile;
  present();
}

void DifferencesWindow::present() {
  updateLanguage();
  // Focus goes to the first item; on an empty list there is none and the current item is cleared.
  list_->setCurrentItem(list_->topLevelItem(0));
  show();
  raise();
  activateWindow();
  list_->setFocus(Qt::OtherFocusReason);
}

void DifferencesWindow::updateLanguage() {
  const Language l = language();
  const bool file = shown_ == Shown::ProjectFile;
  const Text& title = file ? ui_text::kProjectDifferencesTitle : ui_text::kDifferencesTitle;
  setWindowTitle(qs(title, l));
  list_->setHeaderLabels({qs(ui_text::kDifferencePlace, l),
                          qs(file ? ui_text::kDifferenceFile : ui_text::kDifferenceProject, l),
                          qs(file ? ui_text::kDifferenceWork : ui_text::kDifferenceDevice, l)});
  list_->setAccessibleName(qs(title, l));
  hint_->setText(qs(file ? ui_text::kProjectDifferencesHint : ui_text::kDifferencesHint, l));
  // A language change redoes the comparison itself, since its texts are produced in the language.
  if (file) {
    fillProjectDifferences();
  } else {
    fill();
  }
}

void DifferencesWindow::fill() {
  // Returns while a project comparison is shown, which would otherwise have its list overwritten.
  if (shown_ != Shown::Device) return;
  const Language l = language();
  // The current row is kept by position only: after a refill the same index is selected if it
  // still exists, whatever entry now stands there.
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
    // Stored as (column, row); a zero in either leaves the item with no cell to request.
    item->setData(0, kCellRole, QPoint(cell.column, cell.row));
  }
  if (current >= 0 && current < list_->topLevelItemCount()) list_->setCurrentItem(list_->topLevelItem(current));
}

void DifferencesWindow::fillProjectDifferences() {
  const Language l = language();
  const int current = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
  list_->clear();
  const ProjectDiff diff = diffProjects(file_, work_, l);
  const std::string name = fileName_.toStdString();
  summary_->setText(qs(fillIn((diff.same() ? ui_text::kProjectNoDifferences : ui_text::kProjectDifferencesSummary).in(l),
                              {std::to_string(diff.changes.size()), name})));
  summary_->setAccessibleName(summary_->text());
  for (const ProjectChange& change : diff.changes) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, qs(changePlaceText(change, l)));
    item->setText(1, qs(change.before));
    item->setText(2, qs(change.after));
    if (change.area == ProjectChange::Area::Line) {
      // A removed line is no longer in the work: the place it left.
      const int line = std::clamp(change.newLine != 0 ? change.newLine : change.oldLine, 1, kLineCount);
      item->setData(0, kCellRole, QPoint(1, line));
    } else if (change.area == ProjectChange::Area::Resource) {
      // The resource kind is stored as its enum number alongside the resource number.
      item->setData(0, kResourceRole, QPoint(static_cast<int>(change.resource), change.number));
    }
  }
  if (current >= 0 && current < list_->topLevelItemCount()) list_->setCurrentItem(list_->topLevelItem(current));
}

void DifferencesWindow::activate(QTreeWidgetItem* item) {
  if (!item) return;
  const QPoint cell = item->data(0, kCellRole).toPoint();
  // Each signal fires only for positive coordinates, so an item without the matching data emits
  // nothing.
  if (cell.x() > 0 && cell.y() > 0) emit cellRequested(GridCell{cell.x(), cell.y()});
  const QPoint resource = item->data(0, kResourceRole).toPoint();
  if (resource.x() > 0 && resource.y() > 0) emit resourceRequested(resource.x(), resource.y());
}

} // namespace ladder
