#include "tools/ladder_tool/simulate_command.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

#include "core/sim/scan_engine.hpp"

namespace ladder {
namespace {

std::optional<PanelAction> actionNamed(std::string_view word) {
  if (word == "press") return PanelAction::Press;
  if (word == "release") return PanelAction::Release;
  if (word == "check") return PanelAction::Check;
  if (word == "uncheck") return PanelAction::Uncheck;
  if (word == "click") return PanelAction::Click;
  if (word == "expect") return PanelAction::Expect;
  return std::nullopt;
}

template <typename Int>
bool parseNumber(std::string_view text, Int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size();
}

// The traced signals: 0/1 states, then counter values and timer counts.
struct Signal {
  std::string name;
  bool wide;  // a 32-bit value rather than one bit
};

std::vector<Signal> signalList() {
  std::vector<Signal> signals;
  auto add = [&](const char* prefix, int count, bool wide) {
    for (int n = 1; n <= count; ++n) signals.push_back({prefix + std::to_string(n), wide});
  };
  add("I", kInputCount, false);
  add("Q", kOutputCount, false);
  add("A", kAuxCoilCount, false);
  add("T", kTimerCount, false);
  add("C", kCounterCount, false);
  add("CV", kCounterCount, true);
  add("TR", kTimerCount, true);
  return signals;
}

// Current values of the signals, in the order of signalList().
void sample(const SimulationState& s, std::vector<int64_t>& values) {
  std::size_t i = 0;
  for (auto v : s.inputStates) values[i++] = v;
  for (const auto& r : s.outputStates) values[i++] = r.state;
  for (const auto& r : s.auxStates) values[i++] = r.state;
  for (const auto& t : s.timerStates) values[i++] = t.output;
  for (const auto& c : s.counterStates) values[i++] = c.output;
  for (const auto& c : s.counterStates) values[i++] = c.value;
  for (const auto& t : s.timerStates) values[i++] = t.remaining;
}

class TraceWriter {
 public:
  virtual ~TraceWriter() = default;
  virtual void row(int64_t tick, const std::vector<int64_t>& values) = 0;
};

class CsvWriter final : public TraceWriter {
 public:
  CsvWriter(std::ostream& out, const std::vector<Signal>& signals) : out_(out) {
    out_ << "tick";
    for (const auto& s : signals) out_ << ',' << s.name;
    out_ << '\n';
  }
  void row(int64_t tick, const std::vector<int64_t>& values) override {
    line_.clear();
    line_ += std::to_string(tick);
    for (int64_t v : values) {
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

// Value Change Dump: one time unit is one tick of 100 ms.
class VcdWriter final : public TraceWriter {
 public:
  VcdWriter(std::ostream& out, const std::vector<Signal>& signals) : out_(out), signals_(signals) {
    out_ << "$date simulated $end\n$version ladder-tool simulate $end\n$timescale 100 ms $end\n";
    out_ << "$scope module relay $end\n";
    for (std::size_t i = 0; i < signals_.size(); ++i) {
      out_ << "$var " << (signals_[i].wide ? "integer 32 " : "wire 1 ") << code(i) << ' ' << signals_[i].name
           << " $end\n";
    }
    out_ << "$upscope $end\n$enddefinitions $end\n";
  }

  void row(int64_t tick, const std::vector<int64_t>& values) override {
    bool stamped = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (!last_.empty() && last_[i] == values[i]) continue;
      if (!stamped) {
        out_ << '#' << tick << '\n';
        if (last_.empty()) out_ << "$dumpvars\n";
        stamped = true;
      }
      if (signals_[i].wide) {
        out_ << 'b' << binary(values[i]) << ' ' << code(i) << '\n';
      } else {
        out_ << (values[i] ? '1' : '0') << code(i) << '\n';
      }
    }
    if (stamped && last_.empty()) out_ << "$end\n";
    last_ = values;
  }

 private:
  // Identifier codes from the printable characters '!'..'~'.
  static std::string code(std::size_t index) {
    std::string id;
    do {
      id += static_cast<char>('!' + index % 94);
      index /= 94;
    } while (index != 0);
    return id;
  }
  static std::string binary(int64_t value) {
    const auto v = static_cast<uint32_t>(value);
    if (v == 0) return "0";
    std::string bits;
    for (uint32_t b = v; b != 0; b >>= 1) bits.insert(bits.begin(), static_cast<char>('0' + (b & 1)));
    return bits;
  }

  std::ostream& out_;
  const std::vector<Signal>& signals_;
  std::vector<int64_t> last_;
};

void applyEvent(SimulationState& state, const ProgramModel& model, std::array<bool, kInputCount>& permanent,
                const PanelEvent& e) {
  switch (e.action) {
    case PanelAction::Press: PressInput(state, model, e.number, permanent[e.number - 1]); break;
    case PanelAction::Release: ReleaseInput(state, model, e.number, permanent[e.number - 1]); break;
    case PanelAction::Check: permanent[e.number - 1] = true; break;
    case PanelAction::Uncheck: permanent[e.number - 1] = false; break;
    case PanelAction::Expect: break;
    case PanelAction::Click:
      if (e.kind == ElementKind::Output) {
        ClickOutput(state, model, e.number);
      } else {
        ClickAuxCoil(state, model, e.number);
      }
      break;
  }
}

} // namespace

std::optional<std::vector<PanelEvent>> parseEvents(std::istream& in, int64_t maxTime, std::string& error) {
  std::vector<PanelEvent> events;
  std::string text;
  for (int lineNumber = 1; std::getline(in, text); ++lineNumber) {
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::string time, action, resource, extra;
    if (!(words >> time)) continue;  // blank or comment only
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(lineNumber) + ": " + what;
      return std::nullopt;
    };
    if (!(words >> action >> resource)) return fail("expected \"<time> <action> <resource>\"");
    PanelEvent e;
    e.fileLine = lineNumber;
    if (!parseNumber(std::string_view(time), e.time) || e.time < 0) return fail("\"" + time + "\" is not a time");
    if (e.time > maxTime) {
      return fail("time " + time + " is after the last tick " + std::to_string(maxTime));
    }
    const auto parsedAction = actionNamed(action);
    if (!parsedAction) return fail("unknown action \"" + action + "\" (press, release, check, uncheck, click, expect)");
    e.action = *parsedAction;
    if (e.action == PanelAction::Expect) {
      std::string value;
      if (!(words >> value) || (words >> extra)) return fail("expected \"<time> expect <signal> <value>\"");
      const std::vector<Signal> signals = signalList();
      const auto signal = std::find_if(signals.begin(), signals.end(), [&](const Signal& s) { return s.name == resource; });
      if (signal == signals.end()) {
        return fail("unknown signal \"" + resource + "\" (I1..I12, Q1..Q8, A1..A32, T1..T16, C1..C16, CV1..CV16, TR1..TR16)");
      }
      if (!parseNumber(std::string_view(value), e.expected) || (!signal->wide && e.expected != 0 && e.expected != 1)) {
        return fail("\"" + value + "\" is not a value of " + resource + (signal->wide ? " (a number)" : " (0 or 1)"));
      }
      e.signal = resource;
      events.push_back(e);
      continue;
    }
    if (words >> extra) return fail("expected \"<time> <action> <resource>\"");

    const char letter = resource.empty() ? '\0' : resource[0];
    const ElementKind kind = letter == 'I' ? ElementKind::Input
                             : letter == 'Q' ? ElementKind::Output
                             : letter == 'A' ? ElementKind::AuxCoil
                                             : ElementKind::Empty;
    int number = 0;
    if (kind == ElementKind::Empty || !parseNumber(std::string_view(resource).substr(1), number) ||
        !isValidNumber(kind, number)) {
      return fail("unknown resource \"" + resource + "\" (I1..I12, Q1..Q8, A1..A32)");
    }
    const bool inputAction = e.action != PanelAction::Click;
    if (inputAction != (kind == ElementKind::Input)) {
      return fail("\"" + action + "\" does not apply to " + resource +
                  (inputAction ? " (inputs are pressed, released, checked, unchecked)" : " (only outputs and auxiliary coils are clicked)"));
    }
    e.kind = kind;
    e.number = number;
    events.push_back(e);
  }
  std::stable_sort(events.begin(), events.end(), [](const PanelEvent& a, const PanelEvent& b) { return a.time < b.time; });
  return events;
}

std::vector<std::string> runSimulation(const ProgramModel& model, const std::vector<PanelEvent>& events,
                                       const SimulateOptions& options, std::ostream& out) {
  const std::vector<Signal> signals = signalList();
  std::unique_ptr<TraceWriter> writer;
  if (options.format == TraceFormat::Vcd) {
    writer = std::make_unique<VcdWriter>(out, signals);
  } else {
    writer = std::make_unique<CsvWriter>(out, signals);
  }

  SimulationState state;
  EnterSimulation(state, model);
  std::array<bool, kInputCount> permanent{};
  std::vector<int64_t> values(signals.size());
  std::vector<std::string> unmet;
  auto next = events.begin();
  for (int64_t tick = 0; tick <= options.ticks; ++tick) {
    if (tick > 0) SimulationTick(state, model);
    const auto first = next;
    for (; next != events.end() && next->time == tick; ++next) applyEvent(state, model, permanent, *next);
    const bool expecting = std::any_of(first, next, [](const PanelEvent& e) { return e.action == PanelAction::Expect; });
    if (expecting || tick % options.every == 0) sample(state, values);
    // The row of this tick, printed or not, is what an expectation sees.
    for (auto e = first; e != next; ++e) {
      if (e->action != PanelAction::Expect) continue;
      const auto index = static_cast<std::size_t>(
          std::find_if(signals.begin(), signals.end(), [&](const Signal& s) { return s.name == e->signal; }) -
          signals.begin());
      if (index < values.size() && values[index] != e->expected) {
        unmet.push_back("tick " + std::to_string(tick) + ": expected " + e->signal + "=" + std::to_string(e->expected) +
                        ", got " + std::to_string(values[index]));
      }
    }
    if (tick % options.every == 0) writer->row(tick, values);
  }
  return unmet;
}

} // namespace ladder
