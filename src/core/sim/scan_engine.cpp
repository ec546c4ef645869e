/*
 * Evaluates the ladder diagram in passes until it settles. Each pass clears the coil inputs,
 * carries power from the left rail through contacts and vertical links column by column, routes
 * the coil column's power into relay set and reset power and timer and counter inputs, and then
 * applies the coil-type rules and the timer and counter blocks. A scan repeats passes until no
 * relay, timer or counter reports a change, or kMaxPassesPerScan is reached; a scan still changing
 * at that point owes another. Panel actions owe a scan and run it at once, while SimulationTick
 * runs an owed scan only after the timers count down. powerOnScan turns off edge rules in the
 * first pass after entering simulation.
 */
#include "core/sim/scan_engine.hpp"

#include "core/model/checked_index.hpp"
#include "core/sim/function_blocks.hpp"

namespace ladder {
namespace {

// The relay state a coil or contact of kind Q or A names; nullptr otherwise.
RelayState* relayOf(SimulationState& s, int32_t kind, int32_t number) {
  // Only Q and A kinds have relay state; a number with no element also yields nullptr, which
  // driveCoils skips.
  if (kind == static_cast<int32_t>(ElementKind::Output)) return at1(s.outputStates, number);
  if (kind == static_cast<int32_t>(ElementKind::AuxCoil)) return at1(s.auxStates, number);
  return nullptr;
}

// The raw state of what a contact names, before any inversion. A wire reads 1, so it passes on
// whatever its left node has, and a number that finds no element reads as off.
uint8_t operandState(const SimulationState& s, const ContactCell& cell) {
  switch (cell.kind) {
    case static_cast<int32_t>(ElementKind::Wire): return 1;
    case static_cast<int32_t>(ElementKind::Input): {
      const auto* v = at1(s.inputStates, cell.number);
      return v ? *v : 0;
    }
    case static_cast<int32_t>(ElementKind::Output): {
      const auto* r = at1(s.outputStates, cell.number);
      return r ? r->state : 0;
    }
    case static_cast<int32_t>(ElementKind::AuxCoil): {
      const auto* r = at1(s.auxStates, cell.number);
      return r ? r->state : 0;
    }
    case static_cast<int32_t>(ElementKind::Timer): {
      const auto* t = at1(s.timerStates, cell.number);
      return t ? t->output : 0;
    }
    case static_cast<int32_t>(ElementKind::Counter): {
      const auto* c = at1(s.counterStates, cell.number);
      return c ? c->output : 0;
    }
    default: return 0;  // empty (or a kind no editor writes)
  }
}

// The inputs that driveCoils sets are cleared at the start of every pass, so a coil that loses
// power is seen unpowered instead of keeping the last pass's value. hasCoilType is rebuilt each
// pass for the same reason. state and the previous* fields are kept because updateRelay needs them
// to detect edges.
void clearPassInputs(SimulationState& s) {
  auto clearRelay = [](RelayState& r) {
    r.setPower = 0;
    r.resetPower = 0;
    r.hasCoilType = {};
  };
  for (auto& r : s.outputStates) clearRelay(r);
  for (auto& r : s.auxStates) clearRelay(r);
  for (auto& t : s.timerStates) t.start = t.reset = t.gate = 0;
  for (auto& c : s.counterStates) c.countIn = c.directionIn = c.resetIn = 0;
}

// A normally-closed contact inverts its operand; a wire ignores the flag.
bool conducts(const ContactCell& cell, uint8_t operand) {
  // Example: a normally-closed contact on an input that is off has operand 0 and so conducts.
  const bool inverted = cell.normallyClosed == 1 && cell.kind != static_cast<int32_t>(ElementKind::Wire);
  return inverted ? !operand : operand != 0;
}

// Power from the left rail through contacts and vertical links.
void findPower(SimulationState& s, const ProgramModel& m) {
  // Column 0 is the left rail and is always powered. Column c holds the power to the right of
  // contact column c, so powerGrid has kContactColumnCount + 1 columns.
  s.powerGrid[0].fill(1);
  for (int c = 1; c <= kContactColumnCount; ++c) {
    auto& power = s.powerGrid[c];
    const auto& left = s.powerGrid[c - 1];
    const auto& contacts = m.contactGrid[c - 1];
    const auto& links = m.linkGrid[c - 1];
    auto& states = s.contactStateGrid[c - 1];
    for (int i = 0; i < kLineCount; ++i) {
      const ContactCell& cell = contacts[i];
      const uint8_t operand = operandState(s, cell);
      states[i] = operand;
      power[i] = conducts(cell, operand) && left[i];
    }
    // Down first, then up; neither sweep is repeated within the column.
    for (int i = 0; i < kLineCount - 1; ++i) {
      if (power[i] && linkInSet(kLinkDownSet, links[i])) power[i + 1] = 1;
    }
    for (int i = kLineCount - 1; i > 0; --i) {
      if (power[i] && linkInSet(kLinkUpSet, links[i])) power[i - 1] = 1;
    }
  }
}

// Works from the power at the right end of the last contact column. A coil whose coilType is out
// of range, or whose number finds no element, is ignored.
void driveCoils(SimulationState& s, const ProgramModel& m) {
  const auto& coilPower = s.powerGrid[kContactColumnCount];
  for (int i = 0; i < kLineCount; ++i) {
    const CoilCell& coil = m.coilColumn[i];
    const uint8_t p = coilPower[i];
    switch (coil.kind) {
      case static_cast<int32_t>(ElementKind::Output):
      case static_cast<int32_t>(ElementKind::AuxCoil): {
        RelayState* r = relayOf(s, coil.kind, coil.number);
        if (!r || coil.coilType < 0 || coil.coilType >= kCoilTypeCount) break;
        r->hasCoilType[coil.coilType] = 1;
        const auto type = static_cast<CoilType>(coil.coilType);
        if (type == CoilType::ResetLatch || type == CoilType::ResetPulse) {
          // Plain assignment: if two coils in the same group (set or reset) drive one relay, the
          // later line's power replaces the earlier line's.
          r->resetPower = p;
        } else {
          r->setPower = p;
        }
        break;
      }
      case static_cast<int32_t>(ElementKind::Timer): {
        TimerState* t = at1(s.timerStates, coil.number);
        // Only a powered coil sets a timer or counter input, so several coils on the same input
        // act as an OR.
        if (!t || !p) break;
        if (coil.coilType == static_cast<int32_t>(TimerInput::Start)) t->start = 1;
        if (coil.coilType == static_cast<int32_t>(TimerInput::Reset)) t->reset = 1;
        if (coil.coilType == static_cast<int32_t>(TimerInput::Gate)) t->gate = 1;
        break;
      }
      case static_cast<int32_t>(ElementKind::Counter): {
        CounterState* c = at1(s.counterStates, coil.number);
        if (!c || !p) break;
        if (coil.coilType == static_cast<int32_t>(CounterInput::Count)) c->countIn = 1;
        if (coil.coilType == static_cast<int32_t>(CounterInput::Reset)) c->resetIn = 1;
        if (coil.coilType == static_cast<int32_t>(CounterInput::Direction)) c->directionIn = 1;
        break;
      }
      default: break;
    }
  }
}

// The coil-type rules of one output or auxiliary coil; later rules win.
bool updateRelay(RelayState& r, bool powerOnScan) {
  // The rules run in a fixed order and each can overwrite the one before, so a relay with SetLatch
  // and ResetLatch both powered ends off. Rising edges compare with the previous pass, not the
  // previous scan. Returns whether the state differs from the previous pass, which keeps the scan
  // going.
  const bool edges = !powerOnScan;
  const bool setRise = r.setPower && !r.previousSetPower;
  const bool resetRise = r.resetPower && !r.previousResetPower;
  const auto has = [&r](CoilType type) { return r.hasCoilType[static_cast<int>(type)] != 0; };
  if (has(CoilType::Coil)) r.state = r.setPower;
  if (has(CoilType::TogglePulse) && edges && setRise) r.state = !r.state;
  if (has(CoilType::SetLatch) && r.setPower) r.state = 1;
  if (has(CoilType::SetPulse) && edges && setRise) r.state = 1;
  if (has(CoilType::ResetLatch) && r.resetPower) r.state = 0;
  if (has(CoilType::ResetPulse) && edges && resetRise) r.state = 0;
  const bool changed = r.state != r.previousState;
  r.previousState = r.state;
  r.previousSetPower = r.setPower;
  r.previousResetPower = r.resetPower;
  return changed;
}

} // namespace

const RelayState* SimulationState::output(int number) const { return at1(outputStates, number); }
const RelayState* SimulationState::aux(int number) const { return at1(auxStates, number); }
const TimerState* SimulationState::timer(int number) const { return at1(timerStates, number); }
const CounterState* SimulationState::counter(int number) const { return at1(counterStates, number); }

uint8_t SimulationState::input(int number) const {
  const auto* v = at1(inputStates, number);
  return v ? *v : 0;
}

// Unlike contactState, column 0 (the rail) is accepted here. Lines are 1-based and map to index
// line - 1.
uint8_t SimulationState::power(int column, int line) const {
  return column >= 0 && column <= kContactColumnCount && isValidLine(line) ? powerGrid[column][line - 1] : 0;
}

uint8_t SimulationState::contactState(int column, int line) const {
  return isValidColumn(column) && isValidLine(line) ? contactStateGrid[column - 1][line - 1] : 0;
}

void OweScan(SimulationState& state) {
  // The cap keeps the count bounded when timers or unsettled scans keep owing scans.
  if (state.pendingScans < kMaxPendingScans) ++state.pendingScans;
}

// Timers and counters restart from the model's settings. Everything else goes back to zero.
void InitializeSimulation(SimulationState& state, const ProgramModel& model) {
  state.inputStates.fill(0);
  state.outputStates.fill(RelayState{});
  state.auxStates.fill(RelayState{});
  for (int t = 0; t < kTimerCount; ++t) initializeTimer(state.timerStates[t], model.timerSettings[t]);
  for (int c = 0; c < kCounterCount; ++c) initializeCounter(state.counterStates[c], model.counterSettings[c]);
  for (auto& column : state.contactStateGrid) column.fill(0);
  for (auto& column : state.powerGrid) column.fill(0);
  state.lastScanPasses = 0;
}

void EnterSimulation(SimulationState& state, const ProgramModel& model) {
  // The three owed scans are used up by the following ticks, one per tick.
  if (state.pendingScans < kMaxPendingScans) state.pendingScans = 3;
  InitializeSimulation(state, model);
  state.simulationRunning = 1;
  state.powerOnScan = 1;
}

void LeaveSimulation(SimulationState& state) { state.simulationRunning = 0; }

void ResetSimulation(SimulationState& state, const ProgramModel& model) {
  InitializeSimulation(state, model);
  state.pendingScans = 0;
  state.simulationRunning = 0;
  state.powerOnScan = 0;
}

// Evaluates a single cell the way findPower does. The operand is stored only for a position on the
// grid, but the conduction result is returned either way.
uint8_t ContactState(SimulationState& state, const ContactCell& cell, int column, int line) {
  const uint8_t operand = operandState(state, cell);
  if (isValidColumn(column) && isValidLine(line)) state.contactStateGrid[column - 1][line - 1] = operand;
  return conducts(cell, operand);
}

void PerformSimulation(SimulationState& state, const ProgramModel& model) {
  // The decrement happens once per scan, not once per pass.
  if (state.pendingScans != 0) --state.pendingScans;
  bool changed = false;
  int passes = 0;
  do {
    changed = false;
    ++passes;
    clearPassInputs(state);
    findPower(state, model);  // writes every node of columns 1..5 and every contact state
    driveCoils(state, model);
    const bool powerOn = state.powerOnScan != 0;
    for (auto& r : state.outputStates) changed |= updateRelay(r, powerOn);
    for (auto& r : state.auxStates) changed |= updateRelay(r, powerOn);
    for (int t = 0; t < kTimerCount; ++t) {
      changed |= timerPass(state.timerStates[t], model.timerSettings[t], powerOn);
    }
    for (int c = 0; c < kCounterCount; ++c) {
      changed |= counterPass(state.counterStates[c], model.counterSettings[c], powerOn);
    }
    // Cleared after the first pass, so edge rules already act from the second pass of the power-on
    // scan.
    state.powerOnScan = 0;
  } while (changed && passes < kMaxPassesPerScan);
  state.lastScanPasses = passes;
  // A change still pending after the last allowed pass is carried into the next tick's scan
  // instead of being dropped.
  if (changed) OweScan(state);
}

bool SimulationTick(SimulationState& state, const ProgramModel& model) {
  // Timers count down before the owed-scan check, so a timer that runs out is scanned in the same
  // tick.
  for (int t = 0; t < kTimerCount; ++t) {
    if (timerTick(state.timerStates[t], model.timerSettings[t])) OweScan(state);
  }
  if (state.pendingScans == 0) return false;
  PerformSimulation(state, model);
  return true;
}

void PressInput(SimulationState& state, const ProgramModel& model, int input, bool permanent, bool leftButton) {
  uint8_t* value = at1(state.inputStates, input);
  // The right button changes nothing. OweScan before the scan balances the decrement in
  // PerformSimulation, so scans already owed stay owed (below the cap).
  if (!value || !leftButton) return;
  OweScan(state);
  *value = permanent ? !*value : 1;
  PerformSimulation(state, model);
}

void ReleaseInput(SimulationState& state, const ProgramModel& model, int input, bool permanent) {
  uint8_t* value = at1(state.inputStates, input);
  if (!value) return;
  OweScan(state);
  // A permanent input keeps its toggled value when released.
  if (!permanent) *value = 0;
  PerformSimulation(state, model);
}

void ClickOutput(SimulationState& state, const ProgramModel& model, int output) {
  RelayState* r = at1(state.outputStates, output);
  if (!r) return;
  OweScan(state);
  // The relay is toggled directly. If a Coil-type coil drives it, the scan sets it back to that
  // coil's power, so the click only lasts on undriven or latched relays.
  r->state = !r->state;
  PerformSimulation(state, model);
}

void ClickAuxCoil(SimulationState& state, const ProgramModel& model, int aux) {
  RelayState* r = at1(state.auxStates, aux);
  if (!r) return;
  OweScan(state);
  r->state = !r->state;
  PerformSimulation(state, model);
}

} // namespace ladder
