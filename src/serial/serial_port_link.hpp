#pragma once
// The serial port behind the transfer, configured as the relay expects
// (56000 baud, 8 data bits, no parity, one stop bit, no flow control, DTR
// and RTS off) with 1500 ms total time-outs. On Windows the port is a Win32
// communications handle, the system's own interface to COMn; elsewhere it
// is QSerialPort in blocking mode. Needs QtCore only (and QtSerialPort
// outside Windows), so the command-line tool uses it too.

#include <QString>
#ifndef Q_OS_WIN
#include <QSerialPort>
#endif
#include <memory>
#include <optional>
#include <string>

#include "core/device/com_ports.hpp"
#include "core/device/serial_link.hpp"

namespace ladder {

inline constexpr qint32 kRelayBaudRate = 56000;
inline constexpr int kRelayTimeoutMs = 1500;

// "COM1".."COM4" for CommPortNumber 1..4; any other number is COM1.
QString commPortName(int32_t commPortNumber);

class SerialPortLink final : public SerialLink {
 public:
  struct SavedLine;  // the line settings found before opening

  SerialPortLink();
  ~SerialPortLink() override;

  // OpenCommPort: opens and configures the port (a name such as "COM1" or a
  // device path such as "/dev/ttyUSB0"). False when it cannot be opened;
  // errorText() then says why.
  [[nodiscard]] bool open(const QString& portName);
  // CloseCommPort: restores the port's earlier settings and closes it.
  void close();
  bool isOpen() const;
  QString errorText() const;
  // What kind of failure the last failed open() was, and the group that
  // owns the device (for the hint on permissions; empty when unknown).
  PortOpenProblem openProblem() const { return openProblem_; }
  const std::string& deviceGroup() const { return deviceGroup_; }

  // The rate the driver really runs at, read back from it (Linux: termios2;
  // Windows: the driver's DCB); nothing where it cannot be read.
  std::optional<qint32> driverBaudRate() const;

  void discardInput() override;
  bool write(const Frame& message) override;
  bool read(Frame& message) override;
  void discardFor(std::chrono::milliseconds guard) override;

 private:
#ifdef Q_OS_WIN
  void* handle_ = nullptr;  // the port's HANDLE while open
  QString error_;           // why the last open failed
#else
  QSerialPort port_;
  std::optional<int> savedSerialFlags_;  // the driver's flags before low latency was asked for
#endif
  std::unique_ptr<SavedLine> savedLine_;  // the line settings found before opening
  PortOpenProblem openProblem_ = PortOpenProblem::Other;
  std::string deviceGroup_;
};

} // namespace ladder
