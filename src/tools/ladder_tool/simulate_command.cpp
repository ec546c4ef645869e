#include "tools/ladder_tool/simulate_command.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

#include "core/sim/scan_engine.hpp"
#include "core/sim/trace_format.hpp"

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

// The column of a traced signal by its name ("Q3", "CV2"); -1 when none.
int signalIndexNamed(std::string_view name) {
  const auto& signals = traceSignals();
  const auto found = std::find_if(signals.begin(), signals.end(), [&](const TraceSignal& s) { return s.name == name; });
  return found == signals.end() ? -1 : static_cast<int>(found - signals.begin());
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
      const int index = signalIndexNamed(resource);
      if (index < 0) {
        return fail("unknown signal \"" + resource + "\" (I1..I12, Q1..Q8, A1..A32, T1..T16, C1..C16, CV1..CV16, TR1..TR16)");
      }
      if (!parseNumber(std::string_view(value), e.expected) || (!traceSignals()[static_cast<std::size_t>(index)].wide && e.expected != 0 && e.expected != 1)) {
        const bool wide = traceSignals()[static_cast<std::size_t>(index)].wide;
        return fail("\"" + value + "\" is not a value of " + resource + (wide ? " (a number)" : " (0 or 1)"));
      }
      e.signal = resource;
      e.signalIndex = index;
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
  const std::unique_ptr<TraceWriter> writer = makeTraceWriter(options.format, out);
  SimulationState state;
  EnterSimulation(state, model);
  std::array<bool, kInputCount> permanent{};
  TraceValues values{};
  std::vector<std::string> unmet;
  auto next = events.begin();
  for (int64_t tick = 0; tick <= options.ticks; ++tick) {
    if (tick > 0) SimulationTick(state, model);
    const auto first = next;
    for (; next != events.end() && next->time == tick; ++next) applyEvent(state, model, permanent, *next);
    const bool expecting = std::any_of(first, next, [](const PanelEvent& e) { return e.action == PanelAction::Expect; });
    if (expecting || tick % options.every == 0) sampleTrace(state, values);
    // The row of this tick, printed or not, is what an expectation sees.
    for (auto e = first; e != next; ++e) {
      if (e->action != PanelAction::Expect) continue;
      const int index = e->signalIndex;  // found once, when the file was read
      if (index >= 0 && values[static_cast<std::size_t>(index)] != e->expected) {
        unmet.push_back("tick " + std::to_string(tick) + ": expected " + e->signal + "=" + std::to_string(e->expected) +
                        ", got " + std::to_string(values[static_cast<std::size_t>(index)]));
      }
    }
    if (tick % options.every == 0) writer->row(tick, values);
  }
  return unmet;
}

} // namespace ladder
