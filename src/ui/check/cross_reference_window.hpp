#pragma once
// The cross-reference window: a non-modal list of every used input, output,
// auxiliary coil, timer and counter with the places it appears, its note and
// its remarks, computed by the core from the main window's model. The main
// window refreshes it whenever the model changes; a double click on a place
// asks for that cell to be selected in the grid.

#include <QDialog>

#include "core/model/grid_columns.hpp"
#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace ladder {

class CrossReferenceWindow final : public QDialog {
  Q_OBJECT

 public:
  CrossReferenceWindow(const ProgramModel& model, QWidget* parent);

  // Rebuilds the list from the model, keeping the entry that was current.
  void refresh();
  void updateLanguage();
  QTreeWidget* tree() const { return tree_; }

 signals:
  void cellRequested(GridCell cell);

 private:
  void activate(QTreeWidgetItem* item);
  Language language() const { return languageFromFlag(model_.languageTurkish); }

  const ProgramModel& model_;
  QTreeWidget* tree_ = nullptr;
  QLabel* hint_ = nullptr;
};

} // namespace ladder
