/*
 * Builds the fixed list of traced signals and writes sampled values as CSV or Value Change Dump
 * text. Three functions must agree on one signal order. buildSignals names the columns,
 * sampleTrace copies a SimulationState into them, and traceSignalIndex finds a signal by adding up
 * the counts of the classes before it. makeTraceWriter returns a writer whose constructor writes
 * the header at once; each row() call then writes one sample.
 */
#include "core/sim/trace_format.hpp"

#include <ostream>

namespace ladder {
namespace {

// Each class is numbered from 1, giving names such as "Q3" and "CV1". The one-bit timer and
// counter outputs come before the wide values, in the order sampleTrace fills.
std::array<TraceSignal, kTraceSignalCount> buildSignals() {
  std::array<TraceSignal, kTraceSignalCount> signals;
  std::size_t i = 0;
  auto add = [&](const char* prefix, TraceSignalClass kind, int count, bool wide) {
    // i carries on from one add call to the next, and the counts passed below add up to
    // kTraceSignalCount, so each slot of the array is filled once.
    for (int n = 1; n <= count; ++n) signals[i++] = {prefix + std::to_string(n), kind, n, wide};
  };
  add("I", TraceSignalClass::Input, kInputCount, false);
  add("Q", TraceSignalClass::Output, kOutputCount, false);
  add("A", TraceSignalClass::AuxCoil, kAuxCoilCount, false);
  add("T", TraceSignalClass::TimerOutput, kTimerCount, false);
  add("C", TraceSignalClass::CounterOutput, kCounterCount, false);
  add("CV", TraceSignalClass::CounterValue, kCounterCount, true);
  add("TR", TraceSignalClass::TimerRemaining, kTimerCount, true);
  return signals;
}

class CsvWriter final : public TraceWriter {
 public:
  explicit CsvWriter(std::ostream& out) : out_(out) {
    out_ << "tick";
    for (const auto& s : traceSignals()) out_ << ',' << s.name;
    out_ << '\n';
  }
  void row(int64_t tick, const TraceValues& values) override {
    // line_ keeps its capacity from earlier rows, and the whole row reaches the stream in one
    // write.
    line_.clear();
    line_ += std::to_string(tick);
    for (int32_t v : values) {
      line_ += ',';
      line_ += std::to_string(v);
    }
    line_ += '\n';
    out_ << line_;
  }

 private:
  std::ostream& out_;
  std::string line_;
};

class VcdWriter final : public TraceWriter {
 public:
  explicit VcdWriter(std::ostream& out) : out_(out) {
    // With this timescale a later "#123" means tick 123, which is 12.3 s of simulated time.
    out_ << "$date simulated $end\n$version ladder-tool simulate $end\n$timescale 100 ms $end\n";
    out_ << "$scope module relay $end\n";
    const auto& signals = traceSignals();
    for (std::size_t i = 0; i < signals.size(); ++i) {
      // Wide signals are declared as 32-bit integers and later written in binary; the others are
      // one-bit wires.
      out_ << "$var " << (signals[i].wide ? "integer 32 " : "wire 1 ") << vcdIdentifier(i) << ' ' << signals[i].name
           << " $end\n";
    }
    out_ << "$upscope $end\n$enddefinitions $end\n";
  }

  void row(int64_t tick, const TraceValues& values) override {
    const auto& signals = traceSignals();
    bool stamped = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
      // On the first row nothing is skipped, so every signal is dumped inside $dumpvars. After
      // that only signals that differ from the previous row are written, and a row without any
      // change writes no timestamp at all.
      if (started_ && last_[i] == values[i]) continue;
      if (!stamped) {
        out_ << '#' << tick << '\n';
        if (!started_) out_ << "$dumpvars\n";
        stamped = true;
      }
      if (signals[i].wide) {
        out_ << 'b' << binary(values[i]) << ' ' << vcdIdentifier(i) << '\n';
      } else {
        out_ << (values[i] ? '1' : '0') << vcdIdentifier(i) << '\n';
      }
    }
    if (stamped && !started_) out_ << "$end\n";
    started_ = true;
    last_ = values;
  }

 private:
  // Writes the unsigned bit pattern without leading zeros: 5 gives "101", 0 gives "0", and -1
  // gives 32 ones because of the cast.
  static std::string binary(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    if (v == 0) return "0";
    std::string bits;
    for (uint32_t b = v; b != 0; b >>= 1) bits.insert(bits.begin(), static_cast<char>('0' + (b & 1)));
    return bits;
  }

  std::ostream& out_;
  bool started_ = false;
  TraceValues last_{};
};

} // namespace

const std::array<TraceSignal, kTraceSignalCount>& traceSignals() {
  static const std::array<TraceSignal, kTraceSignalCount> signals = buildSignals();
  return signals;
}

int traceSignalIndex(TraceSignalClass kind, int number) {
  int first = 0, count = 0;
  switch (kind) {
    case TraceSignalClass::Input: first = 0, count = kInputCount; break;
    case TraceSignalClass::Output: first = kInputCount, count = kOutputCount; break;
    case TraceSignalClass::AuxCoil: first = kInputCount + kOutputCount, count = kAuxCoilCount; break;
    case TraceSignalClass::TimerOutput: first = kInputCount + kOutputCount + kAuxCoilCount, count = kTimerCount; break;
    case TraceSignalClass::CounterOutput:
      first = kInputCount + kOutputCount + kAuxCoilCount + kTimerCount, count = kCounterCount;
      break;
    case TraceSignalClass::CounterValue:
      first = kInputCount + kOutputCount + kAuxCoilCount + kTimerCount + kCounterCount, count = kCounterCount;
      break;
    case TraceSignalClass::TimerRemaining: first = kTraceSignalCount - kTimerCount, count = kTimerCount; break;
  }
  // Output 3 gives kInputCount + 2. A number outside 1..count, including 0, gives -1.
  return number >= 1 && number <= count ? first + number - 1 : -1;
}

void sampleTrace(const SimulationState& s, TraceValues& values) {
  std::size_t i = 0;
  for (auto v : s.inputStates) values[i++] = v;
  for (const auto& r : s.outputStates) values[i++] = r.state;
  for (const auto& r : s.auxStates) values[i++] = r.state;
  for (const auto& t : s.timerStates) values[i++] = t.output;
  for (const auto& c : s.counterStates) values[i++] = c.output;
  for (const auto& c : s.counterStates) values[i++] = c.value;
  for (const auto& t : s.timerStates) values[i++] = t.remaining;
}

// Base-94 digits starting from '!', least significant first: index 0 is "!", 93 is "~", and 94 is
// "!" followed by a double quote.
std::string vcdIdentifier(std::size_t index) {
  std::string id;
  do {
    id += static_cast<char>('!' + index % 94);
    index /= 94;
  } while (index != 0);
  return id;
}

std::unique_ptr<TraceWriter> makeTraceWriter(TraceFormat format, std::ostream& out) {
  if (format == TraceFormat::Vcd) return std::make_unique<VcdWriter>(out);
  return std::make_unique<CsvWriter>(out);
}

// Tick 36615 is 3661 s and 5 tenths, giving "1:01:01.5". Hours get no padding and do not wrap at
// 24, and a negative tick is written as its magnitude after a minus sign.
std::string traceTimeText(int64_t tick) {
  if (tick < 0) return "-" + traceTimeText(-tick);
  const int64_t tenths = tick % 10;
  const int64_t seconds = tick / 10;
  const int64_t s = seconds % 60, m = seconds / 60 % 60, h = seconds / 3600;
  auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return std::to_string(h) + ':' + two(m) + ':' + two(s) + '.' + std::to_string(tenths);
}

} // namespace ladder
