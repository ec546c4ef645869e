#pragma once
// MenuItems: the menu entries one part of the main window adds, with their
// object names, shortcuts and captions in both languages, so that the part
// retranslates what it added and nothing else.

#include <QKeySequence>
#include <vector>

#include "core/text/language_tables.hpp"

class QAction;
class QMenu;
class QWidget;

namespace ladder {

class MenuItems {
 public:
  // A menu of the menu bar (parent: the window, which places it) or a
  // submenu; its menu action carries the same object name.
  QMenu* addMenu(QWidget* parent, MainMenuItem item, const char* name);
  QMenu* addSubmenu(QMenu* parent, MainMenuItem item, const char* name);
  QAction* add(QMenu* menu, MainMenuItem item, const char* name, const QKeySequence& keys = {});
  // An entry whose caption is not one of the main menu's.
  QAction* add(QMenu* menu, const Text& caption, const char* name, const QKeySequence& keys = {});

  void retranslate(Language language) const;

 private:
  struct Entry {
    QAction* action;
    Text caption;
  };
  std::vector<Entry> entries_;
};

} // namespace ladder
