#pragma once
// Which serial port COM1..COM4 stands for. The project stores only the
// number (CommPortNumber 1..4). On Windows COMn is the port named "COMn";
// other systems have no COM names, so the ports they list are numbered in a
// fixed order: USB serial adapters first, then the other ports, each group
// by device name (numbers inside names compared as numbers, so ttyUSB2
// comes before ttyUSB10).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/language_tables.hpp"

namespace ladder {

inline constexpr int kCommPortCount = 4;

struct SerialPortDescription {
  std::string device;       // the path to open, "/dev/ttyUSB0"
  std::string description;  // what the system says it is, "FT232R USB UART"; may be empty
  bool usb = false;         // a USB serial adapter
  friend bool operator==(const SerialPortDescription&, const SerialPortDescription&) = default;
};

using CommPortMap = std::array<std::optional<SerialPortDescription>, kCommPortCount>;

// COM1..COM4 (index 0..3) over the ports the system lists; a COMn without a
// port to stand for is empty.
CommPortMap mapCommPorts(std::vector<SerialPortDescription> ports);

// The number n of a name "COMn" with n in 1..4 (any letter case); 0 for
// every other name.
int commPortNumberOf(std::string_view name);

// The Port submenu's text for COMn: "COM1 — /dev/ttyUSB0, FT232R USB UART",
// "COM1 — /dev/ttyS0" without a description, "COM1 — no port" without a port.
std::string commPortCaption(int number, const std::optional<SerialPortDescription>& port, Language language);

// Compares device names with the digit runs inside them taken as numbers.
bool naturalLess(std::string_view a, std::string_view b);

} // namespace ladder

namespace ladder {

// Why a serial port could not be opened, as far as the system tells.
enum class PortOpenProblem {
  Other,         // the system's reason says it all (no such device, ...)
  NoPermission,  // the user may not open the device
  InUse,         // another program holds the port
};

// The message for a port that could not be opened: the system's reason and,
// for the problems users trip over, what to do about it. ownerGroup is the
// group that owns the device (on Linux usually "dialout"); empty when unknown.
std::string portOpenFailureText(std::string_view systemReason, PortOpenProblem problem, std::string_view ownerGroup,
                                Language language);

} // namespace ladder
