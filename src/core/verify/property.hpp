#pragma once
// Properties: what a program must (or must never) do, in plain words with
// the relay's names, one a line; "#" starts a comment. A NAME.props file
// beside the project holds them (UTF-8, at most 1 MB):
//
//   never Q2 and Q3                      # the two contactors never together
//   always not Q1 or I2
//   if Q4 then not Q5                    # in the same tick
//   Q1 within 2 s after I1 rises         # each time the trigger becomes true
//   Q3 only after I4                     # I4 was on at an earlier tick
//   Q6 can happen                        # reachability: a run that shows it
//
// Conditions read inputs I, outputs Q, auxiliary coils A and the outputs of
// timers T and counters C, with not, and, or ("and" binds before "or");
// "I1 rises" and "I1 falls" are changes since the last tick (at tick 0,
// since the simulation started with everything off). Times are written as
// in machine rules. Properties are judged on the state after each tick's
// panel actions, what an `expect` line sees.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/sim/machine_rules.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

struct PropertyTerm {
  enum class Change { None, Rises, Falls };
  MachineSignal signal;
  Change change = Change::None;
  bool negated = false;
  friend bool operator==(const PropertyTerm&, const PropertyTerm&) = default;
};

// An "or" of "and" groups.
using PropertyCondition = std::vector<std::vector<PropertyTerm>>;

enum class PropertyPattern { Never, Always, IfThen, Within, OnlyAfter, CanHappen };

struct Property {
  PropertyPattern pattern = PropertyPattern::Never;
  // Never, Always, CanHappen: the condition. IfThen: the "if" part.
  // Within: the response. OnlyAfter: what must wait.
  PropertyCondition first;
  // IfThen: the "then" part. Within: the trigger. OnlyAfter: what must come first.
  PropertyCondition second;
  int64_t time = 0;  // Within: ticks
  int line = 0;      // in the file; 0 for one given alone
  std::string comment;
  friend bool operator==(const Property&, const Property&) = default;
};

struct PropertyList {
  std::vector<Property> properties;
  std::string error;  // "line 3: ..." when malformed
  int errorLine = 0;
  bool ok() const { return error.empty(); }
};

inline constexpr std::size_t kMaxPropertyFileBytes = 1024 * 1024;

// Reads properties; the first malformed line makes the whole text malformed.
PropertyList parseProperties(std::string_view text, Language language = Language::English);
// One property alone (from the command line); its line is 0.
PropertyList parseProperty(std::string_view text, Language language = Language::English);
// Reads a properties file (a UTF-8 path); an empty one is an error.
PropertyList readPropertyFile(const std::string& path, Language language = Language::English);

// The property as a line of a .props file, the form parseProperties reads back.
std::string propertyText(const Property& property);
std::string conditionText(const PropertyCondition& condition);

// The signals a property reads, each once.
std::vector<MachineSignal> propertySignals(const Property& property);

// A condition on an observed state and the one of the tick before.
bool conditionHolds(const PropertyCondition& condition, const SimulationState& now, const SimulationState& before);

// Judges a property tick by tick on the states a run shows after each
// tick's actions (tick 0 first), as the model checker does: next() is true
// at a tick where the property is broken (for CanHappen: where it happens).
class PropertyMonitor {
 public:
  explicit PropertyMonitor(const Property& property);
  bool next(const SimulationState& now);

 private:
  const Property& p_;
  SimulationState off_{};  // before the first tick: everything off
  SimulationState before_{};
  bool started_ = false;
  bool triggerBefore_ = false;
  bool seen_ = false;
  int64_t deadline_ = -1;  // the earliest open "within" obligation
  int64_t tick_ = 0;
};

// Judges a property on the states a run showed after each tick's actions
// (tick 0 first), as the model checker does: the first tick at which it is
// broken (for CanHappen: at which the condition holds), or -1.
int64_t firstViolation(const Property& property, const std::vector<SimulationState>& ticks);

} // namespace ladder
