/*
 * Owns one window for each parameter table, created together and indexed by the ParameterTable
 * value. Menu entries and diagram elements both end in open, which shows a window modally at a
 * given 1-based row. Any window's finished signal is passed on as closed.
 */
#include "ui/params/parameter_windows.hpp"

#include <QWidget>

#include "ui/params/counter_form.hpp"
#include "ui/params/note_forms.hpp"
#include "ui/params/timer_form.hpp"

namespace ladder {

ParameterWindows::ParameterWindows(QtDocument& document, Dialogs& dialogs, QWidget* parent) : QObject(parent) {
  // Each form is parented to the main window, which owns and deletes it.
  forms_[static_cast<std::size_t>(ParameterTable::InputNotes)] = new DiscreteInputForm(document, dialogs, parent);
  forms_[static_cast<std::size_t>(ParameterTable::OutputNotes)] = new DiscreteOutputForm(document, dialogs, parent);
  forms_[static_cast<std::size_t>(ParameterTable::AuxNotes)] = new AuxiliaryForm(document, dialogs, parent);
  forms_[static_cast<std::size_t>(ParameterTable::Timers)] = new TimerForm(document, dialogs, parent);
  forms_[static_cast<std::size_t>(ParameterTable::Counters)] = new CounterForm(document, dialogs, parent);
  // finished fires on Done and on the close button alike.
  for (ParameterForm* f : forms_) connect(f, &QDialog::finished, this, &ParameterWindows::closed);
}

// Blocks until the window closes.
void ParameterWindows::open(ParameterTable table, int row) { form(table)->open(row); }

// The raw kind and number come from the diagram. An unknown kind or an out-of-range number opens
// nothing and returns false.
bool ParameterWindows::openForElement(int32_t kind, int32_t number) {
  const auto element = toElementKind(kind);
  if (!element || !isValidNumber(*element, number)) return false;
  switch (*element) {
    // The element number is the table row; for example, counter 3 opens the counters window with
    // row 3 current.
    case ElementKind::Input: open(ParameterTable::InputNotes, number); return true;
    case ElementKind::Output: open(ParameterTable::OutputNotes, number); return true;
    case ElementKind::AuxCoil: open(ParameterTable::AuxNotes, number); return true;
    case ElementKind::Timer: open(ParameterTable::Timers, number); return true;
    case ElementKind::Counter: open(ParameterTable::Counters, number); return true;
    default: return false;
  }
}

} // namespace ladder
