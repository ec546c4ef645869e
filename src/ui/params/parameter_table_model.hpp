#pragma once
// ParameterTableModel: one of the five parameter tables as a Qt table model.
// It reads every cell through the core's rules at the moment it is asked,
// in the model's current language, and keeps no copy of the program model.

#include <QAbstractTableModel>

#include "core/model/program_model.hpp"
#include "core/params/parameter_rules.hpp"

namespace ladder {

class ParameterTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  ParameterTableModel(const ProgramModel& model, ParameterTable table, QObject* parent = nullptr);

  ParameterTable table() const { return table_; }
  Language language() const { return languageFromFlag(model_.languageTurkish); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // UpdateCells: every cell and header is read again.
  void refill();

  // View rows are the table's rows 1..N.
  static int tableRow(const QModelIndex& index) { return index.row() + 1; }

 private:
  const ProgramModel& model_;
  ParameterTable table_;
};

} // namespace ladder
