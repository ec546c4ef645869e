#pragma once
// LadderDrawGrid: the 13-column ladder grid. It paints the visible cells
// straight from the open project's model (keeping no copy of the diagram)
// and repaints when the document says it changed; it keeps the current cell
// and the selected rectangle, draws links along the path of the selection
// while Shift is held (one undo step a drawing), and empties the selected
// block on Delete. Popup menus and the comment editor belong to the editing
// part, which the grid asks for them through signals.

#include <QAbstractScrollArea>

#include "core/model/editing.hpp"
#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/text/language_tables.hpp"
#include "draw/grid_layout.hpp"

namespace ladder {
class QtDocument;
class SimulationSession;
}

namespace ladder {

class LadderDrawGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kWidth = 988;  // the 966 pixels of the columns and the scroll bar
  static constexpr int kHeight = 660;

  LadderDrawGrid(QtDocument& document, const SimulationSession& session, QWidget* parent = nullptr);

  GridCell currentCell() const { return current_; }
  // The selected rectangle: columns left..right, rows top..bottom.
  QRect selection() const;
  // Moves the current cell (passing through link drawing) and collapses the selection.
  void setCurrentCell(int column, int row);
  bool linkDrawMode() const { return linkDrawMode_; }
  bool rangeSelect() const { return rangeSelect_; }
  const LinkDrawing& drawing() const { return drawing_; }
  // A new work: no path and no link drawing.
  void resetDrawing();
  // The cell's rectangle in this widget's coordinates.
  QRect cellRect(GridCell cell) const;
  const GridLayout& layout() const { return layout_; }
  void scrollToRow(int row);
  // The drawing's scale (Ctrl + wheel, Ctrl + plus / minus, Ctrl + 0 for 1).
  void setZoom(double zoom);
  double zoom() const { return layout_.zoom(); }
  // What the grid shows, for its accessible table.
  const ProgramModel& projectModel() const;
  const SimulationState& simulationState() const;
  // Simulation mode: the grid shows power flow and takes no edits.
  bool simulating() const { return running(); }
  Language language() const { return languageFromFlag(projectModel().languageTurkish); }
  // The grid's own font: 8 points at the 96 dpi the cells are laid out for.
  static QFont gridFont();

 signals:
  // A right click selected the cell under the mouse; the menu of its column is due.
  void popupRequested(QPoint globalPos);
  // A double click on a comment cell in the editor.
  void commentEditRequested();
  // A double click without Shift on an element with parameters or notes
  // (input, output, auxiliary coil, timer, counter) in the editor.
  void elementParametersRequested(int32_t kind, int32_t number);
  void zoomChanged(double zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool running() const;
  void selectCell(GridCell cell);  // one move of the current cell
  // Moves to target through every cell between (drawing links when on).
  void walkTo(GridCell target);
  // Link drawing starts from the current cell; it ends when Shift is let go.
  void beginLinkDrawing();
  void endLinkDrawing();
  void updateScrollRange();
  void ensureVisible(int row);
  void ensureColumnVisible(int column);

  QtDocument& document_;
  const SimulationSession& session_;
  uint64_t drawingKey_ = 0;  // one per link drawing: its cells make one undo step
  GridLayout layout_;
  LinkDrawing drawing_;
  GridCell current_{1, 1};
  GridCell anchor_{1, 1};
  bool linkDrawMode_ = false;
  bool rangeSelect_ = true;
};

} // namespace ladder
