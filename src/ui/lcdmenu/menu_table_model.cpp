/*
 * Serves either the SET-menu records or the runtime info screens as a read-only table whose cell
 * text, headers and check findings are computed from core rule functions at each request. Row r
 * shows record r+1. The only cached state is the SET-menu check results, filled in the constructor
 * and again in refresh(), so the model changes nothing itself and must be refreshed after each
 * change.
 */
#include "ui/lcdmenu/menu_table_model.hpp"

#include <QBrush>
#include <QColor>

#include "convert/qt_text.hpp"

namespace ladder {
namespace {

// Background given to a SET-menu cell whose check text is not empty.
const QColor kFlagged(255, 222, 160);

} // namespace

MenuTableModel::MenuTableModel(const ProgramModel& model, Table table, QObject* parent)
    : QAbstractTableModel(parent), model_(model), table_(table) {
  // Only the SET menu is checked; for info screens checks_ stays default and checkText returns an
  // empty string.
  if (table_ == Table::SetMenu) checks_ = checkMenuEntries(model_);
}

int MenuTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a child level, which this flat table does not have.
  if (parent.isValid()) return 0;
  return table_ == Table::SetMenu ? kMenuEntryCount : kInfoScreenCount;
}

int MenuTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kMenuColumnCount; }

QString MenuTableModel::checkText(const QModelIndex& index) const {
  if (table_ != Table::SetMenu) return {};
  // The row indexes checks_ directly, which holds because the SET-menu row count is
  // kMenuEntryCount, the array's size.
  return qs(menuEntryCheckText(checks_[static_cast<std::size_t>(index.row())],
                               static_cast<MenuColumn>(index.column()), language()));
}

QVariant MenuTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  // Rows are zero-based but record numbers one-based: row 0 shows record 1.
  const int number = index.row() + 1;
  const auto column = static_cast<MenuColumn>(index.column());
  switch (role) {
    case Qt::DisplayRole:
      return qs(table_ == Table::SetMenu ? menuCellText(model_, number, column, language())
                                         : infoScreenCellText(model_, number, column, language()));
    case Qt::TextAlignmentRole:
      return column == MenuColumn::No || column == MenuColumn::Level
                 ? QVariant(Qt::AlignCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // An empty check text means no finding, so the default background is kept.
      return checkText(index).isEmpty() ? QVariant() : QVariant(QBrush(kFlagged));
    case Qt::ToolTipRole: {
      const QString text = checkText(index);
      return text.isEmpty() ? QVariant() : QVariant(text);
    }
    default: return {};
  }
}

QVariant MenuTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || section < 0) return {};
  // Vertical headers number the rows from 1, matching the record numbers in data().
  if (orientation == Qt::Vertical) return section + 1;
  if (section >= kMenuColumnCount) return {};
  const auto column = static_cast<MenuColumn>(section);
  return qs(table_ == Table::SetMenu ? menuHeaderText(column, language()) : infoScreenHeaderText(column, language()));
}

Qt::ItemFlags MenuTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Cells can be selected but not edited here.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void MenuTableModel::refresh() {
  if (table_ == Table::SetMenu) checks_ = checkMenuEntries(model_);
  // The whole table and every column header are announced changed, so views redraw all cells and
  // flags after one call.
  emit dataChanged(index(0, 0), index(rowCount() - 1, kMenuColumnCount - 1));
  emit headerDataChanged(Qt::Horizontal, 0, kMenuColumnCount - 1);
}

} // namespace ladder
