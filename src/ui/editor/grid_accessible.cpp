/*
 * Presents every LadderDrawGrid to QAccessible as a table of kRows by kColumns cells. A factory,
 * installed once, creates a GridTable for each grid widget. The table creates cell interfaces
 * lazily, registers each with QAccessible, and caches its id by row * kColumns + column; it
 * deletes them when it goes. Each cell builds its text on demand with spokenCell from the grid's
 * model, language and, while simulating, its state; it counts as selected and focused exactly when
 * it is the grid's current cell. Accessible indexes are 0-based and grid cells 1-based, so every
 * crossing between them adds or subtracts one.
 */
#include "ui/editor/grid_accessible.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "core/sim/cell_speech.hpp"
#include "core/text/ui_texts.hpp"
#include "ui/editor/ladder_grid.hpp"

namespace ladder {
namespace {

// Table row r is grid line r + 1 and table column c is grid column c + 1, so the grid's header row
// and line-number column are never cells.
constexpr int kColumns = kSpokenColumnCount;
constexpr int kRows = kLineCount;

class GridTable;

// One cell: row and column are 0-based, as QAccessible counts them.
class GridCellInterface final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  // The grid is held by QPointer, so a cell interface that outlives its widget reports itself
  // invalid and returns empty text, window and rect. object() is null because a cell is not a
  // QObject of its own.
  GridCellInterface(LadderDrawGrid* grid, int row, int column) : grid_(grid), row_(row), column_(column) {}

  bool isValid() const override { return !grid_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // Name and Description return the same spoken text. The simulation state is passed only while
  // the grid simulates, so otherwise the text describes content alone.
  QString text(QAccessible::Text t) const override {
    if (!grid_ || (t != QAccessible::Name && t != QAccessible::Description)) return {};
    const SimulationState& sim = grid_->simulationState();
    return QString::fromStdString(spokenCell(grid_->projectModel(), grid_->simulating() ? &sim : nullptr,
                                             row_ + 1, column_ + 1, grid_->language()));
  }
  void setText(QAccessible::Text, const QString&) override {}
  // QAccessible wants screen coordinates, so the grid's rectangle for the 1-based cell is mapped
  // to global through the viewport.
  QRect rect() const override {
    if (!grid_) return {};
    const QRect cell = grid_->cellRect({column_ + 1, row_ + 1});
    return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  // Every cell is selectable and focusable. Only the current cell is both selected and focused,
  // which matches selectedCells().
  QAccessible::State state() const override {
    QAccessible::State s;
    s.selectable = true;
    s.focusable = true;
    if (isSelected()) s.selected = s.focused = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override {
    return grid_ && grid_->currentCell() == GridCell{column_ + 1, row_ + 1};
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<LadderDrawGrid> grid_;
  int row_;
  int column_;
};

class GridTable final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridTable(LadderDrawGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
  // Deletes, by their cached ids, the cell interfaces this table registered.
  ~GridTable() override {
    for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
  }

  LadderDrawGrid* grid() const { return static_cast<LadderDrawGrid*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    // The localised diagram title, looked up on each call so that a language change shows at once.
    if (t == QAccessible::Name) return QString::fromUtf8(ui_text::kDiagram.in(grid()->language()).data());
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return kRows * kColumns; }
  // Child indexes are row-major: index i is row i / kColumns and column i % kColumns. With 12
  // columns, index 25 is row 2, column 1. indexOfChild inverts the same formula.
  QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount() ? cellAt(index / kColumns, index % kColumns) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child || child->role() != QAccessible::Cell) return -1;
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cell ? cell->rowIndex() * kColumns + cell->columnIndex() : -1;
  }

  // The cache key equals the child index. Reusing a registered id gives each cell one interface
  // across queries. The cache is mutable because cellAt is const.
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return nullptr;
    const int key = row * kColumns + column;
    auto found = cells_.constFind(key);
    if (found != cells_.constEnd()) return QAccessible::accessibleInterface(*found);
    auto* cell = new GridCellInterface(grid(), row, column);
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QString columnDescription(int column) const override {
    return QString::fromStdString(spokenColumn(column + 1, grid()->language()));
  }
  QString rowDescription(int row) const override {
    return QString::fromStdString(fillIn(ui_text::kSpokenLine.in(grid()->language()), {std::to_string(row + 1)}));
  }
  int columnCount() const override { return kColumns; }
  int rowCount() const override { return kRows; }
  // There is always exactly one selected cell, the current one. No whole row or column is ever
  // selected, and selection requests from tools are refused.
  int selectedCellCount() const override { return 1; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    const GridCell current = grid()->currentCell();
    // The grid's 1-based current cell, turned back into 0-based table indexes.
    return {cellAt(current.row - 1, current.column - 1)};
  }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  mutable QHash<int, QAccessible::Id> cells_;
};

// Matches the namespaced meta-object class name and requires a widget, since QAccessibleWidget
// wraps one. Any other object gets nullptr and falls back to QAccessible's other factories or
// defaults.
QAccessibleInterface* gridFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("ladder::LadderDrawGrid") && object && object->isWidgetType()) {
    return new GridTable(static_cast<LadderDrawGrid*>(object));
  }
  return nullptr;
}

} // namespace

void installGridAccessibility() {
  // The function-local static initialiser runs once however many grids call this, so the factory
  // is installed a single time.
  static const bool installed = [] {
    QAccessible::installFactory(gridFactory);
    return true;
  }();
  (void)installed;
}

void notifyCurrentCell(LadderDrawGrid* grid, GridCell cell) {
  // Does nothing unless an assistive tool is active, so no interfaces are created for nobody. An
  // out-of-range cell yields no cell and no event.
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
  if (!cells) return;
  QAccessibleInterface* current = cells->cellAt(cell.row - 1, cell.column - 1);
  if (!current) return;
  QAccessibleEvent focus(current, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

} // namespace ladder
