#pragma once
// MenuTableModel: the SET-menu records (32 rows) or the runtime info screens
// (8 rows) of the program model as a six-column table. It reads the model
// through the core's rules at every request and keeps nothing but the
// result of the last checks, so refresh() after every change is all a
// window needs. SET-menu cells that a check flags get a warm background and
// a tooltip naming the finding.

#include <QAbstractTableModel>
#include <array>

#include "core/model/program_model.hpp"
#include "core/model/set_menu_rules.hpp"

namespace ladder {

class MenuTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum class Table { SetMenu, InfoScreens };

  MenuTableModel(const ProgramModel& model, Table table, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Re-reads every cell and the headers (UpdateCells).
  void refresh();

 private:
  Language language() const { return languageFromFlag(model_.languageTurkish); }
  QString checkText(const QModelIndex& index) const;

  const ProgramModel& model_;
  Table table_;
  std::array<MenuEntryCheck, kMenuEntryCount> checks_{};
};

} // namespace ladder
