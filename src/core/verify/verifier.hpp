#pragma once
// The verifier: decides a property for every run of the simulator that the
// panel can make (inputs that machine rules drive follow their rules), and
// says so honestly. A property ends as exactly one verdict: proved (an
// inductive invariant, checked again by a solver of its own), violated at a
// tick (the shortest run found, in ticks and panel actions), holds up to a
// number of steps only (never called proved), can or cannot happen, or
// holds vacuously (its trigger never comes). Every run reported is first
// replayed through the simulator (ScriptRunner) and judged again there;
// when the simulator disagrees, the verdict is an internal error, never a
// proof. Qt-free; the window runs it on a worker thread, ladder-tool in its
// own.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/machine_rules.hpp"
#include "core/sim/test_script.hpp"
#include "core/text/language_tables.hpp"
#include "core/verify/property.hpp"

namespace ladder {

enum class Verdict { Proved, Violated, Bounded, CanHappen, CannotHappen, NotReached, Vacuous, InternalError, Cancelled };

// Whether a verdict is what the property asks for (exit 0 of ladder-tool verify).
bool verdictPasses(Verdict v);

struct VerifyOptions {
  int depth = 60;                // steps of the bounded search when no proof is found
  double secondsPerProperty = 30;
  const std::atomic<bool>* cancel = nullptr;
};

struct PropertyResult {
  Property property;
  Verdict verdict = Verdict::Cancelled;
  int64_t tick = -1;    // Violated, CanHappen: the tick of the run's last state
  int depth = 0;        // Bounded, NotReached: steps checked; Proved: the invariant's frame
  // Violated, CanHappen: the run's panel actions and the expect lines that
  // fail (for a violation) or pass (for a run that shows it) at its last tick.
  std::vector<PanelEvent> run;
  std::string detail;   // InternalError: what disagreed
  double seconds = 0;
};

class Verifier {
 public:
  Verifier(const ProgramModel& model, std::vector<MachineRule> rules);
  PropertyResult check(const Property& property, const VerifyOptions& options) const;

 private:
  const ProgramModel& model_;
  std::vector<MachineRule> rules_;
};

// Whether a cell of the diagram can be in a state at some observable state
// of some run: a contact (column 1..5) closed (conducting) or open, a coil
// (column 6) powered or not. No is proved as a property is; for coverage,
// what no run can ever show is dead logic, not a missing test.
enum class CellReach { Yes, No, Unknown };
inline constexpr int kCoilColumn = 6;
CellReach cellCanBe(const ProgramModel& model, const std::vector<MachineRule>& rules, int line, int column, bool on,
                    const VerifyOptions& options);

// "proved", "violated at tick 23", ... in the language asked for.
std::string verdictText(const PropertyResult& result, Language language);

// Warnings before checking: resources the property names that the diagram
// does not use.
std::vector<std::string> propertyWarnings(const ProgramModel& model, const Property& property, Language language);

// The run of a violated property (or one that shows a "can happen") as an
// events script: a comment with the property, the machine rules as "rule"
// lines, the panel actions and the expect lines.
std::string runScriptText(const PropertyResult& result, const std::vector<MachineRule>& rules, Language language);

} // namespace ladder
