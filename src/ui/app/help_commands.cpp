/*
 * Builds the Miscellaneous menu with its About item, and opens the About window in the document's
 * language as a modal dialog when that item is triggered.
 */
#include "ui/app/help_commands.hpp"

#include <QAction>
#include <QMenu>

#include "ui/app/about_form.hpp"
#include "ui/common/qt_document.hpp"

namespace ladder {

HelpCommands::HelpCommands(const QtDocument& document, QWidget* window)
    : QObject(window), document_(document), window_(window) {
  setObjectName("HelpCommands");
  menu_ = menuItems_.addMenu(window, MainMenuItem::Miscellaneous, "MiscellaneousMenuItem");
  connect(menuItems_.add(menu_, MainMenuItem::About, "AboutMenuItem"), &QAction::triggered, this,
          &HelpCommands::showAbout);
}

void HelpCommands::showAbout() {
  // Turkish selects HakkindaForm; any other language value falls through to AboutForm.
  if (document_.language() == Language::Turkish) {
    HakkindaForm(window_).exec();
  } else {
    AboutForm(window_).exec();
  }
}

} // namespace ladder
