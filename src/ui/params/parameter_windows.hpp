#pragma once
// The five parameter windows, created once over the open project and shown
// modally from the Parameters menu or from the diagram.

#include <QObject>
#include <array>

#include "core/model/program_model.hpp"
#include "core/params/parameter_rules.hpp"
#include "ui/common/dialogs.hpp"
#include "ui/common/qt_document.hpp"

class QWidget;

namespace ladder {

class ParameterForm;

class ParameterWindows final : public QObject {
  Q_OBJECT

 public:
  ParameterWindows(QtDocument& document, Dialogs& dialogs, QWidget* parent);

  ParameterForm* form(ParameterTable table) const { return forms_[static_cast<std::size_t>(table)]; }
  // Shows the table's window modally with row current; returns when it closes.
  void open(ParameterTable table, int row = 1);
  // The window of a diagram element (input, output, auxiliary coil, timer,
  // counter) at its row; false for other kinds and for numbers out of range.
  bool openForElement(int32_t kind, int32_t number);

 signals:
  // A window closed: ladder comments may have changed.
  void closed();

 private:
  std::array<ParameterForm*, kParameterTableCount> forms_{};
};

} // namespace ladder
