#pragma once
// Machine rules: a simple model of the machine a program drives, so that
// inputs follow outputs in simulation as the real switches would. One rule
// a line, "#" starts a comment:
//
//   I3 follows Q1 after 2.0 s                      (the same delay on and off)
//   I3 follows Q1 on after 2.0 s, off after 0.5 s
//   I4 follows not Q1
//   I6 follows Q1 and not Q2 or A5 after 1.0 s     ("and" binds before "or")
//   I5 pulses 0.3 s when Q2 rises                  (or falls)
//   I7 is on between 1:00:00 and 1:30:00           (of the simulation clock)
//
// Only inputs follow rules; a condition reads inputs, outputs, auxiliary
// coils and the outputs of timers and counters. Times are whole ticks of
// 100 ms ("2.0 s", "500 ms", "1.5 min"), up to 24 hours. The rules are
// evaluated after each tick's scan, and an input whose rule asks for a
// change is pressed or released then, exactly as the panel would; an input
// held by hand is left to the hand.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/sim/test_script.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

struct MachineSignal {
  ElementKind kind = ElementKind::Output;  // Input, Output, AuxCoil, Timer or Counter (its output)
  int number = 1;
  friend bool operator==(const MachineSignal&, const MachineSignal&) = default;
};

struct MachineTerm {
  MachineSignal signal;
  bool negated = false;
  friend bool operator==(const MachineTerm&, const MachineTerm&) = default;
};

struct MachineRule {
  enum class Kind { Follows, Pulses, Window };
  Kind kind = Kind::Follows;
  int input = 1;  // the input the rule drives, 1..12
  // Follows: an "or" of "and" groups of terms.
  std::vector<std::vector<MachineTerm>> condition;
  int64_t onDelay = 0;  // ticks
  int64_t offDelay = 0;
  // Pulses: the signal, its edge and the pulse's length.
  MachineSignal edgeOf;
  bool rising = true;
  int64_t pulse = 0;
  // Window: on from `from` to before `to`, in ticks of the simulation clock.
  int64_t from = 0;
  int64_t to = 0;
  int line = 0;  // in the file
  std::string comment;  // what follows "#" on its line, trimmed
  friend bool operator==(const MachineRule&, const MachineRule&) = default;
};

// The longest delay, pulse or clock time a rule may name: 24 hours.
inline constexpr int64_t kMaxMachineTicks = 864'000;

struct MachineRules {
  std::vector<MachineRule> rules;
  std::string error;  // "line 3: unknown resource I13 ..." when malformed
  int errorLine = 0;
  bool ok() const { return error.empty(); }
};

// Reads rules; the first malformed line makes the whole text malformed.
MachineRules parseMachineRules(std::string_view text, Language language = Language::English);
// Reads a machine file (a UTF-8 path): at most 1 MB of UTF-8 text with at
// least one rule.
MachineRules readMachineFile(const std::string& path, Language language = Language::English);
// The machine a script assumes: the machine file it names (relative to the
// script's folder) and its own rule lines, together; no rules when it names
// none. Messages name the file or the script's line.
MachineRules machineOfScript(const ParsedScript& script, const std::string& scriptPath,
                             Language language = Language::English);
// "Q3", "T12": a signal a condition reads, by name (any case); nothing when
// the name is not one.
std::optional<MachineSignal> machineSignalNamed(std::string_view name);
std::string machineSignalName(const MachineSignal& signal);
// A time as rules write it, its number and unit apart ("2.0" "s", "500"
// "ms", "1.5" "min", "1" "h"): whole ticks up to 24 hours, else nothing.
std::optional<int64_t> machineDuration(std::string_view number, std::string_view unit);
// A rule as a line of a machine file, the form parseMachineRules reads back.
std::string machineRuleText(const MachineRule& rule);
// "2.0 s": a number of ticks as a rule writes it.
std::string machineTimeText(int64_t ticks);

// The rules at work on one simulation.
class MachineModel {
 public:
  MachineModel() = default;
  explicit MachineModel(std::vector<MachineRule> rules);

  const std::vector<MachineRule>& rules() const { return rules_; }
  bool empty() const { return rules_.empty(); }
  // Whether a rule drives the input (1..12).
  bool drives(int input) const;
  // An input held by hand is left to the hand until it is let go.
  void hold(int input, bool held);
  bool held(int input) const;
  // Back to the start of a simulation: nothing held, no rule under way.
  void reset();
  // After the scan of `tick` (0 before the first): the presses and releases
  // the rules ask for now, as panel actions of that tick, in rule order.
  std::vector<PanelEvent> evaluate(const SimulationState& state, int64_t tick);

 private:
  struct Progress {
    bool started = false;
    bool condition = false;
    int64_t changedAt = 0;
    bool wanted = false;
    bool signal = false;  // Pulses: the signal at the last evaluation
    int64_t pulseEnd = -1;
  };
  std::vector<MachineRule> rules_;
  std::vector<Progress> progress_;
  std::array<bool, kInputCount> held_{};
};

} // namespace ladder
