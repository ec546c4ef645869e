#pragma once
// The name a user gives a port ("COM2", "/dev/ttyUSB0") and the port that is
// opened for it. On Windows COMn is the port "COMn"; elsewhere COM1..COM4
// stand for the serial ports the system lists, in the order of
// mapCommPorts. Any other name is opened as it stands.

#include <QString>

#include "core/device/com_ports.hpp"
#include "core/device/transfer_sequence.hpp"
#include "serial/serial_port_link.hpp"

namespace ladder {

// The serial ports the system lists now (QSerialPortInfo).
std::vector<SerialPortDescription> availableSerialPorts();

// COM1..COM4 now: on Windows each is its own name; elsewhere the mapping over
// availableSerialPorts().
CommPortMap currentCommPorts();

struct ResolvedPort {
  QString name;   // what to open; empty when a COMn stands for no port
  QString error;  // why, when name is empty
};

// The port to open for a name as the user gave it.
ResolvedPort resolvePortName(const QString& name, Language language);

// A TransferPort on a real serial port, opened by the thread that runs the
// transfer (QSerialPort belongs to the thread that created it).
class SerialTransferPort final : public TransferPort {
 public:
  // portName as the user gave it ("COM1", a device path).
  SerialTransferPort(QString portName, Language language) : portName_(std::move(portName)), language_(language) {}
  SerialLink* open(std::string& reason) override;
  void close() override { link_.close(); }
  const QString& portName() const { return portName_; }

 private:
  QString portName_;
  Language language_;
  SerialPortLink link_;
};

} // namespace ladder
