#pragma once
// The traced signals of a simulation and the two texts they are written as:
// CSV (one row per sampled tick) and Value Change Dump (one time unit is one
// 100 ms tick). `ladder-tool simulate` and the editor's timing trace both
// write through these, so a recording made by hand and a scripted run of the
// same events give the same bytes.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"

namespace ladder {

enum class TraceFormat { Csv, Vcd };

// The signals, in column order: the 0/1 states of I1..I12, Q1..Q8, A1..A32,
// T1..T16, C1..C16, then the counter values CV1..CV16 and the timers'
// remaining counts TR1..TR16.
inline constexpr int kTraceSignalCount =
    kInputCount + kOutputCount + kAuxCoilCount + 2 * kTimerCount + 2 * kCounterCount;

enum class TraceSignalClass { Input, Output, AuxCoil, TimerOutput, CounterOutput, CounterValue, TimerRemaining };

struct TraceSignal {
  std::string name;        // "I1", "CV3", "TR16"
  TraceSignalClass kind;
  int number;              // the resource's number, from 1
  bool wide;               // a 32-bit value rather than one bit
};

const std::array<TraceSignal, kTraceSignalCount>& traceSignals();
// The signal of a resource class and number; -1 when there is none.
int traceSignalIndex(TraceSignalClass kind, int number);

using TraceValues = std::array<int32_t, kTraceSignalCount>;

// The current values of every signal.
void sampleTrace(const SimulationState& state, TraceValues& values);

// The VCD identifier of signal `index`: printable characters '!'..'~',
// least significant first.
std::string vcdIdentifier(std::size_t index);

// Writes the header at construction and one sample per row() call; ticks
// must increase. The VCD writer writes only what changed since the last row.
class TraceWriter {
 public:
  virtual ~TraceWriter() = default;
  virtual void row(int64_t tick, const TraceValues& values) = 0;
};

std::unique_ptr<TraceWriter> makeTraceWriter(TraceFormat format, std::ostream& out);

// A tick as simulated time: "h:mm:ss.d" (tick 123 is "0:00:12.3").
std::string traceTimeText(int64_t tick);

} // namespace ladder
