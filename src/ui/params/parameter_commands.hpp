#pragma once
// ParameterCommands: the Parameters menu of the main window. Its entries
// open the five parameter windows and the LCD settings window, modally.

#include <QObject>

#include "core/text/language_tables.hpp"
#include "ui/common/menu_items.hpp"

class QMenu;
class QWidget;

namespace ladder {

class Dialogs;
class ParameterWindows;
class QtDocument;

class ParameterCommands final : public QObject {
  Q_OBJECT

 public:
  ParameterCommands(QtDocument& document, Dialogs& dialogs, QWidget* window);

  QMenu* menu() const { return menu_; }
  ParameterWindows* windows() const { return windows_; }
  // Shows the LCD settings window modally.
  void LCDMenuDesignerMenuItemClick();
  void updateLanguage(Language language);

 signals:
  // A window closed: ladder comments may have changed.
  void closed();

 private:
  QtDocument& document_;
  Dialogs& dialogs_;
  QWidget* window_;
  ParameterWindows* windows_;
  MenuItems menuItems_;
  QMenu* menu_;
};

} // namespace ladder
