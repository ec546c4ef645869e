#pragma once
// DiagramEditor: the ladder diagram part of the main window. It owns the
// grid, the comment editor over its comment cells, the grid's pop-up menus
// with the line commands, and the Diagram menu (ladder or electrical
// symbols). While the simulation runs the grid shows the states and takes
// no edits; the current cell comes back where editing left it.

#include <QObject>
#include <QPoint>

#include "core/check/syntax_check.hpp"
#include "core/model/grid_columns.hpp"
#include "core/text/language_tables.hpp"
#include "ui/common/menu_items.hpp"
#include "ui/sim/simulation_session.hpp"

class QLineEdit;
class QMenu;
class QSettings;
class QWidget;

namespace ladder {

class Dialogs;
class LadderDrawGrid;
class LadderPopupMenus;
class QtDocument;

class DiagramEditor final : public QObject {
  Q_OBJECT

 public:
  // area: the window's central widget, which holds the grid and the editor.
  DiagramEditor(QtDocument& document, SimulationSession& session, Dialogs& dialogs, QWidget* area);

  LadderDrawGrid* grid() const { return grid_; }
  QMenu* diagramMenu() const { return diagramMenu_; }

  // The contact menu's line entries, on the current line.
  void InsertLineClick();
  void DeleteLineClick();
  // Opens the comment editor over the current comment cell.
  void LadderDrawGridDblClick();
  // Stores the comment editor's text and hides it.
  void CommentMaskEditExit();
  // The box of a syntax error, with its cell selected.
  void ShowSyntaxError(const SyntaxError& error);
  // A place chosen elsewhere (the differences window): the grid selects it.
  void selectCell(GridCell cell);
  void repaint();

  // The zoom, kept with the user's settings.
  void restoreSettings(const QSettings& settings);
  void saveSettings(QSettings& settings) const;

  void updateLanguage(Language language);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildCommentEditor(QWidget* area);
  void buildDiagramMenu(QWidget* area);
  void openPopup(QPoint globalPos);
  void documentChanged();
  void simulationStateChanged(SimulationSession::State state);

  QtDocument& document_;
  SimulationSession& session_;
  Dialogs& dialogs_;
  LadderDrawGrid* grid_;
  QLineEdit* commentMaskEdit_ = nullptr;
  int commentLine_ = 0;  // the line the open comment editor belongs to
  LadderPopupMenus* popupMenus_;
  MenuItems menuItems_;
  QMenu* diagramMenu_ = nullptr;
  GridCell savedCell_{1, 1};  // where editing left the cursor
  bool simulationShown_ = false;
};

} // namespace ladder
