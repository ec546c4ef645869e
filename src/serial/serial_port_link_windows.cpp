// The serial port on Windows: the system's communications functions on a
// handle opened for exclusive use, configured as the relay expects. Both
// sides are in every build; each compiles to nothing on the other (see
// serial_port_link.cpp).
#include "serial/serial_port_link.hpp"

#ifdef Q_OS_WIN

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace ladder {

// The line as it was found, put back on close.
struct SerialPortLink::SavedLine {
  DCB settings{};
  COMMTIMEOUTS timeouts{};
};

namespace {

HANDLE handleOf(void* handle) { return static_cast<HANDLE>(handle); }

// The system's own words for an error, in the user's language.
QString errorText(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  QString text = length != 0 ? QString::fromWCharArray(buffer, static_cast<qsizetype>(length)).trimmed() : QString();
  if (buffer) LocalFree(buffer);
  if (text.isEmpty()) text = QStringLiteral("system error %1").arg(code);
  return text;
}

// "COM12" is opened as "\\.\COM12": only COM1..COM9 are found without the
// device prefix. A name that already has a prefix is used as it stands.
std::wstring devicePath(const QString& portName) {
  QString path = portName;
  if (!path.startsWith(QLatin1String("\\\\"))) path.prepend(QLatin1String("\\\\.\\"));
  return path.toStdWString();
}

// The relay's line: 56000 baud, 8 data bits, no parity, one stop bit, no
// flow control of any kind, DTR and RTS held off.
void configureRelayLine(DCB& dcb) {
  dcb.DCBlength = sizeof(DCB);
  dcb.BaudRate = static_cast<DWORD>(kRelayBaudRate);
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_DISABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fTXContinueOnXoff = TRUE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  dcb.fAbortOnError = FALSE;
}

// A read returns when four bytes are in or the total time-out has run out;
// a write may take as long.
COMMTIMEOUTS relayTimeouts() {
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = 0;
  timeouts.ReadTotalTimeoutMultiplier = 0;
  timeouts.ReadTotalTimeoutConstant = kRelayTimeoutMs;
  timeouts.WriteTotalTimeoutMultiplier = 0;
  timeouts.WriteTotalTimeoutConstant = kRelayTimeoutMs;
  return timeouts;
}

// Reads whatever is there now without waiting.
void drain(HANDLE port) {
  COMMTIMEOUTS now{};
  COMMTIMEOUTS immediate{};
  immediate.ReadIntervalTimeout = MAXDWORD;  // with zero totals: return at once
  if (!GetCommTimeouts(port, &now) || !SetCommTimeouts(port, &immediate)) return;
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(port, buffer, sizeof buffer, &got, nullptr) && got > 0) {
  }
  SetCommTimeouts(port, &now);
}

} // namespace

SerialPortLink::SerialPortLink() = default;

SerialPortLink::~SerialPortLink() { close(); }

bool SerialPortLink::isOpen() const { return handle_ != nullptr; }

QString SerialPortLink::errorText() const { return error_; }

bool SerialPortLink::open(const QString& portName) {
  close();
  error_.clear();
  openProblem_ = PortOpenProblem::Other;
  // Exclusive (no sharing), synchronous reads and writes.
  HANDLE port = CreateFileW(devicePath(portName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (port == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    error_ = ladder::errorText(code);
    // A COM port opens for one program at a time: access is denied while
    // another one has it.
    if (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION) openProblem_ = PortOpenProblem::InUse;
    return false;
  }
  // The line as it was, to put back on close. A driver may fail to report a
  // rate it does not know (Wine on a line left at 56000 baud by another
  // program): the line is then set up from scratch and left as set.
  auto saved = std::make_unique<SavedLine>();
  saved->settings.DCBlength = sizeof(DCB);
  const bool stateRead = GetCommState(port, &saved->settings) && GetCommTimeouts(port, &saved->timeouts);
  DCB line{};
  if (stateRead) {
    line = saved->settings;
  } else {
    line.XonLim = 2048;
    line.XoffLim = 512;
    line.XonChar = 0x11;
    line.XoffChar = 0x13;
  }
  configureRelayLine(line);
  COMMTIMEOUTS timeouts = relayTimeouts();
  if (!SetCommState(port, &line) || !SetCommTimeouts(port, &timeouts)) {
    // Not a communications device (a file, a printer port), or a setting
    // the driver refuses.
    error_ = ladder::errorText(GetLastError());
    if (stateRead) SetCommState(port, &saved->settings);
    CloseHandle(port);
    return false;
  }
  if (!stateRead) saved.reset();
  // Small driver buffers, no events, nothing left from before; DTR and RTS
  // off once more for drivers that only act on the explicit functions.
  SetupComm(port, 512, 512);
  SetCommMask(port, 0);
  PurgeComm(port, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
  EscapeCommFunction(port, CLRDTR);
  EscapeCommFunction(port, CLRRTS);
  handle_ = port;
  savedLine_ = std::move(saved);
  return true;
}

void SerialPortLink::close() {
  if (!handle_) return;
  HANDLE port = handleOf(handle_);
  if (savedLine_) {
    SetCommTimeouts(port, &savedLine_->timeouts);
    SetCommState(port, &savedLine_->settings);
  }
  CloseHandle(port);
  handle_ = nullptr;
  savedLine_.reset();
}

std::optional<qint32> SerialPortLink::driverBaudRate() const {
  if (!handle_) return std::nullopt;
  DCB dcb{};
  dcb.DCBlength = sizeof(DCB);
  if (!GetCommState(handleOf(handle_), &dcb)) return std::nullopt;
  return static_cast<qint32>(dcb.BaudRate);
}

void SerialPortLink::discardInput() {
  // The driver's receive queue is all there is: no buffer of our own.
  if (handle_) PurgeComm(handleOf(handle_), PURGE_RXCLEAR);
}

void SerialPortLink::discardFor(std::chrono::milliseconds guard) {
  if (!handle_) return;
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    drain(handleOf(handle_));
    const qint64 left = guard.count() - timer.elapsed();
    if (left <= 0) break;
    QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 10)));
  }
  PurgeComm(handleOf(handle_), PURGE_RXCLEAR);
  drain(handleOf(handle_));
}

bool SerialPortLink::write(const Frame& message) {
  if (!handle_) return false;
  DWORD written = 0;
  return WriteFile(handleOf(handle_), message.data(), 4, &written, nullptr) && written == 4;
}

bool SerialPortLink::read(Frame& message) {
  if (!handle_) return false;
  // The total time-out bounds the whole read; a driver may still hand the
  // bytes over in parts, so read on until four are in or the time is up.
  QElapsedTimer timer;
  timer.start();
  DWORD have = 0;
  while (have < 4) {
    DWORD got = 0;
    if (!ReadFile(handleOf(handle_), message.data() + have, 4 - have, &got, nullptr)) return false;
    have += got;
    if (have < 4 && (got == 0 || timer.elapsed() >= kRelayTimeoutMs)) return false;
  }
  return true;
}

} // namespace ladder

#endif // Q_OS_WIN
