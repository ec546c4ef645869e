#pragma once
// The scan engine: evaluates the diagram in passes until it settles, with
// the timer and counter blocks inside each pass, and the operations the
// simulation panel and the 100 ms tick perform. The window calls these and
// then paints the state.

#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"

namespace ladder {

// Resets every simulated state (inputs OFF, relays, timers, counters, grids).
// PendingScans, PowerOnScan and SimulationRunning are left to the callers.
void InitializeSimulation(SimulationState& state, const ProgramModel& model);

// What entering simulation mode does to the engine: three scans owed, the
// state reset, running, and no edges in the first pass.
void EnterSimulation(SimulationState& state, const ProgramModel& model);
void LeaveSimulation(SimulationState& state);
// A new work: every state reset, nothing owed, not running.
void ResetSimulation(SimulationState& state, const ProgramModel& model);

// Whether a contact position conducts; records the operand's state.
uint8_t ContactState(SimulationState& state, const ContactCell& cell, int column, int line);

// One scan: passes until nothing changes, at most 12.
void PerformSimulation(SimulationState& state, const ProgramModel& model);

// The 100 ms tick: timer countdown, then one scan if one is owed (a panel
// action before it, or a timer that ran out in it). True when it scanned,
// so that the window knows the states may have changed.
bool SimulationTick(SimulationState& state, const ProgramModel& model);

// Panel actions; each runs its scan at once. permanent is the input's
// permanent-operation check box: a left press then toggles the input.
void PressInput(SimulationState& state, const ProgramModel& model, int input, bool permanent, bool leftButton = true);
void ReleaseInput(SimulationState& state, const ProgramModel& model, int input, bool permanent);
void ClickOutput(SimulationState& state, const ProgramModel& model, int output);
void ClickAuxCoil(SimulationState& state, const ProgramModel& model, int aux);

// Raises PendingScans by one, never beyond 100.
void OweScan(SimulationState& state);

} // namespace ladder
