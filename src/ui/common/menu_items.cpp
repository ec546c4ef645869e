/*
 * Records each action it creates together with its two-language caption, so that retranslate can
 * set the text of every recorded action; new entries have an empty text until retranslate runs.
 */
#include "ui/common/menu_items.hpp"

#include <QAction>
#include <QMenu>

#include "convert/qt_text.hpp"

namespace ladder {

QMenu* MenuItems::addMenu(QWidget* parent, MainMenuItem item, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  // A menu is recorded by its menu action, whose text is the menu's title.
  entries_.push_back({menu->menuAction(), mainMenuCaption(item)});
  return menu;
}

QMenu* MenuItems::addSubmenu(QMenu* parent, MainMenuItem item, const char* name) {
  QMenu* menu = addMenu(parent, item, name);
  // Parented to the enclosing menu as well as attached to it.
  parent->addMenu(menu);
  return menu;
}

QAction* MenuItems::add(QMenu* menu, MainMenuItem item, const char* name, const QKeySequence& keys) {
  return add(menu, mainMenuCaption(item), name, keys);
}

QAction* MenuItems::add(QMenu* menu, const Text& caption, const char* name, const QKeySequence& keys) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  action->setShortcut(keys);
  entries_.push_back({action, caption});
  return action;
}

void MenuItems::retranslate(Language language) const {
  for (const Entry& e : entries_) e.action->setText(qs(e.caption, language));
}

} // namespace ladder
