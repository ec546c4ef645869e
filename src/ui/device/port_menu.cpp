#include "ui/device/port_menu.hpp"

#include <QAction>
#include <QMenu>

#include "core/text/ui_texts.hpp"
#include "serial/port_names.hpp"
#include "ui/common/dialogs.hpp"
#include "common/qt_text.hpp"

namespace ladder {

PortMenu::PortMenu(QMenu* menu, ProgramModel& model, Dialogs& dialogs, QWidget* window)
    : QObject(menu), model_(model), dialogs_(dialogs), window_(window), portSource_(&currentCommPorts) {
  for (int n = 1; n <= kCommPortCount; ++n) {
    QAction* com = menu->addAction(QStringLiteral("COM&%1").arg(n));
    com->setObjectName(QStringLiteral("COM%1MenuItem").arg(n));
    com->setCheckable(true);
    comItems_[static_cast<std::size_t>(n - 1)] = com;
    connect(com, &QAction::triggered, this, [this, n] {
      model_.commPortNumber = n;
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
}

QString PortMenu::portName() const {
  if (!otherPort_.isEmpty()) return otherPort_;
  return commPortName(model_.commPortNumber);
}

void PortMenu::refresh() {
  const Language language = languageFromFlag(model_.languageTurkish);
  const CommPortMap ports = portSource_ ? portSource_() : CommPortMap{};
  for (int n = 1; n <= kCommPortCount; ++n) {
    QString caption = qs(commPortCaption(n, ports[static_cast<std::size_t>(n - 1)], language));
    caption.replace('&', QStringLiteral("&&"));
    caption.insert(3, '&');  // "COM&1 — …": the digit is the accelerator
    QAction* com = comItem(n);
    com->setText(caption);
    com->setChecked(otherPort_.isEmpty() && n == (model_.commPortNumber >= 1 && model_.commPortNumber <= 4
                                                       ? model_.commPortNumber
                                                       : 1));
  }
  QString other = qs(ui_text::kOtherPort, language);
  if (!otherPort_.isEmpty()) other += QStringLiteral(" — ") + QString(otherPort_).replace('&', QStringLiteral("&&"));
  otherItem_->setText(other);
  otherItem_->setChecked(!otherPort_.isEmpty());
}

void PortMenu::OtherPortMenuItemClick() {
  const QString path = dialogs_.portPath(window_, otherPort_);
  if (!path.isEmpty()) otherPort_ = path;
  refresh();
}

} // namespace ladder
