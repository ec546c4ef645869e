#pragma once
// TestResultsView: the result of replaying a test script, as a dock widget:
// a summary line and one row per expectation (met or unmet, time, tick,
// signal, expected, got, line of the file). Choosing a row asks for the
// trace's cursor at its tick. The texts come from the core
// (core/sim/test_script.hpp); this only places them.

#include <QDockWidget>
#include <vector>

#include "core/sim/test_script.hpp"
#include "core/text/language_tables.hpp"

class QLabel;
class QTreeWidget;

namespace ladder {

class TestResultsView : public QDockWidget {
  Q_OBJECT

 public:
  explicit TestResultsView(QWidget* parent = nullptr);

  // The results so far; progress.running while the replay goes on.
  void setResults(const QString& scriptName, const std::vector<ExpectationResult>& results, std::size_t expectationCount,
            ReplayProgress progress, Language language);
  void updateLanguage(Language language);

  QLabel* summary() const { return summary_; }
  QTreeWidget* list() const { return list_; }

 signals:
  void tickChosen(int64_t tick);

 private:
  QLabel* summary_ = nullptr;
  QTreeWidget* list_ = nullptr;
  // What is shown, to repaint it in the other language.
  QString scriptName_;
  std::vector<ExpectationResult> results_;
  std::size_t expectationCount_ = 0;
  ReplayProgress progress_;
  Language language_ = Language::English;
};

} // namespace ladder
