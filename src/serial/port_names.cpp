#include "serial/port_names.hpp"

#ifndef Q_OS_WIN
#include <QSerialPortInfo>
#endif

#include "core/text/ui_texts.hpp"

namespace ladder {

QString commPortName(int32_t commPortNumber) {
  return QStringLiteral("COM%1").arg(commPortNumber >= 1 && commPortNumber <= 4 ? commPortNumber : 1);
}

#ifndef Q_OS_WIN
// Windows lists its ports in port_list_windows.cpp.
std::vector<SerialPortDescription> availableSerialPorts() {
  std::vector<SerialPortDescription> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    SerialPortDescription port;
    port.device = info.systemLocation().toStdString();
    port.description = info.description().toStdString();
    // USB adapters report their vendor; the kernel names them ttyUSB or ttyACM.
    port.usb = info.hasVendorIdentifier() || info.portName().startsWith(QLatin1String("ttyUSB")) ||
               info.portName().startsWith(QLatin1String("ttyACM"));
    ports.push_back(std::move(port));
  }
  return ports;
}
#endif

CommPortMap currentCommPorts() {
#ifdef Q_OS_WIN
  // COMn is the port named COMn: shown with its description when the
  // system has it, as "no port" when it does not (opening it then fails
  // with the system's reason).
  CommPortMap map;
  const std::vector<SerialPortDescription> ports = availableSerialPorts();
  for (int n = 1; n <= kCommPortCount; ++n) {
    const std::string name = commPortName(n).toStdString();
    for (const SerialPortDescription& port : ports) {
      if (port.device == name) map[static_cast<std::size_t>(n - 1)] = port;
    }
  }
  return map;
#else
  return mapCommPorts(availableSerialPorts());
#endif
}

ResolvedPort resolvePortName(const QString& name, Language language) {
  const int number = commPortNumberOf(name.toStdString());
  if (number == 0) return {name, {}};
#ifdef Q_OS_WIN
  (void)language;
  return {commPortName(number), {}};
#else
  const CommPortMap ports = currentCommPorts();
  const auto& port = ports[static_cast<std::size_t>(number - 1)];
  if (!port) return {{}, QString::fromUtf8(ui_text::kNoPortStandsFor.in(language).data(),
                                          static_cast<qsizetype>(ui_text::kNoPortStandsFor.in(language).size()))};
  return {QString::fromStdString(port->device), {}};
#endif
}

SerialLink* SerialTransferPort::open(std::string& reason) {
  const ResolvedPort resolved = resolvePortName(portName_, language_);
  if (resolved.name.isEmpty()) {
    reason = resolved.error.toStdString();
    return nullptr;
  }
  if (!link_.open(resolved.name)) {
    reason = portOpenFailureText(link_.errorText().toStdString(), link_.openProblem(), link_.deviceGroup(), language_);
    // "COM2" names the mapped device too, so the user sees what was tried.
    if (resolved.name != portName_) reason = resolved.name.toStdString() + ": " + reason;
    return nullptr;
  }
  return &link_;
}

} // namespace ladder
