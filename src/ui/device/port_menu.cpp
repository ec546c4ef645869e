/*
 * Builds the Port submenu: one checkable action per COMn that writes the project's port number,
 * and an Other entry whose chosen path overrides COMn while otherPort_ is non-empty. Choosing a
 * COMn, or a document replacement not read from the device, empties otherPort_ again. refresh
 * rebuilds every caption from the port source and the project's language and resets the check
 * marks, so it runs after each choice and whenever the menu opens; portName gives transfers the
 * same choice.
 */
#include "ui/device/port_menu.hpp"

#include <QAction>
#include <QMenu>

#include "core/text/ui_texts.hpp"
#include "serial/port_names.hpp"
#include "ui/common/dialogs.hpp"
#include "convert/qt_text.hpp"
#include "ui/common/qt_document.hpp"

namespace ladder {

PortMenu::PortMenu(QMenu* menu, QtDocument& document, Dialogs& dialogs, QWidget* window)
    : QObject(menu), document_(document), dialogs_(dialogs), window_(window), portSource_(&currentCommPorts) {
  for (int n = 1; n <= kCommPortCount; ++n) {
    QAction* com = menu->addAction(QStringLiteral("COM&%1").arg(n));
    com->setObjectName(QStringLiteral("COM%1MenuItem").arg(n));
    com->setCheckable(true);
    // Slot n - 1 holds COMn, which is how comItem(n) finds it.
    comItems_[static_cast<std::size_t>(n - 1)] = com;
    connect(com, &QAction::triggered, this, [this, n] {
      document_.setCommPortNumber(n);
      otherPort_.clear();
      refresh();
    });
  }
  menu->addSeparator();
  otherItem_ = menu->addAction(QString());
  otherItem_->setObjectName("OtherPortMenuItem");
  otherItem_->setCheckable(true);
  connect(otherItem_, &QAction::triggered, this, &PortMenu::OtherPortMenuItemClick);
  // Adapters come and go: the captions are made anew each time the menu opens.
  connect(menu, &QMenu::aboutToShow, this, &PortMenu::refresh);
  // A new, opened or restored project brings its own COMn; a program read
  // from the device keeps the port it came through.
  connect(&document_, &QtDocument::changed, this, [this](const DocumentChange& change) {
    if (change.part == DocumentChange::Part::Replaced && change.origin != ProjectOrigin::ReadFromDevice) {
      otherPort_.clear();
    }
  });
}

QString PortMenu::portName() const {
  if (!otherPort_.isEmpty()) return otherPort_;
  return commPortName(document_.model().commPortNumber);
}

void PortMenu::refresh() {
  const Language language = languageFromFlag(document_.model().languageTurkish);
  const CommPortMap ports = portSource_ ? portSource_() : CommPortMap{};
  for (int n = 1; n <= kCommPortCount; ++n) {
    QString caption = qs(commPortCaption(n, ports[static_cast<std::size_t>(n - 1)], language));
    // A literal & in a device's description would turn into an accelerator marker; doubled it
    // shows as itself.
    caption.replace('&', QStringLiteral("&&"));
    caption.insert(3, '&');  // "COM&1 — …": the digit is the accelerator
    QAction* com = comItem(n);
    com->setText(caption);
    // While no other port is set, exactly one COMn is checked: the project's number, or COM1 when
    // that lies outside 1..4.
    com->setChecked(otherPort_.isEmpty() && n == (document_.model().commPortNumber >= 1 && document_.model().commPortNumber <= 4
                                                       ? document_.model().commPortNumber
                                                       : 1));
  }
  QString other = qs(ui_text::kOtherPort, language);
  if (!otherPort_.isEmpty()) other += QStringLiteral(" — ") + QString(otherPort_).replace('&', QStringLiteral("&&"));
  otherItem_->setText(other);
  otherItem_->setChecked(!otherPort_.isEmpty());
}

void PortMenu::OtherPortMenuItemClick() {
  const QString path = dialogs_.portPath(window_, otherPort_);
  // A cancelled or empty answer keeps the port used before, which is also the path the question
  // starts from.
  if (!path.isEmpty()) otherPort_ = path;
  refresh();
}

} // namespace ladder
