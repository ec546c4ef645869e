/*
 * Serial ports the system lists are given COM1..COM4 in a fixed order: USB adapters first, then
 * the rest, each group in naturalLess order, with repeated devices dropped and ports beyond the
 * fourth left out. commPortNumberOf reads a stored "COMn" name back as a number. commPortCaption
 * and portOpenFailureText build the menu and error texts in the chosen language.
 */
#include "core/device/com_ports.hpp"

#include <algorithm>
#include <cctype>

#include "core/text/ui_texts.hpp"

namespace ladder {

// Example: in "ttyUSB2" against "ttyUSB10", the letters match, then the digit runs "2" and "10"
// meet. The shorter run after dropping zeros is smaller, so the result is true.
bool naturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && digit(a[ei])) ++ei;
      while (ej < b.size() && digit(b[ej])) ++ej;
      // Leading zeros do not count; then the longer run is the larger number.
      std::string_view na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
      na.remove_prefix(std::min(na.find_first_not_of('0'), na.size()));
      nb.remove_prefix(std::min(nb.find_first_not_of('0'), nb.size()));
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
      continue;
    }
    // Outside digit runs, characters are compared one by one as char values.
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  // When one name runs out first, the name with less left over is smaller; for example, "tty"
  // comes before "tty0".
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  return a < b;  // equal as numbers ("tty01" and "tty1"): any fixed order
}

CommPortMap mapCommPorts(std::vector<SerialPortDescription> ports) {
  // stable_sort keeps the system's order among names that compare equal. std::unique then keeps
  // the first of any neighbouring entries with the same device.
  std::stable_sort(ports.begin(), ports.end(), [](const SerialPortDescription& x, const SerialPortDescription& y) {
    if (x.usb != y.usb) return x.usb;
    return naturalLess(x.device, y.device);
  });
  // The same device listed twice counts once.
  ports.erase(std::unique(ports.begin(), ports.end(),
                          [](const auto& x, const auto& y) { return x.device == y.device; }),
              ports.end());
  CommPortMap map;
  // When fewer than four ports remain, the higher COM numbers stay empty.
  for (std::size_t n = 0; n < map.size() && n < ports.size(); ++n) map[n] = ports[n];
  return map;
}

int commPortNumberOf(std::string_view name) {
  if (name.size() != 4) return 0;
  const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  if (upper(name[0]) != 'C' || upper(name[1]) != 'O' || upper(name[2]) != 'M') return 0;
  // Only the digits 1 to 4 count, so "COM5" and "COM0" give 0.
  return name[3] >= '1' && name[3] <= '4' ? name[3] - '0' : 0;
}

std::string commPortCaption(int number, const std::optional<SerialPortDescription>& port, Language language) {
  std::string caption = "COM" + std::to_string(number) + " — ";
  if (!port) return caption + std::string(ui_text::kNoSerialPort.in(language));
  // On Windows the device is the COM name itself: only its description is news.
  const bool ownName = port->device == "COM" + std::to_string(number);
  // Example: a Windows port "COM2" with no description gives just "COM2", with the dash trimmed
  // away.
  if (ownName && port->description.empty()) return caption.substr(0, caption.size() - std::string(" — ").size());
  if (!ownName) caption += port->device;
  if (!port->description.empty()) caption += (ownName ? "" : ", ") + port->description;
  return caption;
}

std::string portOpenFailureText(std::string_view systemReason, PortOpenProblem problem, std::string_view ownerGroup,
                                Language language) {
  std::string text(systemReason);
  std::string hint;
  switch (problem) {
    case PortOpenProblem::Other: return text;
    case PortOpenProblem::NoPermission: {
      // When the group is unknown or is root, a general wording replaces a quoted group name.
      const std::string group = ownerGroup.empty() || ownerGroup == "root"
                                    ? std::string(ui_text::kPortGroupUsually.in(language))
                                    : "\"" + std::string(ownerGroup) + "\"";
      hint = fillIn(ui_text::kPortNoPermission.in(language), {group});
      break;
    }
    case PortOpenProblem::InUse: hint = std::string(ui_text::kPortInUse.in(language)); break;
  }
  // With no system reason, the hint stands alone; otherwise it follows the reason in parentheses.
  // For Other, the reason is returned unchanged.
  return text.empty() ? hint : text + " (" + hint + ")";
}

} // namespace ladder
