#pragma once
// Reaching the main window's controls and parts as a user's tools would:
// by their object names (the names a screen reader or a UI script sees),
// or a part by its type. A missing or doubled name fails the test.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>
#include <string>

#include "ui/editor/edit_commands.hpp"
#include "ui/file/file_commands.hpp"
#include "ui/app/language_commands.hpp"
#include "ui/file/print_commands.hpp"
#include "ui/file/recent_projects.hpp"
#include "ui/file/recovery_keeper.hpp"
#include "ui/check/warning_form.hpp"
#include "ui/check/warnings_indicator.hpp"
#include "ui/device/port_menu.hpp"
#include "ui/device/transfer_controller.hpp"
#include "ui/editor/diagram_editor.hpp"
#include "ui/editor/ladder_grid.hpp"
#include "ui/editor/popup_menus.hpp"
#include "ui/params/parameter_windows.hpp"
#include "ui/sim/simulation_panel.hpp"
#include "ui/sim/test_bench.hpp"
#include "ui/sim/trace_view.hpp"

namespace ladder::testing_ui {

// The one object of type T under root with that object name (any name when
// name is null).
template <typename T>
T* find(const QObject& root, const char* name = nullptr) {
  const QList<T*> found = name ? root.findChildren<T*>(QString::fromLatin1(name)) : root.findChildren<T*>();
  if (found.size() != 1) {
    throw std::runtime_error(std::to_string(found.size()) + " objects named \"" + (name ? name : "(any)") + "\" of type " +
                             T::staticMetaObject.className());
  }
  return found.first();
}

inline QAction* menuItem(const QObject& window, const char* name) { return find<QAction>(window, name); }
inline LadderDrawGrid* diagramGrid(const QObject& window) { return find<LadderDrawGrid>(window, "LadderDrawGrid"); }

} // namespace ladder::testing_ui
