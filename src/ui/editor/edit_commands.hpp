#pragma once
// The Edit menu: undo and redo of the open project's named steps ("Undo
// Insert Line"), cut, copy and paste of whole program lines, and the
// cross-reference window. Cut and paste are edits of the document like any
// other; the menu follows the document's changes for its captions.

#include <QObject>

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
class QtDocument;
class SimulationSession;

class EditCommands final : public QObject {
  Q_OBJECT

 public:
  EditCommands(QtDocument& document, const SimulationSession& session, LadderDrawGrid& grid, Dialogs& dialogs,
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

  void updateLanguage(Language language);

  void undo();
  void redo();
  void cut();
  void copy();
  void paste();
  void showCrossReference();

 private:
  bool editing() const;
  // "Undo Insert Line", or plain "Undo" when there is nothing to undo.
  void updateCaptions();
  // The lines of the grid's selection (the current line when one cell is selected).
  std::pair<int, int> selectedLines() const;
  QMimeData* mimeFor(int first, int last) const;

  QtDocument& document_;
  const SimulationSession& session_;
  LadderDrawGrid& grid_;
  Dialogs& dialogs_;
  QWidget* window_;
  QMenu* menu_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* cut_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* crossReference_ = nullptr;
  CrossReferenceWindow* xrefWindow_ = nullptr;
};

} // namespace ladder
