#pragma once
// Test scripts: the events files that `ladder-tool simulate --events` and
// `ladder-tool test` read and the editor records and replays. One line per
// panel action, "<time> <action> <resource>" (press, release, check, uncheck
// an input I1..I12; click an output Q1..Q8 or an auxiliary coil A1..A32), or
// an expectation, "<time> expect <signal> <value>" (a traced signal:
// I, Q, A, T, C with 0 or 1; CV with 0..32767; TR with a count). "#" starts a
// comment. Events at time 0 apply before the first tick, events at time t
// right after tick t, in the order of the file. "machine FILE" and
// "rule ..." lines name the machine the script assumes (machine_rules.hpp).
//
// ScriptRunner plays a script against the scan engine tick by tick, for the
// command line all at once and for the window a batch per wake-up, so that
// both report the same expectations met and unmet.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/sim/trace_format.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

// Expect is not a panel action: it compares a traced value at its tick.
enum class PanelAction : uint8_t { Press, Release, Check, Uncheck, Click, Expect };

struct PanelEvent {
  int64_t time = 0;  // tick after which it applies (0 = before the first tick)
  PanelAction action = PanelAction::Press;
  ElementKind kind = ElementKind::Input;  // Input, Output or AuxCoil
  int number = 0;
  int fileLine = 0;
  // Expect only: the traced signal's column (traceSignals()) and its value.
  int signalIndex = -1;
  int64_t expected = 0;
};

// The latest time a script may name: 1000 simulated hours, well beyond the
// longest timer (99:59 in Hour:Min).
inline constexpr int64_t kMaxScriptTime = 36'000'000;

struct ParsedScript {
  std::vector<PanelEvent> events;  // sorted by time, stable
  // The machine the script assumes: "machine FILE" names a machine file (as
  // written, relative to the script); "rule ..." lines are rules of its own,
  // each at its line of the script (the other lines empty).
  std::string machineFile;
  std::string rules;
  std::string error;               // "line 3: unknown signal ..." when malformed
  int errorLine = 0;
  bool ok() const { return error.empty(); }
  // The time of the last line: how far a test runs the script.
  int64_t lastTime() const { return events.empty() ? 0 : events.back().time; }
};

// Reads a script; times after maxTime, unknown resources or signals (I13, Q9,
// T17) and values outside a signal's range make it malformed, with the
// first offending line named in the message.
ParsedScript parseScript(std::istream& in, int64_t maxTime, Language language = Language::English);
// Reads and parses a script file (a UTF-8 path); one that cannot be read
// comes back with errorLine 0 and "Cannot open file ..." as its error.
ParsedScript readScript(const std::string& path, int64_t maxTime, Language language = Language::English);

// The value range of a traced signal in an expectation.
struct SignalRange {
  int64_t min = 0;
  int64_t max = 1;
};
SignalRange signalRange(int signalIndex);
// The column of a traced signal by its name ("Q3", "CV2"); -1 when none.
int signalIndexNamed(std::string_view name);

struct ExpectationResult {
  int64_t tick = 0;
  int signalIndex = 0;
  int64_t expected = 0;
  int64_t got = 0;
  int fileLine = 0;
  bool met() const { return expected == got; }
};

// "tick 50: expected Q1=1, got 0".
std::string unmetText(const ExpectationResult& result, Language language = Language::English);

// The cells of an expectation in the window's results list: result, time,
// tick, signal, expected, got, line of the file.
inline constexpr int kResultCellCount = 7;
std::array<std::string, kResultCellCount> expectationCells(const ExpectationResult& result, Language language);

// The line above the results: "pump.events: 1 of 3 expectations unmet", or
// while the replay runs "pump.events: running, tick 40 of 250".
struct ReplayProgress {
  bool running = false;
  int64_t tick = 0;
  int64_t lastTime = 0;
};
std::string resultsSummary(const std::string& scriptName, const std::vector<ExpectationResult>& results,
                           std::size_t expectationCount, ReplayProgress progress, Language language);

// Plays a script: the state must have just entered simulation (the tool and
// the window both call EnterSimulation first). begin() applies the events of
// time 0; each step() runs one tick and then its events; expectations are
// compared with the state after the events of their tick.
class MachineModel;

class ScriptRunner {
 public:
  ScriptRunner(const ProgramModel& model, SimulationState& state, std::vector<PanelEvent> events);

  // The machine's rules drive inputs after each tick's scan, before the
  // script's events of that tick; a script's press holds a driven input by
  // hand until its release. Null (the default) for none.
  void setMachine(MachineModel* machine) { machine_ = machine; }

  void begin();
  // Returns whether the tick or its events scanned (the window repaints then).
  bool step();

  int64_t tick() const { return tick_; }
  int64_t lastTime() const { return lastTime_; }
  // The tick of the script's last line has run.
  bool done() const { return tick_ >= lastTime_; }
  // Every expectation compared so far, in the order of the file within a tick.
  const std::vector<ExpectationResult>& results() const { return results_; }
  std::size_t unmetCount() const;
  std::size_t expectationCount() const { return expectationCount_; }
  // The permanent-operation boxes as the script left them.
  const std::array<bool, kInputCount>& permanent() const { return permanent_; }

 private:
  bool applyEventsOfTick();
  bool applyMachine();

  const ProgramModel& model_;
  MachineModel* machine_ = nullptr;
  SimulationState& state_;
  std::vector<PanelEvent> events_;
  std::size_t next_ = 0;
  int64_t tick_ = 0;
  int64_t lastTime_ = 0;
  std::size_t expectationCount_ = 0;
  std::array<bool, kInputCount> permanent_{};
  TraceValues values_{};
  std::vector<ExpectationResult> results_;
};

// Runs a script to the tick of its last line from a fresh simulation, with
// the machine's rules when there are any.
std::vector<ExpectationResult> runScript(const ProgramModel& model, const std::vector<PanelEvent>& events,
                                         MachineModel* machine = nullptr);

// Does what a panel event does: presses and releases with the input's
// permanent box, which Check and Uncheck set; an expectation does nothing.
void applyPanelEvent(SimulationState& state, const ProgramModel& model, std::array<bool, kInputCount>& permanent,
                     const PanelEvent& event);

// The line a script holds for an event, as the recorder writes it:
// "12 press I3", "40 expect TR2 17".
std::string scriptLine(const PanelEvent& event);

} // namespace ladder
