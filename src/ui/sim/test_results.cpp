/*
 * Shows a replay's results in a dock: a wrapping summary above a list with one row per expectation
 * result, each row keeping its tick in column 0's data. setResults only appends rows beyond those
 * already listed, so the repeated calls during a replay add rows. It rebuilds the list when the
 * results shrink or the language changes. It stores its last inputs so that updateLanguage can
 * redraw them. Moving the current row or clicking a row emits tickChosen.
 */
#include "ui/sim/test_results.hpp"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/text/ui_texts.hpp"
#include "convert/qt_text.hpp"

namespace ladder {
namespace {

constexpr int kTickRole = Qt::UserRole;
// Every cell of an unmet expectation's row gets this red text.
const QColor kUnmet(200, 0, 0);

} // namespace

TestResultsView::TestResultsView(QWidget* parent) : QDockWidget(parent) {
  setObjectName("TestResultsView");
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);
  setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea | Qt::RightDockWidgetArea);
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(4, 4, 4, 4);
  summary_ = new QLabel(body);
  summary_->setObjectName("TestResultsSummary");
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  list_ = new QTreeWidget(body);
  list_->setObjectName("TestResultsList");
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAlternatingRowColors(true);
  list_->setColumnCount(kResultCellCount);
  // Columns fit their contents, and the last one doesn't stretch.
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  column->addWidget(summary_);
  column->addWidget(list_, 1);
  setWidget(body);
  setMinimumHeight(120);
  list_->setMinimumWidth(300);
  // The keyboard's current row and a click both move the trace's cursor.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // A cleared list can report a null current item, hence the check.
    if (item) emit tickChosen(item->data(0, kTickRole).toLongLong());
  });
  // A click on the row already current changes nothing above, so this makes choosing it again
  // still move the cursor.
  connect(list_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { emit tickChosen(item->data(0, kTickRole).toLongLong()); });
}

void TestResultsView::setResults(const QString& scriptName, const std::vector<ExpectationResult>& results,
                           std::size_t expectationCount, ReplayProgress progress, Language language) {
  scriptName_ = scriptName;
  expectationCount_ = expectationCount;
  progress_ = progress;
  summary_->setText(qs(resultsSummary(scriptName.toStdString(), results, expectationCount, progress, language)));
  // Rows already listed stay (a running replay only adds); a new replay or
  // the other language lists them anew.
  if (results.size() < results_.size() || language != language_) list_->clear();
  language_ = language;
  // Starts at the current row count, so a full clear lists every result.
  for (std::size_t i = static_cast<std::size_t>(list_->topLevelItemCount()); i < results.size(); ++i) {
    const auto cells = expectationCells(results[i], language);
    QStringList texts;
    for (const std::string& c : cells) texts << qs(c);
    auto* item = new QTreeWidgetItem(list_, texts);
    item->setData(0, kTickRole, static_cast<qlonglong>(results[i].tick));
    if (!results[i].met()) {
      for (int c = 0; c < kResultCellCount; ++c) item->setForeground(c, kUnmet);
    }
    // Every column after the first is right-aligned.
    for (int c = 1; c < kResultCellCount; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  }
  results_ = results;
}

void TestResultsView::updateLanguage(Language language) {
  setWindowTitle(qs(ui_text::kTestResults, language));
  list_->setHeaderLabels(qs(ui_text::kResultColumns, language).split('\t'));
  list_->setAccessibleName(qs(ui_text::kTestResults, language));
  summary_->setAccessibleName(qs(ui_text::kTestResults, language));
  // An empty script name means nothing has been shown yet. Otherwise the new language differs from
  // language_, so setResults rebuilds every row.
  if (!scriptName_.isEmpty()) setResults(scriptName_, results_, expectationCount_, progress_, language);
}

} // namespace ladder
