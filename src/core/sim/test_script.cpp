/*
 * Turns test-script text into time-sorted panel events, writes events back as script lines, and
 * plays them against the scan engine. parseScript reads line by line, gathering "machine" and
 * "rule" lines aside, and gives up at the first bad line with its number and message. ScriptRunner
 * keeps the sorted events and a cursor into them: begin() applies the time-0 lines, and each
 * step() runs one SimulationTick, then the machine's rules, then every event whose time has come.
 * Expectations are compared with a trace row sampled after that tick's actions. runScript,
 * unmetText, expectationCells and resultsSummary build on the runner's results.
 */
#include "core/sim/test_script.hpp"

#include "core/sim/machine_rules.hpp"

#include <algorithm>
#include <charconv>
#include <istream>
#include <limits>
#include <sstream>

#include "core/model/file_system.hpp"
#include "core/sim/scan_engine.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {
namespace {

// Only exact lowercase words match; any other spelling gives nullopt, which parseScript reports as
// an unknown action.
std::optional<PanelAction> actionNamed(std::string_view word) {
  if (word == "press") return PanelAction::Press;
  if (word == "release") return PanelAction::Release;
  if (word == "check") return PanelAction::Check;
  if (word == "uncheck") return PanelAction::Uncheck;
  if (word == "click") return PanelAction::Click;
  if (word == "expect") return PanelAction::Expect;
  return std::nullopt;
}

// This is the inverse of actionNamed, so a line written by scriptLine reads back as the same
// action; the final return is reached only for a value outside the enumerators.
std::string_view actionName(PanelAction action) {
  switch (action) {
    case PanelAction::Press: return "press";
    case PanelAction::Release: return "release";
    case PanelAction::Check: return "check";
    case PanelAction::Uncheck: return "uncheck";
    case PanelAction::Click: return "click";
    case PanelAction::Expect: return "expect";
  }
  return "";
}

// The whole text must be the number: "12a" fails because parsing stops before the 'a', and "+5",
// empty text and values that overflow Int fail as well.
template <typename Int>
bool parseNumber(std::string_view text, Int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Every kind other than Input and Output is written as 'A'.
char resourceLetter(ElementKind kind) {
  switch (kind) {
    case ElementKind::Input: return 'I';
    case ElementKind::Output: return 'Q';
    default: return 'A';
  }
}

} // namespace

// Only non-click numbers are checked against the input count, because a click names an output or
// auxiliary coil. Check and Uncheck only set the input's box, which later presses and releases are
// given.
void applyPanelEvent(SimulationState& state, const ProgramModel& model, std::array<bool, kInputCount>& permanent,
                     const PanelEvent& e) {
  // A script's numbers were checked when it was read; the engine checks again.
  if (e.action != PanelAction::Click && (e.number < 1 || e.number > kInputCount)) return;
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

// The range follows the signal's kind, not its name: counter values 0..kCounterPresetMax, timer
// remaining any non-negative int32, everything else 0 or 1. An index outside traceSignals() gets
// the default 0..1.
SignalRange signalRange(int signalIndex) {
  const auto& signals = traceSignals();
  if (signalIndex < 0 || signalIndex >= static_cast<int>(signals.size())) return {};
  switch (signals[static_cast<std::size_t>(signalIndex)].kind) {
    case TraceSignalClass::CounterValue: return {0, kCounterPresetMax};
    case TraceSignalClass::TimerRemaining: return {0, std::numeric_limits<int32_t>::max()};
    default: return {0, 1};
  }
}

// This is a linear search on the exact name, case included; the first match wins.
int signalIndexNamed(std::string_view name) {
  const auto& signals = traceSignals();
  const auto found = std::find_if(signals.begin(), signals.end(), [&](const TraceSignal& s) { return s.name == name; });
  return found == signals.end() ? -1 : static_cast<int>(found - signals.begin());
}

namespace {

// The input an action presses or the output or auxiliary coil it clicks,
// into e; what is wrong with it, or nothing.
std::string parseResource(const std::string& action, const std::string& resource, PanelEvent& e, Language language) {
  // An empty resource yields '\0' and so the Empty kind, reported as an unknown resource.
  const char letter = resource.empty() ? '\0' : resource[0];
  const ElementKind kind = letter == 'I' ? ElementKind::Input
                           : letter == 'Q' ? ElementKind::Output
                           : letter == 'A' ? ElementKind::AuxCoil
                                           : ElementKind::Empty;
  int number = 0;
  // A bare letter such as "I" leaves empty text after substr(1), so parseNumber fails; a parsed
  // number must still pass isValidNumber for its kind.
  if (kind == ElementKind::Empty || !parseNumber(std::string_view(resource).substr(1), number) ||
      !isValidNumber(kind, number)) {
    return fillIn(ui_text::kScriptUnknownResource.in(language), {resource});
  }
  // Press, release, check and uncheck need an input, and click needs Q or A. "press Q1" or "click
  // I3" gets the message naming both the action and the resource.
  const bool inputAction = e.action != PanelAction::Click;
  if (inputAction != (kind == ElementKind::Input)) {
    return fillIn((inputAction ? ui_text::kScriptClickAction : ui_text::kScriptInputAction).in(language),
                  {action, resource});
  }
  e.kind = kind;
  e.number = number;
  return {};
}

// A "machine FILE" line names the machine file; "rule ..." lines keep
// their line numbers among the script's rules, for their messages.
void takeMachineLine(ParsedScript& script, bool machineFile, std::istringstream& words, int lineNumber) {
  std::string rest;
  std::getline(words, rest);
  rest.erase(0, rest.find_first_not_of(" \t"));
  // Only trailing spaces, tabs and '\r' are cut; the '#' comment was already removed by
  // parseScript.
  rest.erase(rest.find_last_not_of(" \t\r") + 1);
  // A later "machine" line replaces the file named by an earlier one.
  if (machineFile) {
    script.machineFile = rest;
    return;
  }
  const auto lines = static_cast<std::size_t>(std::count(script.rules.begin(), script.rules.end(), '\n'));
  script.rules.append(static_cast<std::size_t>(lineNumber - 1) - lines, '\n');
  script.rules += rest + "\n";
}

// "expect SIGNAL VALUE" after the time: the signal and its value in range;
// the refusing message, or nothing.
std::string parseExpectation(std::istringstream& words, const std::string& signal, PanelEvent& e, Language language) {
  std::string value, extra;
  // Exactly one word must follow the signal; a missing value or any extra word gives the same
  // message.
  if (!(words >> value) || (words >> extra)) return fillIn(ui_text::kScriptExpectedExpect.in(language), {});
  const int index = signalIndexNamed(signal);
  if (index < 0) return fillIn(ui_text::kScriptUnknownSignal.in(language), {signal});
  const SignalRange range = signalRange(index);
  // The value is read as int64 and must lie in the signal's range, so "expect Q1 2" fails because
  // Q1 allows only 0..1.
  if (!parseNumber(std::string_view(value), e.expected) || e.expected < range.min || e.expected > range.max) {
    return fillIn(ui_text::kScriptBadValue.in(language),
                  {value, signal, std::to_string(range.min), std::to_string(range.max)});
  }
  e.signalIndex = index;
  return {};
}

} // namespace

ParsedScript parseScript(std::istream& in, int64_t maxTime, Language language) {
  ParsedScript script;
  std::string text;
  auto say = [language](const Text& pattern, std::initializer_list<std::string> arguments) {
    return fillIn(pattern.in(language), arguments);
  };
  for (int lineNumber = 1; std::getline(in, text); ++lineNumber) {
    // A '#' anywhere cuts the rest of the line, even in the middle of a word.
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::string time, action, resource, extra;
    if (!(words >> time)) continue;  // blank or comment only
    // The machine the script assumes: a machine file beside it, or rules of
    // its own, which keep their line numbers for their messages.
    if (time == "machine" || time == "rule") {
      takeMachineLine(script, time == "machine", words, lineNumber);
      continue;
    }
    // A failing line clears the events, so a malformed script carries no events, only its error
    // and errorLine; machineFile and rules gathered so far stay.
    auto fail = [&](const std::string& what) {
      script.events.clear();
      script.errorLine = lineNumber;
      script.error = say(ui_text::kScriptLine, {std::to_string(lineNumber), what});
      return script;
    };
    // Time, action and resource are all required, so "5 press" fails here.
    if (!(words >> action >> resource)) return fail(say(ui_text::kScriptExpectedAction, {}));
    PanelEvent e;
    e.fileLine = lineNumber;
    // A negative or non-numeric time is refused before the limit check.
    if (!parseNumber(std::string_view(time), e.time) || e.time < 0) return fail(say(ui_text::kScriptNotATime, {time}));
    if (e.time > maxTime) return fail(say(ui_text::kScriptAfterLastTick, {time, std::to_string(maxTime)}));
    const auto parsedAction = actionNamed(action);
    if (!parsedAction) return fail(say(ui_text::kScriptUnknownAction, {action}));
    e.action = *parsedAction;
    if (e.action == PanelAction::Expect) {
      if (const std::string error = parseExpectation(words, resource, e, language); !error.empty()) return fail(error);
      script.events.push_back(e);
      continue;
    }
    // Words after the resource make the line malformed.
    if (words >> extra) return fail(say(ui_text::kScriptExpectedAction, {}));

    if (const std::string error = parseResource(action, resource, e, language); !error.empty()) return fail(error);
    script.events.push_back(e);
  }
  // The stable sort keeps lines of the same time in file order, which is the order
  // applyEventsOfTick applies and compares them.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const PanelEvent& a, const PanelEvent& b) { return a.time < b.time; });
  return script;
}

// The size limit goes to readFile and is checked again afterwards. Any failure returns only the
// cannot-open error, with errorLine left at 0.
ParsedScript readScript(const std::string& path, int64_t maxTime, Language language) {
  // Scripts are text of a few MB at most; more is not a script.
  constexpr std::size_t kMaxScriptBytes = 64 * 1024 * 1024;
  std::vector<uint8_t> bytes;
  if (!localFileSystem().readFile(path, bytes, kMaxScriptBytes).ok() || bytes.size() > kMaxScriptBytes) {
    ParsedScript unreadable;
    unreadable.error = fillIn(ui_text::kScriptCannotOpen.in(language), {path});
    return unreadable;
  }
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  return parseScript(in, maxTime, language);
}

std::string unmetText(const ExpectationResult& result, Language language) {
  const auto& signals = traceSignals();
  // A signal index outside the table is shown as "?" rather than read out of bounds.
  const std::string name = result.signalIndex >= 0 && result.signalIndex < static_cast<int>(signals.size())
                               ? signals[static_cast<std::size_t>(result.signalIndex)].name
                               : "?";
  return fillIn(ui_text::kScriptUnmet.in(language),
                {std::to_string(result.tick), name, std::to_string(result.expected), std::to_string(result.got)});
}

std::array<std::string, kResultCellCount> expectationCells(const ExpectationResult& result, Language language) {
  const auto& signals = traceSignals();
  const bool known = result.signalIndex >= 0 && result.signalIndex < static_cast<int>(signals.size());
  return {std::string((result.met() ? ui_text::kResultMet : ui_text::kResultUnmet).in(language)),
          traceTimeText(result.tick),
          std::to_string(result.tick),
          known ? signals[static_cast<std::size_t>(result.signalIndex)].name : std::string("?"),
          std::to_string(result.expected),
          std::to_string(result.got),
          std::to_string(result.fileLine)};
}

// The running state is checked first. "All met" needs every expectation compared, and a stopped
// replay counts the unreached ones as unmet: 5 expectations with 3 results, 1 of them unmet, gives
// 1 + (5-3) = 3 of 5. The min() keeps the subtraction from wrapping when there are more results
// than expectations.
std::string resultsSummary(const std::string& scriptName, const std::vector<ExpectationResult>& results,
                           std::size_t expectationCount, ReplayProgress progress, Language language) {
  if (progress.running) {
    return fillIn(ui_text::kResultsRunning.in(language),
                  {scriptName, std::to_string(progress.tick), std::to_string(progress.lastTime)});
  }
  if (expectationCount == 0) return fillIn(ui_text::kResultsNone.in(language), {scriptName});
  const auto unmet = std::count_if(results.begin(), results.end(), [](const ExpectationResult& r) { return !r.met(); });
  if (unmet == 0 && results.size() == expectationCount) {
    return fillIn(ui_text::kResultsAllMet.in(language), {scriptName, std::to_string(expectationCount)});
  }
  // Expectations a stopped replay never reached count as unmet.
  const auto notMet = static_cast<std::size_t>(unmet) + (expectationCount - std::min(expectationCount, results.size()));
  return fillIn(ui_text::kResultsSomeUnmet.in(language),
                {scriptName, std::to_string(notMet), std::to_string(expectationCount)});
}

// Events are sorted again here, so lastTime_ is the largest time. expectationCount_ counts every
// Expect line, including ones a stopped replay never reaches.
ScriptRunner::ScriptRunner(const ProgramModel& model, SimulationState& state, std::vector<PanelEvent> events)
    : model_(model), state_(state), events_(std::move(events)) {
  std::stable_sort(events_.begin(), events_.end(), [](const PanelEvent& a, const PanelEvent& b) { return a.time < b.time; });
  lastTime_ = events_.empty() ? 0 : events_.back().time;
  expectationCount_ = static_cast<std::size_t>(
      std::count_if(events_.begin(), events_.end(), [](const PanelEvent& e) { return e.action == PanelAction::Expect; }));
}

// There is no tick at time 0. The rules act first and the script's time-0 lines after them, so a
// script line at 0 acts on top of the rules.
void ScriptRunner::begin() {
  tick_ = 0;
  next_ = 0;
  permanent_ = {};
  results_.clear();
  if (machine_) machine_->reset();
  applyMachine();
  applyEventsOfTick();
}

// applyEventsOfTick is the first operand of the ||, so it always runs; scanned and driven are
// computed before it and keep the tick, rules, events order.
bool ScriptRunner::step() {
  ++tick_;
  const bool scanned = SimulationTick(state_, model_);
  const bool driven = applyMachine();
  return applyEventsOfTick() || driven || scanned;
}

bool ScriptRunner::applyMachine() {
  if (!machine_ || machine_->empty()) return false;
  const std::vector<PanelEvent> actions = machine_->evaluate(state_, tick_);
  // The rules' actions use the runner's own boxes, like the script's lines.
  for (const PanelEvent& e : actions) applyPanelEvent(state_, model_, permanent_, e);
  return !actions.empty();
}

bool ScriptRunner::applyEventsOfTick() {
  // Events before this tick cannot remain: begin() and step() visit every tick.
  bool acted = false;
  bool sampled = false;
  for (; next_ < events_.size() && events_[next_].time <= tick_; ++next_) {
    const PanelEvent& e = events_[next_];
    if (e.action != PanelAction::Expect) {
      // A script's press holds the input by hand in the machine model until its release, as the
      // header describes.
      if (machine_ && (e.action == PanelAction::Press || e.action == PanelAction::Release)) {
        machine_->hold(e.number, e.action == PanelAction::Press);
      }
      applyPanelEvent(state_, model_, permanent_, e);
      // Check and Uncheck do not count as acting, since they only set a box.
      acted = acted || (e.action != PanelAction::Check && e.action != PanelAction::Uncheck);
      // An action invalidates the sample, so a later expectation in the same tick sees the state
      // after it.
      sampled = false;
      continue;
    }
    // Consecutive expectations share one sample: after "10 press I1", the lines "10 expect Q1 1"
    // and "10 expect Q2 0" are both compared with the row taken after the press.
    if (!sampled) sampleTrace(state_, values_);
    sampled = true;
    const auto got = values_[static_cast<std::size_t>(e.signalIndex)];
    results_.push_back({tick_, e.signalIndex, e.expected, got, e.fileLine});
  }
  return acted;
}

std::size_t ScriptRunner::unmetCount() const {
  return static_cast<std::size_t>(
      std::count_if(results_.begin(), results_.end(), [](const ExpectationResult& r) { return !r.met(); }));
}

// The state is entered fresh here. A script with no events has lastTime 0 and is done right after
// begin(), so no step runs.
std::vector<ExpectationResult> runScript(const ProgramModel& model, const std::vector<PanelEvent>& events,
                                         MachineModel* machine) {
  SimulationState state;
  EnterSimulation(state, model);
  ScriptRunner runner(model, state, events);
  runner.setMachine(machine);
  runner.begin();
  while (!runner.done()) runner.step();
  return runner.results();
}

// An expectation writes "<time> expect <signal name> <value>"; any other action writes "<time>
// <action> <letter><number>", matching what parseScript reads back.
std::string scriptLine(const PanelEvent& event) {
  std::string line = std::to_string(event.time) + " " + std::string(actionName(event.action)) + " ";
  if (event.action == PanelAction::Expect) {
    const auto& signals = traceSignals();
    if (event.signalIndex >= 0 && event.signalIndex < static_cast<int>(signals.size())) {
      line += signals[static_cast<std::size_t>(event.signalIndex)].name;
    }
    return line + " " + std::to_string(event.expected);
  }
  return line + resourceLetter(event.kind) + std::to_string(event.number);
}

} // namespace ladder
