#pragma once
// How a timer time is written: four digits with "." or ":" by the time unit
// (00.00 s, 000.0 s, minutes:seconds, hours:minutes).

#include <cstdint>
#include <string>

namespace ladder {

// Modes I, J, K and L use tB; the others do not.
bool modeUsesPresetB(int32_t mode);

// TimeDisplay: value in counts of the unit. A tB of a mode that does not use
// it is shown as dashes (--.--, ---.-, --:--).
std::string TimeDisplay(int32_t value, int32_t unit, bool isPresetB = false, int32_t mode = 0);

// The simulation panel's tB label: TimeDisplay, with two blanks in front of
// a text that begins with a dash.
std::string panelPresetBText(int32_t presetB, int32_t unit, int32_t mode);

} // namespace ladder
