/*
 * Turns the ladder program into gates. engineLatches makes latches for the simulation state,
 * taking their power-on values from EnterSimulation, and setEngineNext later wires each one to its
 * next-state literal. EngineCircuit reads the program once to plan which coil lines drive each
 * relay, timer and counter. pass computes the power flow through the contact grid and updates
 * every element from it, scan repeats passes while something changes, and countDown advances the
 * timers by one tick. muxEngine chooses between whole states, which is how a pass is applied
 * conditionally, and readEngine turns an evaluation back into a SimulationState.
 */
#include "core/verify/engine_circuit.hpp"

#include <algorithm>

#include "core/model/checked_index.hpp"
#include "core/sim/function_blocks.hpp"
#include "core/sim/scan_engine.hpp"
#include "core/verify/block_circuits.hpp"

namespace ladder {
namespace {

uint64_t phaseLength(int32_t preset) { return static_cast<uint64_t>(std::max(preset, int32_t{0})); }

bool isResetCoil(int32_t type) {
  return type == static_cast<int32_t>(CoilType::ResetLatch) || type == static_cast<int32_t>(CoilType::ResetPulse);
}

// Element numbers are 1-based, and any number outside 1..N gives nullptr, which callers treat as
// an absent element. Example: number 1 is bits[0], while 0 and N+1 are null.
template <typename Bits, std::size_t N>
Bits* bitsAt(std::array<Bits, N>& bits, int32_t number) {
  return number >= 1 && static_cast<std::size_t>(number) <= N ? &bits[static_cast<std::size_t>(number - 1)] : nullptr;
}

template <typename Bits, std::size_t N>
const Bits* bitsAt(const std::array<Bits, N>& bits, int32_t number) {
  return number >= 1 && static_cast<std::size_t>(number) <= N ? &bits[static_cast<std::size_t>(number - 1)] : nullptr;
}

// The three latches are state, previousSetPower and previousResetPower, all off at power on.
RelayBits relayLatches(Aig& aig) {
  return {aig.latch(false), aig.latch(false), aig.latch(false)};
}

TimerBits timerLatches(Aig& aig, const TimerSetting& setting, const TimerState& init) {
  TimerBits t;
  const int rem = remainingWidth(setting);
  const int sub = subTicksWidth(setting);
  t.remaining = latchWord(aig, static_cast<uint64_t>(init.remaining), rem);
  t.subTicks = latchWord(aig, static_cast<uint64_t>(init.subTicks), sub);
  // Only mode L saves a phase; other modes keep the words at zero.
  const bool saves = setting.function == 11;
  // In every other mode the saved words and the flag are constants, not latches, so they add no
  // state, and setLatchNext skips them.
  t.savedSubTicks = saves ? latchWord(aig, 0, sub) : constantWord(0, sub);
  t.savedRemaining = saves ? latchWord(aig, 0, rem) : constantWord(0, rem);
  t.offDelayPending = saves ? aig.latch(false) : kAigFalse;
  // remaining and subTicks start from the engine's initial state, while the single bits start off.
  t.previousStart = aig.latch(false);
  t.gate = aig.latch(false);
  t.output = aig.latch(false);
  t.running = aig.latch(false);
  return t;
}

void setRelayNext(Aig& aig, const RelayBits& latches, const RelayBits& next) {
  aig.setNext(latches.state, next.state);
  aig.setNext(latches.previousSetPower, next.previousSetPower);
  aig.setNext(latches.previousResetPower, next.previousResetPower);
}

void setLatchNext(Aig& aig, AigLit latch, AigLit next) {
  // A constant here stands for state the mode never keeps, so it has no next-state function to
  // set.
  if (!aigConstant(latch)) aig.setNext(latch, next);
}

void setWordNext(Aig& aig, const AigWord& latches, const AigWord& next) {
  for (std::size_t i = 0; i < latches.size(); ++i) setLatchNext(aig, latches[i], next[i]);
}

void setTimerNext(Aig& aig, const TimerBits& latches, const TimerBits& next) {
  setWordNext(aig, latches.remaining, next.remaining);
  setWordNext(aig, latches.subTicks, next.subTicks);
  setWordNext(aig, latches.savedSubTicks, next.savedSubTicks);
  setWordNext(aig, latches.savedRemaining, next.savedRemaining);
  setLatchNext(aig, latches.offDelayPending, next.offDelayPending);
  setLatchNext(aig, latches.previousStart, next.previousStart);
  setLatchNext(aig, latches.gate, next.gate);
  setLatchNext(aig, latches.output, next.output);
  setLatchNext(aig, latches.running, next.running);
}

RelayBits muxRelay(Aig& aig, AigLit s, const RelayBits& t, const RelayBits& e) {
  return {aig.mux(s, t.state, e.state), aig.mux(s, t.previousSetPower, e.previousSetPower),
          aig.mux(s, t.previousResetPower, e.previousResetPower)};
}

} // namespace

int remainingWidth(const TimerSetting& setting) {
  return bitsFor(std::max(phaseLength(setting.presetA), phaseLength(setting.presetB)));
}

int subTicksWidth(const TimerSetting& setting) {
  return bitsFor(static_cast<uint64_t>(timeBaseOf(setting.unit).ticksPerStep));
}

EngineBits engineLatches(Aig& aig, const ProgramModel& model) {
  SimulationState init;
  EnterSimulation(init, model);
  EngineBits e;
  // Each input is a latch that starts off; its next-state literal comes through setEngineNext like
  // every other bit.
  for (AigLit& in : e.inputs) in = aig.latch(false);
  for (RelayBits& r : e.outputs) r = relayLatches(aig);
  for (RelayBits& r : e.aux) r = relayLatches(aig);
  for (std::size_t t = 0; t < e.timers.size(); ++t) {
    e.timers[t] = timerLatches(aig, model.timerSettings[t], init.timerStates[t]);
  }
  for (std::size_t c = 0; c < e.counters.size(); ++c) {
    CounterBits& bits = e.counters[c];
    bits.value = latchWord(aig, static_cast<uint64_t>(init.counterStates[c].value), kCounterWidth);
    bits.previousCountIn = aig.latch(false);
    bits.output = aig.latch(false);
  }
  // pending counts owed scans and is kPendingWidth bits wide.
  e.pending = latchWord(aig, static_cast<uint64_t>(init.pendingScans), kPendingWidth);
  e.powerOnScan = aig.latch(init.powerOnScan != 0);
  return e;
}

// Called once the next-state EngineBits has been built from these same latches. Input, relay and
// counter bits are always latches, so they use setNext directly.
void setEngineNext(Aig& aig, const EngineBits& latches, const EngineBits& next) {
  for (std::size_t i = 0; i < latches.inputs.size(); ++i) aig.setNext(latches.inputs[i], next.inputs[i]);
  for (std::size_t i = 0; i < latches.outputs.size(); ++i) setRelayNext(aig, latches.outputs[i], next.outputs[i]);
  for (std::size_t i = 0; i < latches.aux.size(); ++i) setRelayNext(aig, latches.aux[i], next.aux[i]);
  for (std::size_t i = 0; i < latches.timers.size(); ++i) setTimerNext(aig, latches.timers[i], next.timers[i]);
  for (std::size_t i = 0; i < latches.counters.size(); ++i) {
    setWordNext(aig, latches.counters[i].value, next.counters[i].value);
    aig.setNext(latches.counters[i].previousCountIn, next.counters[i].previousCountIn);
    aig.setNext(latches.counters[i].output, next.counters[i].output);
  }
  setWordNext(aig, latches.pending, next.pending);
  aig.setNext(latches.powerOnScan, next.powerOnScan);
}

EngineBits muxEngine(Aig& aig, AigLit s, const EngineBits& t, const EngineBits& e) {
  EngineBits out;
  for (std::size_t i = 0; i < out.inputs.size(); ++i) out.inputs[i] = aig.mux(s, t.inputs[i], e.inputs[i]);
  for (std::size_t i = 0; i < out.outputs.size(); ++i) out.outputs[i] = muxRelay(aig, s, t.outputs[i], e.outputs[i]);
  for (std::size_t i = 0; i < out.aux.size(); ++i) out.aux[i] = muxRelay(aig, s, t.aux[i], e.aux[i]);
  for (std::size_t i = 0; i < out.timers.size(); ++i) out.timers[i] = muxTimer(aig, s, t.timers[i], e.timers[i]);
  for (std::size_t i = 0; i < out.counters.size(); ++i) {
    out.counters[i] = muxCounter(aig, s, t.counters[i], e.counters[i]);
  }
  out.pending = muxWord(aig, s, t.pending, e.pending);
  out.powerOnScan = aig.mux(s, t.powerOnScan, e.powerOnScan);
  return out;
}

EngineCircuit::EngineCircuit(Aig& aig, const ProgramModel& model) : aig_(aig), model_(model) { planCoils(); }

// Makes one sweep over the coil column. For each output and aux relay it records which coil types
// appear, plus the line of the last set-type coil and of the last reset-type coil. For each timer
// and counter it lists every line that drives each function input. Entries with an out-of-range
// number or coil type are ignored, and lines are 0-based here.
void EngineCircuit::planCoils() {
  for (int line = 0; line < kLineCount; ++line) {
    const CoilCell& coil = model_.coilColumn[static_cast<std::size_t>(line)];
    switch (coil.kind) {
      case static_cast<int32_t>(ElementKind::Output):
      case static_cast<int32_t>(ElementKind::AuxCoil): {
        RelayCoils* r = coil.kind == static_cast<int32_t>(ElementKind::Output) ? bitsAt(outputCoils_, coil.number)
                                                                                : bitsAt(auxCoils_, coil.number);
        if (!r || coil.coilType < 0 || coil.coilType >= kCoilTypeCount) break;
        r->hasType[static_cast<std::size_t>(coil.coilType)] = true;
        (isResetCoil(coil.coilType) ? r->resetLine : r->setLine) = line;
        break;
      }
      case static_cast<int32_t>(ElementKind::Timer):
      case static_cast<int32_t>(ElementKind::Counter): {
        BlockCoils* b = coil.kind == static_cast<int32_t>(ElementKind::Timer) ? bitsAt(timerCoils_, coil.number)
                                                                               : bitsAt(counterCoils_, coil.number);
        if (!b || coil.coilType < 0 || coil.coilType >= kFunctionInputCount) break;
        b->lines[static_cast<std::size_t>(coil.coilType)].push_back(line);
        break;
      }
      default: break;
    }
  }
}

AigLit EngineCircuit::operand(const EngineBits& e, const ContactCell& cell) const {
  switch (cell.kind) {
    // A wire always conducts, and a contact on an absent element reads false.
    case static_cast<int32_t>(ElementKind::Wire): return kAigTrue;
    case static_cast<int32_t>(ElementKind::Input): {
      const AigLit* v = bitsAt(e.inputs, cell.number);
      return v ? *v : kAigFalse;
    }
    case static_cast<int32_t>(ElementKind::Output): {
      const RelayBits* r = bitsAt(e.outputs, cell.number);
      return r ? r->state : kAigFalse;
    }
    case static_cast<int32_t>(ElementKind::AuxCoil): {
      const RelayBits* r = bitsAt(e.aux, cell.number);
      return r ? r->state : kAigFalse;
    }
    case static_cast<int32_t>(ElementKind::Timer): {
      const TimerBits* t = bitsAt(e.timers, cell.number);
      return t ? t->output : kAigFalse;
    }
    case static_cast<int32_t>(ElementKind::Counter): {
      const CounterBits* c = bitsAt(e.counters, cell.number);
      return c ? c->output : kAigFalse;
    }
    default: return kAigFalse;
  }
}

AigLit EngineCircuit::conducts(const EngineBits& e, int column, int line) const {
  const ContactCell* cell = model_.contact(column, line);
  if (!cell) return kAigFalse;
  // A normally closed contact conducts while its element is off, but the flag has no effect on a
  // wire. A missing cell is open.
  const bool inverted = cell->normallyClosed == 1 && cell->kind != static_cast<int32_t>(ElementKind::Wire);
  const AigLit op = operand(e, *cell);
  return inverted ? aigNot(op) : op;
}

AigLit EngineCircuit::coilPower(const EngineBits& e, int line) {
  // Here line counts from 1, unlike the 0-based lines that planCoils stores. The whole grid is
  // computed just to give one line's answer.
  if (!isValidLine(line)) return kAigFalse;
  std::array<std::array<AigLit, kLineCount>, kContactColumnCount + 1> power{};
  findPower(e, power);
  return power[kContactColumnCount][static_cast<std::size_t>(line - 1)];
}

void EngineCircuit::findPower(const EngineBits& e,
                              std::array<std::array<AigLit, kLineCount>, kContactColumnCount + 1>& power) {
  // Column 0 is the power rail and is on for every line. Column kContactColumnCount holds the
  // power that reaches each coil.
  power[0].fill(kAigTrue);
  for (int c = 1; c <= kContactColumnCount; ++c) {
    auto& column = power[static_cast<std::size_t>(c)];
    const auto& left = power[static_cast<std::size_t>(c - 1)];
    const auto& links = model_.linkGrid[static_cast<std::size_t>(c - 1)];
    // A line carries power across this column's contact only if power arrived from the left.
    for (std::size_t i = 0; i < kLineCount; ++i) column[i] = aig_.andOf(conducts(e, c, static_cast<int>(i) + 1), left[i]);
    // Down first, then up; neither sweep is repeated within the column.
    for (std::size_t i = 0; i + 1 < kLineCount; ++i) {
      // The down sweep runs top to bottom, so power can cascade through several down links. Power
      // lifted by the up sweep does not flow back down through a down link in the same column.
      if (linkInSet(kLinkDownSet, links[i])) column[i + 1] = aig_.orOf(column[i + 1], column[i]);
    }
    for (std::size_t i = kLineCount - 1; i > 0; --i) {
      if (linkInSet(kLinkUpSet, links[i])) column[i - 1] = aig_.orOf(column[i - 1], column[i]);
    }
  }
}

RelayBits EngineCircuit::updateRelay(const RelayCoils& coils, const RelayBits& r,
                                     const std::array<AigLit, kLineCount>& coilPower, AigLit powerOn,
                                     AigLit& changed) {
  // A line of -1 means no coil of that kind, which gives no power.
  const auto powerOf = [&](int line) { return line < 0 ? kAigFalse : coilPower[static_cast<std::size_t>(line)]; };
  const AigLit setPower = powerOf(coils.setLine);
  const AigLit resetPower = powerOf(coils.resetLine);
  // No rise is seen in the power-on pass.
  const AigLit edges = aigNot(powerOn);
  const AigLit setRise = aig_.andOf(edges, aig_.andOf(setPower, aigNot(r.previousSetPower)));
  const AigLit resetRise = aig_.andOf(edges, aig_.andOf(resetPower, aigNot(r.previousResetPower)));
  const auto has = [&coils](CoilType type) { return coils.hasType[static_cast<std::size_t>(type)]; };
  AigLit state = r.state;
  // Later rules win, as in the engine.
  if (has(CoilType::Coil)) state = setPower;
  if (has(CoilType::TogglePulse)) state = aig_.xorOf(state, setRise);
  if (has(CoilType::SetLatch)) state = aig_.orOf(state, setPower);
  if (has(CoilType::SetPulse)) state = aig_.orOf(state, setRise);
  // Example: with SetLatch and ResetLatch both powered, the state becomes (state OR 1) AND NOT 1,
  // which is off, so reset wins.
  if (has(CoilType::ResetLatch)) state = aig_.andOf(state, aigNot(resetPower));
  if (has(CoilType::ResetPulse)) state = aig_.andOf(state, aigNot(resetRise));
  changed = aig_.xorOf(state, r.state);
  // The current powers become the previous powers that the next pass compares against.
  return {state, setPower, resetPower};
}

AigLit EngineCircuit::blockInput(const BlockCoils& coils, int type, const std::array<AigLit, kLineCount>& coilPower) {
  // If no line drives this input, the result is off.
  AigLit any = kAigFalse;
  for (const int line : coils.lines[static_cast<std::size_t>(type)]) {
    any = aig_.orOf(any, coilPower[static_cast<std::size_t>(line)]);
  }
  return any;
}

EngineBits EngineCircuit::pass(const EngineBits& in, AigLit powerOn, AigLit& changed) {
  std::array<std::array<AigLit, kLineCount>, kContactColumnCount + 1> power{};
  // Every coil power comes from the state before the pass, so contacts see an element changed here
  // only in the next pass.
  findPower(in, power);
  const auto& coilPower = power[kContactColumnCount];
  EngineBits out = in;
  std::vector<AigLit> changes;
  AigLit c = kAigFalse;
  for (std::size_t i = 0; i < out.outputs.size(); ++i) {
    out.outputs[i] = updateRelay(outputCoils_[i], in.outputs[i], coilPower, powerOn, c);
    changes.push_back(c);
  }
  for (std::size_t i = 0; i < out.aux.size(); ++i) {
    out.aux[i] = updateRelay(auxCoils_[i], in.aux[i], coilPower, powerOn, c);
    changes.push_back(c);
  }
  for (std::size_t t = 0; t < out.timers.size(); ++t) {
    const BlockCoils& coils = timerCoils_[t];
    // Function inputs 0, 1 and 2 fill TimerInputs as start, reset and gate, and CounterInputs as
    // count, reset and direction.
    const TimerInputs drive{blockInput(coils, 0, coilPower), blockInput(coils, 1, coilPower),
                            blockInput(coils, 2, coilPower)};
    out.timers[t] = timerPassCircuit(aig_, model_.timerSettings[t], in.timers[t], drive, powerOn, c);
    changes.push_back(c);
  }
  for (std::size_t k = 0; k < out.counters.size(); ++k) {
    const BlockCoils& coils = counterCoils_[k];
    const CounterInputs drive{blockInput(coils, 0, coilPower), blockInput(coils, 1, coilPower),
                              blockInput(coils, 2, coilPower)};
    out.counters[k] = counterPassCircuit(aig_, model_.counterSettings[k], in.counters[k], drive, powerOn, c);
    changes.push_back(c);
  }
  // No pass after this one is a power-on pass.
  out.powerOnScan = kAigFalse;
  // The pass has changed if any relay, timer or counter output changed.
  changed = aig_.orAll(changes);
  return out;
}

AigWord EngineCircuit::owe(const AigWord& pending) {
  // Adds one owed scan, holding at kMaxPendingScans.
  return saturatingIncrement(aig_, pending, static_cast<uint64_t>(kMaxPendingScans));
}

EngineBits EngineCircuit::scan(const EngineBits& in) {
  EngineBits state = in;
  // The scan being built uses up one owed scan, never going below zero.
  state.pending = saturatingDecrement(aig_, in.pending);
  AigLit active = kAigTrue;  // the first pass always runs
  AigLit changed = kAigFalse;
  // A pass is kept only while the previous one changed something, so the passes stop when the
  // state settles or the limit is reached. Only the first pass can be a power-on pass. Example
  // with a limit of 3: if passes 1 and 2 change outputs and pass 3 does not, changed ends off and
  // nothing is owed; if all three change, one more scan is owed.
  for (int p = 0; p < kMaxPassesPerScan; ++p) {
    const AigLit powerOn = state.powerOnScan;
    AigLit passChanged = kAigFalse;
    const EngineBits next = pass(state, powerOn, passChanged);
    state = muxEngine(aig_, active, next, state);
    // Inactive passes are still built, but the mux discards them and their change is masked.
    changed = aig_.andOf(active, passChanged);
    active = changed;
  }
  // Still changing after the last pass: another scan is owed.
  state.pending = muxWord(aig_, changed, owe(state.pending), state.pending);
  return state;
}

EngineBits EngineCircuit::countDown(const EngineBits& in) {
  EngineBits out = in;
  // Each timer ticks from the state before the tick. Every timer whose output changes owes one
  // more scan, so two changes add two, up to the limit.
  for (std::size_t t = 0; t < out.timers.size(); ++t) {
    AigLit changed = kAigFalse;
    out.timers[t] = timerTickCircuit(aig_, model_.timerSettings[t], in.timers[t], changed);
    out.pending = muxWord(aig_, changed, owe(out.pending), out.pending);
  }
  return out;
}

void readEngine(const std::vector<bool>& values, const EngineBits& bits, SimulationState& state) {
  // Words are read as int32_t. previousState and previousOutput are set equal to the current bits,
  // so the decoded state shows no change in progress.
  const auto bit = [&values](AigLit l) { return static_cast<uint8_t>(Aig::valueOf(values, l) ? 1 : 0); };
  const auto word = [&values](const AigWord& w) { return static_cast<int32_t>(wordValue(values, w)); };
  for (std::size_t i = 0; i < bits.inputs.size(); ++i) state.inputStates[i] = bit(bits.inputs[i]);
  const auto relay = [&](const RelayBits& r, RelayState& s) {
    s.state = s.previousState = bit(r.state);
    s.previousSetPower = bit(r.previousSetPower);
    s.previousResetPower = bit(r.previousResetPower);
  };
  for (std::size_t i = 0; i < bits.outputs.size(); ++i) relay(bits.outputs[i], state.outputStates[i]);
  for (std::size_t i = 0; i < bits.aux.size(); ++i) relay(bits.aux[i], state.auxStates[i]);
  for (std::size_t i = 0; i < bits.timers.size(); ++i) {
    const TimerBits& t = bits.timers[i];
    TimerState& s = state.timerStates[i];
    s.remaining = word(t.remaining);
    s.subTicks = word(t.subTicks);
    s.savedSubTicks = word(t.savedSubTicks);
    s.savedRemaining = word(t.savedRemaining);
    s.offDelayPending = bit(t.offDelayPending);
    s.previousStart = bit(t.previousStart);
    s.gate = bit(t.gate);
    s.output = s.previousOutput = bit(t.output);
    s.running = bit(t.running);
  }
  for (std::size_t i = 0; i < bits.counters.size(); ++i) {
    CounterState& s = state.counterStates[i];
    s.value = word(bits.counters[i].value);
    s.previousCountIn = bit(bits.counters[i].previousCountIn);
    s.output = s.previousOutput = bit(bits.counters[i].output);
  }
  state.pendingScans = word(bits.pending);
  state.powerOnScan = bit(bits.powerOnScan);
}

} // namespace ladder
