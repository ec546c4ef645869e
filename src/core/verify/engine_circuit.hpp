#pragma once
// The scan engine as a circuit: the same passes, timer and counter blocks,
// owed scans and 100 ms tick as the simulator (scan_engine, function_blocks),
// written over and-inverter literals instead of values, so that the model
// checker reasons about every run of the simulator and nothing else. Each
// function here mirrors one of the engine's, rule by rule; the tests run
// both side by side on random programs and compare every state.
//
// Only the parts of the simulation state that a later step can read are
// kept: a relay's previousState always equals its state and a block's
// previousOutput its output (clicking an output, which breaks that, is not
// an action a proof covers), and start, reset and count inputs are made
// anew in every pass.

#include <array>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/verify/aig.hpp"

namespace ladder {

struct RelayBits {
  AigLit state = kAigFalse;
  AigLit previousSetPower = kAigFalse;
  AigLit previousResetPower = kAigFalse;
};

struct TimerBits {
  AigWord remaining;
  AigWord subTicks;
  AigWord savedSubTicks;   // mode L
  AigWord savedRemaining;  // mode L
  AigLit offDelayPending = kAigFalse;
  AigLit previousStart = kAigFalse;
  AigLit gate = kAigFalse;
  AigLit output = kAigFalse;
  AigLit running = kAigFalse;
};

struct CounterBits {
  AigWord value;
  AigLit previousCountIn = kAigFalse;
  AigLit output = kAigFalse;
};

struct EngineBits {
  std::array<AigLit, kInputCount> inputs{};
  std::array<RelayBits, kOutputCount> outputs{};
  std::array<RelayBits, kAuxCoilCount> aux{};
  std::array<TimerBits, kTimerCount> timers{};
  std::array<CounterBits, kCounterCount> counters{};
  AigWord pending;  // owed scans, 0..100
  AigLit powerOnScan = kAigFalse;
};

// The widths of the words of one project's blocks.
int remainingWidth(const TimerSetting& setting);
int subTicksWidth(const TimerSetting& setting);
inline constexpr int kCounterWidth = 15;  // 0..32767
inline constexpr int kPendingWidth = 7;   // 0..100

// Latches for the whole engine state, starting as EnterSimulation leaves it.
EngineBits engineLatches(Aig& aig, const ProgramModel& model);
// Sets the latches' next-state functions.
void setEngineNext(Aig& aig, const EngineBits& latches, const EngineBits& next);
EngineBits muxEngine(Aig& aig, AigLit s, const EngineBits& t, const EngineBits& e);

// The engine's operations, each from a state to the state after it.
class EngineCircuit {
 public:
  EngineCircuit(Aig& aig, const ProgramModel& model);

  // One scan (PerformSimulation): passes until nothing changes, at most 12.
  EngineBits scan(const EngineBits& in);
  // The tick's timer countdown with the scans it owes (not the scan itself).
  EngineBits countDown(const EngineBits& in);
  // OweScan.
  AigWord owe(const AigWord& pending);

  // The operand a contact reads.
  AigLit operand(const EngineBits& e, const ContactCell& cell) const;
  // Whether the contact at column 1..5 of a line conducts in state e, and
  // whether a line's coil gets power (in a settled scan, what the last pass
  // showed); false out of range.
  AigLit conducts(const EngineBits& e, int column, int line) const;
  AigLit coilPower(const EngineBits& e, int line);

 private:
  // Which lines drive what: fixed by the diagram, made once.
  struct RelayCoils {
    int setLine = -1;    // the last line whose set-side coil drives it (its power wins)
    int resetLine = -1;  // the same for RESET latch and RESET pulse coils
    std::array<bool, kCoilTypeCount> hasType{};
  };
  struct BlockCoils {
    std::array<std::vector<int>, kFunctionInputCount> lines;  // by coil type
  };
  void planCoils();
  RelayBits updateRelay(const RelayCoils& coils, const RelayBits& r, const std::array<AigLit, kLineCount>& coilPower,
                        AigLit powerOn, AigLit& changed);
  AigLit blockInput(const BlockCoils& coils, int type, const std::array<AigLit, kLineCount>& coilPower);
  EngineBits pass(const EngineBits& in, AigLit powerOn, AigLit& changed);
  void findPower(const EngineBits& e, std::array<std::array<AigLit, kLineCount>, kContactColumnCount + 1>& power);

  Aig& aig_;
  const ProgramModel& model_;
  std::array<RelayCoils, kOutputCount> outputCoils_{};
  std::array<RelayCoils, kAuxCoilCount> auxCoils_{};
  std::array<BlockCoils, kTimerCount> timerCoils_{};
  std::array<BlockCoils, kCounterCount> counterCoils_{};
};

// The values of the state's latches in an evaluation of the circuit, as the
// simulator keeps them (for tests and for reading a run back).
void readEngine(const std::vector<bool>& values, const EngineBits& bits, SimulationState& state);

} // namespace ladder
