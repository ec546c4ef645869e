#pragma once
// WarningsIndicator: the red panel of the top row that blinks while the
// last warnings check found any, and the list of those warnings. A click on
// the panel checks again and shows the list.

#include <QObject>
#include <vector>

#include "core/check/warnings_check.hpp"
#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

class QLabel;
class QTimer;

namespace ladder {

class TopRow;
class WarningForm;

class WarningsIndicator final : public QObject {
  Q_OBJECT

 public:
  WarningsIndicator(const ProgramModel& model, TopRow& topRow, QWidget* window);

  // Checks the project now and shows what the check found.
  void CheckWarningsAndShow();
  // The list and the panel for the warnings of a check: the panel blinks
  // while there are any and hides when there are none.
  void ShowWarnings(const std::vector<Warning>& warnings);
  // The warnings list, modally.
  void review();
  // The blink: the next of the panel's four words (Timer2's timeout).
  void Timer2Timer();
  void updateLanguage(Language language);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DisplayWarningMessage();
  void WarningPanelClick();
  Language language() const;

  const ProgramModel& model_;
  QLabel* panel_;
  QTimer* timer2_;
  WarningForm* form_;
  int wordIndex_ = 1;  // 1..4
};

} // namespace ladder
