#pragma once
// PortMenu: the Port submenu of the Data Transfer menu. COM1..COM4 set the
// project's CommPortNumber and show which device each stands for on this
// system; "Other port…" asks for a device (a USB adapter beyond the fourth,
// the pseudo-terminal of relay-emulator) and uses it until a COMn is
// chosen, a project is started or opened, or the program ends. The other
// port is never stored in the project.

#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "core/device/com_ports.hpp"
#include "core/model/program_model.hpp"

class QAction;
class QMenu;
class QWidget;

namespace ladder {

class QtDocument;

class Dialogs;

class PortMenu : public QObject {
  Q_OBJECT

 public:
  // Fills menu with its entries; window is the parent of the path question.
  PortMenu(QMenu* menu, QtDocument& document, Dialogs& dialogs, QWidget* window);

  QAction* comItem(int number) const { return comItems_.at(static_cast<std::size_t>(number - 1)); }
  QAction* otherPortItem() const { return otherItem_; }

  // The port a transfer opens now: the other port while it is in use, else
  // "COMn" after CommPortNumber (any number outside 1..4 is COM1).
  QString portName() const;
  const QString& otherPort() const { return otherPort_; }
  // Captions in the current language with the devices found now, and the check marks.
  void refresh();
  // Where the COMn mapping comes from; the system's ports by default.
  void setPortSource(std::function<CommPortMap()> source) { portSource_ = std::move(source); }

  // The entries' own actions, as a click runs them.
  void OtherPortMenuItemClick();

 private:
  QtDocument& document_;
  Dialogs& dialogs_;
  QWidget* window_;
  std::array<QAction*, kCommPortCount> comItems_{};
  QAction* otherItem_ = nullptr;
  QString otherPort_;
  std::function<CommPortMap()> portSource_;
};

} // namespace ladder
