#pragma once
// HelpCommands: the Miscellaneous menu of the main window, with the About
// window of the current language.

#include <QObject>

#include "core/text/language_tables.hpp"
#include "ui/common/menu_items.hpp"

class QMenu;
class QWidget;

namespace ladder {

class QtDocument;

class HelpCommands final : public QObject {
  Q_OBJECT

 public:
  HelpCommands(const QtDocument& document, QWidget* window);

  QMenu* menu() const { return menu_; }
  // AboutForm in English, HakkindaForm in Turkish, modally.
  void showAbout();
  void updateLanguage(Language language) { menuItems_.retranslate(language); }

 private:
  const QtDocument& document_;
  QWidget* window_;
  MenuItems menuItems_;
  QMenu* menu_;
};

} // namespace ladder
