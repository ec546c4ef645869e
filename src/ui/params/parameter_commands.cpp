/*
 * Builds the Parameters menu and connects each entry. Five entries open a parameter window through
 * one shared ParameterWindows, and one entry runs the LCD menu form. Every window is modal, so a
 * trigger returns only after its window has closed. Both paths end in the closed signal, so the
 * main window can re-read ladder comments.
 */
#include "ui/params/parameter_commands.hpp"

#include <QAction>
#include <QMenu>

#include "ui/lcdmenu/menu_set_form.hpp"
#include "ui/params/parameter_windows.hpp"

namespace ladder {

// Parented to the main window, so this object and the parameter windows go when the window goes.
ParameterCommands::ParameterCommands(QtDocument& document, Dialogs& dialogs, QWidget* window)
    : QObject(window), document_(document), dialogs_(dialogs), window_(window),
      windows_(new ParameterWindows(document, dialogs, window)) {
  setObjectName("ParameterCommands");
  // Forwards the close of any of the five parameter windows.
  connect(windows_, &ParameterWindows::closed, this, &ParameterCommands::closed);
  menu_ = menuItems_.addMenu(window, MainMenuItem::Parameters, "ParametersMenuItem");
  struct Entry {
    MainMenuItem item;
    const char* name;
    ParameterTable table;
  };
  for (const Entry& e : {Entry{MainMenuItem::DiscreteInputs, "DiscreteInputsMenuItem", ParameterTable::InputNotes},
                         Entry{MainMenuItem::DiscreteOutputs, "DiscreteOutputsMenuItem", ParameterTable::OutputNotes},
                         Entry{MainMenuItem::Auxiliaries, "AuxillariesMenuItem", ParameterTable::AuxNotes},
                         Entry{MainMenuItem::Timers, "TimersMenuItem", ParameterTable::Timers},
                         Entry{MainMenuItem::Counters, "CountersMenuItem", ParameterTable::Counters}}) {
    QAction* a = menuItems_.add(menu_, e.item, e.name);
    // The table is captured by value, so each action opens its own window at row 1.
    connect(a, &QAction::triggered, this, [this, table = e.table] { windows_->open(table); });
  }
  QAction* lcd = menuItems_.add(menu_, MainMenuItem::LcdMenuDesigner, "LCDMenuDesignerMenuItem");
  connect(lcd, &QAction::triggered, this, &ParameterCommands::LCDMenuDesignerMenuItemClick);
}

// The form lives on the stack: exec blocks until it closes, and the form is destroyed on return.
void ParameterCommands::LCDMenuDesignerMenuItemClick() {
  MenuSETForm form(document_, dialogs_, window_);
  form.exec();
  // This form does not belong to ParameterWindows, so closed is emitted here by hand.
  emit closed();
}

// Only the menu texts change here; each parameter window reads the language again every time it is
// shown.
void ParameterCommands::updateLanguage(Language language) { menuItems_.retranslate(language); }

} // namespace ladder
