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
    if (!(words >> action >> resource) || (words >> extra)) return fail("expected \"<time> <action> <resource>\"");
    PanelEvent e;
    e.fileLine = lineNumber;
    if (!parseNumber(std::string_view(time), e.time) || e.time < 0) return fail("\"" + time + "\" is not a time");
    if (e.time > maxTime) {
      return fail("time " + time + " is after the last tick " + std::to_string(maxTime));
    }
    const auto parsedAction = actionNamed(action);
    if (!parsedAction) return fail("unknown action \"" + action + "\" (press, release, check, uncheck, click)");
    e.action = *parsedAction;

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

void runSimulation(const ProgramModel& model, const std::vector<PanelEvent>& events, const SimulateOptions& options,
                   std::ostream& out) {
  const std::unique_ptr<TraceWriter> writer = makeTraceWriter(options.format, out);
  SimulationState state;
  EnterSimulation(state, model);
  std::array<bool, kInputCount> permanent{};
  TraceValues values{};
  auto next = events.begin();
  for (int64_t tick = 0; tick <= options.ticks; ++tick) {
    if (tick > 0) SimulationTick(state, model);
    for (; next != events.end() && next->time == tick; ++next) applyEvent(state, model, permanent, *next);
    if (tick % options.every == 0) {
      sampleTrace(state, values);
      writer->row(tick, values);
    }
  }
}

} // namespace ladder
