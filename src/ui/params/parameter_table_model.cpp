/*
 * Serves one parameter table to a view. The row count comes from the table's shape, and cell and
 * header texts come from the core's rules in the model's current language, read on every request.
 * refill only tells the view that everything changed; the view then asks again.
 */
#include "ui/params/parameter_table_model.hpp"

#include <QApplication>
#include <QPalette>

#include "convert/qt_text.hpp"

namespace ladder {

ParameterTableModel::ParameterTableModel(const ProgramModel& model, ParameterTable table, QObject* parent)
    : QAbstractTableModel(parent), model_(model), table_(table) {}

int ParameterTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: valid parents have no rows.
  return parent.isValid() ? 0 : tableShape(table_).bodyRows;
}

int ParameterTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ladder::columnCount(table_);
}

QVariant ParameterTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      // View row 0 is table row 1.
      return qs(cellText(model_, table_, tableRow(index), index.column(), language()));
    case Qt::BackgroundRole:
      // The number column is the grid's fixed column.
      if (index.column() == 0) return QApplication::palette().button();
      return {};
    default: return {};
  }
}

QVariant ParameterTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only the horizontal header has texts.
  if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
  return qs(headerText(table_, section, language()));
}

Qt::ItemFlags ParameterTableModel::flags(const QModelIndex& index) const {
  // Editors are the window's own, placed over the cell; the model is not edited through the view.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ParameterTableModel::refill() {
  // With no rows, index(-1, ...) would be invalid, so nothing is emitted.
  if (rowCount() == 0) return;
  // One signal covers every cell, since any of them may have changed.
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  // Headers are sent too, because their texts depend on the language.
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace ladder
