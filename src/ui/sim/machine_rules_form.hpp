#pragma once
// MachineRulesForm: Simulation > Machine Rules. A table of rules, one a row
// (the input, the rule, its on and off delays, a comment), checked as the
// user types: while every row reads as a rule, the rules take effect in the
// simulation at once; a row that does not is marked and named, and the
// rules in effect stay as they were. Load and Save read and write machine
// files, comments included.

#include <QDialog>
#include <vector>

#include "core/sim/machine_rules.hpp"
#include "core/text/language_tables.hpp"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ladder {

class Dialogs;
class SimulationSession;

class MachineRulesForm final : public QDialog {
  Q_OBJECT

 public:
  enum Column { InputColumn, RuleColumn, OnDelayColumn, OffDelayColumn, CommentColumn, ColumnCount };

  MachineRulesForm(SimulationSession& session, Dialogs& dialogs, const int32_t* languageTurkish, QWidget* parent);

  QTableWidget* table() const { return table_; }
  QLabel* status() const { return status_; }
  // Rows from rules, each with its comment.
  void setRules(const std::vector<MachineRule>& rules);
  // The rows as the lines of a machine file.
  std::string fileText() const;
  bool load(const QString& path);
  bool save(const QString& path);
  void updateLanguage();

 private:
  // Reads every row; applies the rules when all of them read.
  void check();
  std::string rowLine(int row) const;
  Language language() const;

  SimulationSession& session_;
  Dialogs& dialogs_;
  const int32_t* languageTurkish_;
  QTableWidget* table_;
  QLabel* hint_;
  QLabel* status_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* load_;
  QPushButton* save_;
  QPushButton* close_;
  bool filling_ = false;
};

} // namespace ladder
