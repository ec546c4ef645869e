// The serial port on QSerialPort; Windows has serial_port_link_windows.cpp.
#include "serial/serial_port_link.hpp"

#ifndef Q_OS_WIN

#include <QElapsedTimer>
#include <cerrno>
#include <vector>

#ifdef Q_OS_LINUX
#include <asm/termbits.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <sys/stat.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace ladder {

// QSerialPort in Qt 6 leaves the line as it configured it; the settings
// found before opening are read here (with the full speed fields of
// termios2, which a relay's non-standard rate needs) and put back on close.
struct SerialPortLink::SavedLine {
#ifdef Q_OS_LINUX
  termios2 settings{};
#endif
};

namespace {

#ifdef Q_OS_LINUX
std::unique_ptr<SerialPortLink::SavedLine> readLineSettings(const QString& portName) {
  const QByteArray path = portName.startsWith('/') ? portName.toLocal8Bit() : ("/dev/" + portName).toLocal8Bit();
  const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  auto saved = std::make_unique<SerialPortLink::SavedLine>();
  const bool ok = ::ioctl(fd, TCGETS2, &saved->settings) == 0;
  ::close(fd);
  return ok ? std::move(saved) : nullptr;
}

// Why QSerialPort could not open the device. Permission errors come both
// from the device's own access rights and from the lock another program
// holds (a lock file or an exclusive open); the rights tell them apart.
PortOpenProblem classifyOpenFailure(const QString& portName, QSerialPort::SerialPortError error, std::string& group) {
  const QByteArray path = portName.startsWith('/') ? portName.toLocal8Bit() : ("/dev/" + portName).toLocal8Bit();
  struct stat info{};
  if (::stat(path.constData(), &info) == 0) {
    std::vector<char> buffer(16384);
    struct group* found = nullptr;
    struct group entry{};
    if (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) group = found->gr_name;
  }
  if (::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES) return PortOpenProblem::NoPermission;
  if (error == QSerialPort::PermissionError || error == QSerialPort::ResourceError) return PortOpenProblem::InUse;
  return PortOpenProblem::Other;
}
#endif

} // namespace

SerialPortLink::SerialPortLink() = default;

SerialPortLink::~SerialPortLink() { close(); }

bool SerialPortLink::isOpen() const { return port_.isOpen(); }

QString SerialPortLink::errorText() const { return port_.errorString(); }

bool SerialPortLink::open(const QString& portName) {
  close();
  port_.setPortName(portName);
#ifdef Q_OS_LINUX
  savedLine_ = readLineSettings(portName);
#endif
  openProblem_ = PortOpenProblem::Other;
  deviceGroup_.clear();
  if (!port_.open(QIODevice::ReadWrite)) {
    savedLine_.reset();
#ifdef Q_OS_LINUX
    openProblem_ = classifyOpenFailure(portName, port_.error(), deviceGroup_);
#endif
    return false;
  }
  const bool configured = port_.setBaudRate(kRelayBaudRate) && port_.setDataBits(QSerialPort::Data8) &&
                          port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
                          port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!configured) {
    close();
    return false;
  }
  // Linux drivers keep their own buffers; this bounds the one Qt keeps.
  port_.setReadBufferSize(512);
  // Pseudo-terminals have no modem lines: failing here is no error.
  port_.setDataTerminalReady(false);
  port_.setRequestToSend(false);
  port_.clearError();
  port_.clear(QSerialPort::AllDirections);

#ifdef Q_OS_LINUX
  // USB adapters may hold small replies back for up to 16 ms; ask for low
  // latency while the port is open. Drivers that refuse are used as they are.
  serial_struct serial{};
  if (::ioctl(port_.handle(), TIOCGSERIAL, &serial) == 0) {
    const int flags = serial.flags;
    serial.flags |= ASYNC_LOW_LATENCY;
    if (::ioctl(port_.handle(), TIOCSSERIAL, &serial) == 0) savedSerialFlags_ = flags;
  }
#endif
  return true;
}

void SerialPortLink::close() {
  if (!port_.isOpen()) return;
#ifdef Q_OS_LINUX
  if (savedSerialFlags_) {
    serial_struct serial{};
    if (::ioctl(port_.handle(), TIOCGSERIAL, &serial) == 0) {
      serial.flags = *savedSerialFlags_;
      ::ioctl(port_.handle(), TIOCSSERIAL, &serial);
    }
  }
  if (savedLine_) ::ioctl(port_.handle(), TCSETS2, &savedLine_->settings);
#endif
  savedSerialFlags_.reset();
  savedLine_.reset();
  port_.close();
}

std::optional<qint32> SerialPortLink::driverBaudRate() const {
#ifdef Q_OS_LINUX
  termios2 settings{};
  if (port_.isOpen() && ::ioctl(port_.handle(), TCGETS2, &settings) == 0) {
    return static_cast<qint32>(settings.c_ospeed);
  }
#endif
  return std::nullopt;
}

void SerialPortLink::discardInput() {
  if (!port_.isOpen()) return;
  port_.clear(QSerialPort::Input);
  port_.readAll();
}

void SerialPortLink::discardFor(std::chrono::milliseconds guard) {
  if (!port_.isOpen()) return;
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    port_.readAll();
    const qint64 left = guard.count() - timer.elapsed();
    if (left <= 0) break;
    port_.waitForReadyRead(static_cast<int>(left));
  }
  port_.clear(QSerialPort::Input);
  port_.readAll();
}

bool SerialPortLink::write(const Frame& message) {
  if (!port_.isOpen()) return false;
  const qint64 written = port_.write(reinterpret_cast<const char*>(message.data()), 4);
  if (written != 4) return false;
  QElapsedTimer timer;
  timer.start();
  while (port_.bytesToWrite() > 0) {
    const int left = kRelayTimeoutMs - static_cast<int>(timer.elapsed());
    if (left <= 0 || !port_.waitForBytesWritten(left)) return port_.bytesToWrite() == 0;
  }
  return true;
}

bool SerialPortLink::read(Frame& message) {
  if (!port_.isOpen()) return false;
  // waitForReadyRead returns after each chunk: wait until all four bytes
  // are in or the total time-out has run out.
  QElapsedTimer timer;
  timer.start();
  while (port_.bytesAvailable() < 4) {
    const int left = kRelayTimeoutMs - static_cast<int>(timer.elapsed());
    if (left <= 0 || !port_.waitForReadyRead(left)) break;
  }
  if (port_.bytesAvailable() < 4) return false;
  return port_.read(reinterpret_cast<char*>(message.data()), 4) == 4;
}

} // namespace ladder

#endif // !Q_OS_WIN
