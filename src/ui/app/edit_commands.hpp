#pragma once
// The Edit menu: undo and redo over the core's history, and cut, copy and
// paste of whole program lines, plus the cross-reference window. The main
// window creates it once, puts its menu after File and tells it after every
// change of the model (`modelChanged`); File New and Open start a fresh
// history. The model itself stays the main window's.

#include <QObject>

#include "core/edit/undo_history.hpp"
#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/text/language_tables.hpp"

class QAction;
class QMenu;
class QMimeData;

namespace ladder {

class CrossReferenceWindow;
class Dialogs;
class LadderDrawGrid;

class EditCommands final : public QObject {
  Q_OBJECT

 public:
  EditCommands(ProgramModel& model, const SimulationState& simulation, LadderDrawGrid& grid, Dialogs& dialogs,
               QWidget* window);
  ~EditCommands() override;

  QMenu* menu() const { return menu_; }
  QAction* undoAction() const { return undo_; }
  QAction* redoAction() const { return redo_; }
  QAction* cutAction() const { return cut_; }
  QAction* copyAction() const { return copy_; }
  QAction* pasteAction() const { return paste_; }
  QAction* crossReferenceAction() const { return crossReference_; }
  CrossReferenceWindow* crossReferenceWindow() const { return xrefWindow_; }
  const UndoHistory& history() const { return history_; }

  void updateLanguage(Language language);
  // The model may have changed: record one undo step if it did and bring the
  // cross-reference up to date. While a path is being drawn with Shift the
  // step waits until the drawing ends, so a path is one step.
  void modelChanged();
  // A new or opened project: nothing to undo.
  void resetHistory();
  // The work as saved now; whether it has changed since (or since it was
  // opened).
  void markSaved();
  // The work as it is now was never saved (restored unsaved work).
  void markUnsaved();
  bool isModified() const;

  void undo();
  void redo();
  void cut();
  void copy();
  void paste();
  void showCrossReference();

 signals:
  // Undo, redo, cut or paste rewrote the model: repaint what shows it.
  void modelReplaced();
  // The work may have changed, been undone or saved: time to look at
  // isModified() again.
  void historyChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool editing() const { return simulation_.simulationRunning == 0; }
  // The lines of the grid's selection (the current line when one cell is selected).
  std::pair<int, int> selectedLines() const;
  QMimeData* mimeFor(int first, int last) const;

  ProgramModel& model_;
  const SimulationState& simulation_;
  LadderDrawGrid& grid_;
  Dialogs& dialogs_;
  QWidget* window_;
  UndoHistory history_;
  QMenu* menu_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* cut_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* crossReference_ = nullptr;
  CrossReferenceWindow* xrefWindow_ = nullptr;
  bool recordQueued_ = false;
};

} // namespace ladder
