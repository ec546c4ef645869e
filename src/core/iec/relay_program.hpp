#pragma once
// The PROGRAM of the exported project: what one simulation tick does, so
// that a PLC running it every 100 ms gives the outputs the simulation gives
// at the same ticks. Its declarations carry the inputs and outputs as
// located variables and the auxiliary coils as internal BOOLs; its body
// starts the timers and counters, runs them on each tick, and makes the
// scans the relay owes: one assignment per contact position of each ladder
// line (the power sweep down and up the vertical links, column by column, as
// the relay does it), the coil types with the first-pass rule, and passes
// until the diagram settles. A panel action of the simulation is a scan at
// once: `panel_scan` (%MX0.0) asks for one; on a PLC, where nothing sets it,
// a cycle that finds an input changed makes that scan itself. Part of the
// relay's project (relay_project.hpp); nothing else calls this.

#include <string>

#include "core/iec/iec_project.hpp"

namespace ladder {

IecPou relayProgram(const ProgramModel& model, const std::string& name);

} // namespace ladder
