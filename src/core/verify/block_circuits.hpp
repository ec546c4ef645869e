#pragma once
// The timer and counter blocks as circuits: the per-pass rules of every
// timer mode and of the counters, and the timers' per-tick countdown, each
// mirroring function_blocks.cpp rule by rule over and-inverter literals.

#include "core/model/program_model.hpp"
#include "core/verify/aig.hpp"
#include "core/verify/engine_circuit.hpp"

namespace ladder {

// What a pass drives into a timer.
struct TimerInputs {
  AigLit start = kAigFalse;
  AigLit reset = kAigFalse;
  AigLit gate = kAigFalse;
};

// The timer after one pass; changed is set when its output changed.
TimerBits timerPassCircuit(Aig& aig, const TimerSetting& setting, const TimerBits& in, const TimerInputs& drive,
                           AigLit powerOn, AigLit& changed);
// The timer after one tick's countdown; changed as above.
TimerBits timerTickCircuit(Aig& aig, const TimerSetting& setting, const TimerBits& in, AigLit& changed);

struct CounterInputs {
  AigLit count = kAigFalse;
  AigLit reset = kAigFalse;
  AigLit direction = kAigFalse;
};

CounterBits counterPassCircuit(Aig& aig, const CounterSetting& setting, const CounterBits& in,
                               const CounterInputs& drive, AigLit powerOn, AigLit& changed);

TimerBits muxTimer(Aig& aig, AigLit s, const TimerBits& t, const TimerBits& e);
CounterBits muxCounter(Aig& aig, AigLit s, const CounterBits& t, const CounterBits& e);

} // namespace ladder
