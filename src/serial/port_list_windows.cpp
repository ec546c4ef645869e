// The serial ports Windows knows: every COM name the serial drivers have
// registered (HARDWARE\DEVICEMAP\SERIALCOMM), with the friendly name of its
// device where the device manager has one ("USB Serial Port (COM5)").
#include "serial/port_names.hpp"

#ifdef Q_OS_WIN

#include <QMap>
#include <QRegularExpression>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// windows.h first: the device-manager headers rely on it.
#include <devguid.h>
#include <setupapi.h>

namespace ladder {
namespace {

// The registry's string values under an open key, name → data.
QMap<QString, QString> stringValues(HKEY key) {
  QMap<QString, QString> values;
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    DWORD nameLength = 256;
    wchar_t data[256];
    DWORD dataBytes = sizeof data;
    DWORD type = 0;
    const LONG status =
        RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataBytes);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS || type != REG_SZ) continue;
    const auto chars = static_cast<qsizetype>(dataBytes / sizeof(wchar_t));
    values.insert(QString::fromWCharArray(name, static_cast<qsizetype>(nameLength)),
                  QString::fromWCharArray(data, chars).section(QChar(0), 0, 0));
  }
  return values;
}

// COM name → friendly name, from the device manager's Ports class.
QMap<QString, QString> friendlyNames() {
  QMap<QString, QString> names;
  HDEVINFO devices = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
  if (devices == INVALID_HANDLE_VALUE) return names;
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
    HKEY key = SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE) continue;
    const QString portName = stringValues(key).value(QStringLiteral("PortName"));
    RegCloseKey(key);
    wchar_t friendly[256];
    if (!portName.isEmpty() && SetupDiGetDeviceRegistryPropertyW(devices, &device, SPDRP_FRIENDLYNAME, nullptr,
                                                                 reinterpret_cast<BYTE*>(friendly), sizeof friendly,
                                                                 nullptr)) {
      names.insert(portName.toUpper(), QString::fromWCharArray(friendly));
    }
  }
  SetupDiDestroyDeviceInfoList(devices);
  return names;
}

} // namespace

std::vector<SerialPortDescription> availableSerialPorts() {
  std::vector<SerialPortDescription> ports;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return ports;
  }
  const QMap<QString, QString> registered = stringValues(key);
  RegCloseKey(key);
  const QMap<QString, QString> friendly = friendlyNames();
  for (auto it = registered.begin(); it != registered.end(); ++it) {
    const QString com = it.value().toUpper();
    SerialPortDescription port;
    port.device = com.toStdString();
    // "USB Serial Port (COM5)": the COM name is shown beside it anyway.
    QString description = friendly.value(com);
    description.remove(QRegularExpression(QStringLiteral("\\s*\\(COM\\d+\\)$")));
    port.description = description.toStdString();
    // USB adapters register as \Device\VCP0, \Device\USBSER000 and the like.
    port.usb = it.key().contains(QLatin1String("USB"), Qt::CaseInsensitive) ||
               it.key().contains(QLatin1String("VCP"), Qt::CaseInsensitive);
    ports.push_back(std::move(port));
  }
  std::sort(ports.begin(), ports.end(),
            [](const SerialPortDescription& a, const SerialPortDescription& b) { return naturalLess(a.device, b.device); });
  return ports;
}

} // namespace ladder

#endif // Q_OS_WIN
