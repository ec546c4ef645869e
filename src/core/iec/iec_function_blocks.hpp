#pragma once
// The function blocks of the exported program, written from the relay's own
// rules: one timer block for each timer mode the program uses and one
// counter block. Part of the relay's project (relay_project.hpp); nothing else
// calls these.

#include <cstdint>

#include "core/iec/iec_project.hpp"

namespace ladder {

// TIMER_A .. TIMER_L for mode 0 .. 11. cmd 0 sets a timer up at the start
// of the simulation, 1 is a pass of a scan, 2 a tick.
IecPou timerFunctionBlock(int32_t mode);

// COUNTER: cmd 0 sets it up, 1 is a pass of a scan.
IecPou counterFunctionBlock();

} // namespace ladder
