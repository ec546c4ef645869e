/*
 * Keeps panel actions, expectations and machine-rule actions as 16-byte entries timed from the
 * start tick, and writes them out as a test script. The script is a comment header, the machine's
 * rule lines, and one script line per action, with the machine's actions commented out. start()
 * seeds a time-0 block from the current state. Every entry goes through add(), which applies the
 * recording flag, the size cap and the time offset.
 */
#include "core/sim/script_recorder.hpp"

#include <algorithm>
#include <ostream>

#include "core/sim/trace_format.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {
namespace {

// Whether a coil of the diagram drives this output or auxiliary coil.
bool driven(const ProgramModel& model, ElementKind kind, int number) {
  // Any coil type counts; only the kind and number are compared.
  return std::any_of(model.coilColumn.begin(), model.coilColumn.end(), [&](const CoilCell& c) {
    return c.kind == static_cast<int32_t>(kind) && c.number == number;
  });
}

// A header text on one comment line: a file name may hold a line break.
std::string oneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

} // namespace

// shrink_to_fit hands back the memory of a large recording instead of just emptying it.
void ScriptRecorder::clear() {
  actions_.clear();
  actions_.shrink_to_fit();
  rules_.clear();
  recording_ = false;
  saved_ = true;
  startTick_ = 0;
}

void ScriptRecorder::start(int64_t now, const ProgramModel& model, const SimulationState& state,
                           const std::array<bool, kInputCount>& permanent, const std::vector<MachineRule>& machine) {
  clear();
  startTick_ = std::max<int64_t>(now, 0);
  recording_ = true;
  saved_ = false;
  std::array<bool, kInputCount> byRule{};
  for (const MachineRule& rule : machine) {
    rules_.push_back(machineRuleText(rule));
    // Marks the inputs a rule drives, so their current on state is left to the rule and not
    // recorded as a press.
    byRule[static_cast<std::size_t>(rule.input - 1)] = true;
  }
  // What a script can set of the state at this moment, at time 0.
  for (int n = 1; n <= kInputCount; ++n) {
    // Check comes before Press: on replay the input starts off, Check makes it permanent, and the
    // Press then toggles it from 0 to 1.
    if (permanent[static_cast<std::size_t>(n - 1)]) record(now, PanelAction::Check, ElementKind::Input, n);
    if (state.input(n) != 0 && !byRule[static_cast<std::size_t>(n - 1)]) {
      record(now, PanelAction::Press, ElementKind::Input, n);
    }
  }
  for (int n = 1; n <= kOutputCount; ++n) {
    // Only undriven relays are recorded, because the scan recomputes the driven ones anyway.
    if (state.output(n)->state != 0 && !driven(model, ElementKind::Output, n)) {
      record(now, PanelAction::Click, ElementKind::Output, n);
    }
  }
  for (int n = 1; n <= kAuxCoilCount; ++n) {
    if (state.aux(n)->state != 0 && !driven(model, ElementKind::AuxCoil, n)) {
      record(now, PanelAction::Click, ElementKind::AuxCoil, n);
    }
  }
}

bool ScriptRecorder::add(int64_t now, Action action) {
  if (!recording_ || full()) return false;
  // Example: a recording started at tick 500 stores an action at tick 530 as time 30.
  action.time = std::max<int64_t>(now - startTick_, 0);
  actions_.push_back(action);
  saved_ = false;
  return true;
}

bool ScriptRecorder::record(int64_t now, PanelAction action, ElementKind kind, int number) {
  if (action == PanelAction::Expect || number < 1 || number > kAuxCoilCount) return false;
  // Expectations have their own path through expect(). The bound on number keeps it within the
  // uint8_t field.
  return add(now, {0, 0, action, static_cast<uint8_t>(kind), static_cast<uint8_t>(number)});
}

bool ScriptRecorder::expect(int64_t now, int signalIndex, int32_t value) {
  if (signalIndex < 0 || signalIndex >= kTraceSignalCount) return false;
  // For Expect, the signal index goes into the kind field and the expected value into value.
  return add(now, {0, value, PanelAction::Expect, static_cast<uint8_t>(signalIndex), 0});
}

bool ScriptRecorder::machineActed(int64_t now, int input, bool on) {
  if (input < 1 || input > kInputCount) return false;
  // The kByMachine flag in kind marks the entry as the machine's work, both for event() and for
  // write().
  return add(now, {0, 0, on ? PanelAction::Press : PanelAction::Release,
                   static_cast<uint8_t>(kByMachine | static_cast<uint8_t>(ElementKind::Input)),
                   static_cast<uint8_t>(input)});
}

PanelEvent ScriptRecorder::event(const Action& a) const {
  PanelEvent e;
  e.time = a.time;
  e.action = a.action;
  if (a.action == PanelAction::Expect) {
    e.signalIndex = a.kind;
    e.expected = a.value;
  } else {
    // The flag is masked off, so the event carries a plain ElementKind.
    e.kind = static_cast<ElementKind>(a.kind & ~kByMachine);
    e.number = a.number;
  }
  return e;
}

bool ScriptRecorder::write(std::ostream& out, const RecordingHeader& header) const {
  const Language l = header.language;
  out << "# " << fillIn(ui_text::kRecordingHeader.in(l), {oneLine(header.version), oneLine(header.date)}) << "\n";
  if (!header.project.empty()) out << "# " << fillIn(ui_text::kRecordingProject.in(l), {oneLine(header.project)}) << "\n";
  out << "# " << ui_text::kRecordingReplay.in(l) << "\n";
  if (startTick_ > 0) out << "# " << fillIn(ui_text::kRecordingLateStart.in(l), {traceTimeText(startTick_)}) << "\n";
  for (const std::string& rule : rules_) out << "rule " << rule << "\n";
  std::string line;
  for (const Action& a : actions_) {
    // What the machine did, for the reader: the rules do it again on replay.
    line = (a.kind & kByMachine) != 0 ? "# " + scriptLine(event(a)) + " (machine)" : scriptLine(event(a));
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
  out.flush();
  // The stream state after the flush covers every write above it.
  return static_cast<bool>(out);
}

} // namespace ladder
