/*
 * Formats a timer time as four zero-padded digits with the unit's separator, or as dashes for a tB
 * that its mode does not use.
 */
#include "core/text/time_display.hpp"

namespace ladder {

bool modeUsesPresetB(int32_t mode) { return mode >= 8 && mode <= 11; }

std::string TimeDisplay(int32_t value, int32_t unit, bool isPresetB, int32_t mode) {
  int64_t v = value;
  // Units 2 and 3 split the count by 60 into two digit pairs: 125 becomes 2*100+5 = 205, shown as
  // 02:05.
  if (unit == 2 || unit == 3) v = (v / 60) * 100 + v % 60;
  std::string s = isPresetB && !modeUsesPresetB(mode) ? "----" : std::to_string(v);
  if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
  switch (unit) {
    case 0: s.insert(2, "."); break;
    case 1: s.insert(3, "."); break;
    case 2:
    case 3: s.insert(2, ":"); break;
    default: break;
  }
  return s;
}

std::string panelPresetBText(int32_t presetB, int32_t unit, int32_t mode) {
  std::string s = TimeDisplay(presetB, unit, true, mode);
  if (!s.empty() && s[0] == '-') s.insert(0, "  ");
  return s;
}

} // namespace ladder
