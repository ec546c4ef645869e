#include "core/verify/verifier.hpp"

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/text/ui_texts.hpp"
#include "core/verify/aig_reduce.hpp"
#include "core/verify/property_circuit.hpp"
#include "core/verify/relay_system.hpp"
#include "core/verify/run_replay.hpp"
#include "core/verify/search.hpp"
#include "core/verify/simulated_search.hpp"
#include "core/verify/verify_texts.hpp"

namespace ladder {
namespace {

using Clock = std::chrono::steady_clock;

// Steps the first bounded search takes before the proof is tried: short
// runs are found at once, and are the shortest.
constexpr int kQuickDepth = 12;
// Ticks of simulated runs tried before the proof search: runs to ten
// minutes, a few of each length.
constexpr int64_t kGlanceTicks = 30'000;
// Runs of the proof search up to this many steps are searched again for the
// shortest; unrolling longer ones costs more than it tells.
constexpr std::size_t kLongestRetried = 36;

// The relay, its machine and one property in one circuit.
struct Problem {
  Aig aig;
  StepChoice choice;
  std::unique_ptr<RelaySystem> system;
  PropertyCircuit circuit;
  AigWord ticks;  // ticks so far, held at the largest value
};

constexpr int kTickCountWidth = 16;

std::unique_ptr<Problem> buildProblem(const ProgramModel& model, const std::vector<MachineRule>& rules,
                                      const Property& property) {
  auto p = std::make_unique<Problem>();
  p->choice = StepChoice::make(p->aig);
  p->system = std::make_unique<RelaySystem>(p->aig, model, rules, p->choice);
  p->circuit = buildPropertyCircuit(p->aig, *p->system, property);
  p->ticks = latchWord(p->aig, 0, kTickCountWidth);
  setNextWord(p->aig, p->ticks,
              muxWord(p->aig, p->system->tickStep(), saturatingIncrement(p->aig, p->ticks, (1u << kTickCountWidth) - 1), p->ticks));
  return p;
}

// A search over the reduced circuit of one target, with its runs given in
// the inputs of the whole circuit.
class TargetSearch {
 public:
  TargetSearch(const Aig& aig, AigLit target) : reduced_(reduceAig(aig, {target})), inputCount_(aig.inputs().size()) {}

  SearchResult bounded(int depth, const SearchStop& stop) const {
    return widen(boundedSearch(reduced_.aig, reduced_.roots[0], depth, stop));
  }
  SearchResult proof(const SearchStop& stop) const {
    return widen(reachabilitySearch(reduced_.aig, reduced_.roots[0], stop));
  }

 private:
  SearchResult widen(SearchResult r) const {
    for (auto& step : r.steps) {
      std::vector<bool> full(inputCount_, false);
      for (std::size_t i = 0; i < step.size() && i < reduced_.inputOrigin.size(); ++i) {
        full[static_cast<std::size_t>(reduced_.inputOrigin[i])] = step[i];
      }
      step = std::move(full);
    }
    return r;
  }

  ReducedAig reduced_;
  std::size_t inputCount_;
};

SearchStop stopAt(const VerifyOptions& options, Clock::time_point deadline) {
  SearchStop stop(options.cancel);
  stop.setDeadline(deadline);
  return stop;
}

// Among the runs as short as the one found (in steps), one with the fewest
// ticks: the earliest tick at which a run that short breaks the property.
std::vector<std::vector<bool>> fewestTicks(Problem& p, std::vector<std::vector<bool>> steps, const SearchStop& stop) {
  const int depth = static_cast<int>(steps.size());
  int64_t high = decodeRun(p.aig, *p.system, p.circuit.target, steps).tick - 1;
  int64_t low = 0;
  while (low <= high && !stop.stopped()) {
    const int64_t k = (low + high) / 2;
    const AigLit early = p.aig.andOf(p.circuit.target, lessThanConstant(p.aig, p.ticks, static_cast<uint64_t>(k + 1)));
    const SearchResult r = TargetSearch(p.aig, early).bounded(depth, stop);
    if (r.kind == SearchResult::Kind::Reached) {
      steps = r.steps;
      high = k - 1;
    } else {
      low = k + 1;
    }
  }
  return steps;
}

} // namespace

bool verdictPasses(Verdict v) {
  return v == Verdict::Proved || v == Verdict::Bounded || v == Verdict::CanHappen;
}

Verifier::Verifier(const ProgramModel& model, std::vector<MachineRule> rules) : model_(model), rules_(std::move(rules)) {}

namespace {

// The steps of deciding one property, within its time: a short bounded
// search, the proof search, then what their outcome calls for.
class PropertyCheck {
 public:
  PropertyCheck(const ProgramModel& model, const std::vector<MachineRule>& rules, const Property& property,
                const VerifyOptions& options)
      : property_(property),
        options_(options),
        start_(Clock::now()),
        budget_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.secondsPerProperty))),
        problem_(buildProblem(model, rules, property)),
        search_(problem_->aig, problem_->circuit.target),
        stop_(stopAt(options, start_ + budget_)),
        judge_(model, rules, property, problem_->aig, *problem_->system, problem_->circuit.target, stop_),
        model_(model),
        rules_(rules) {}

  PropertyResult run() {
    // Short runs first, and shortest.
    const SearchResult quick = search_.bounded(std::min(options_.depth, kQuickDepth), until(0.2));
    if (quick.kind == SearchResult::Kind::Reached) return finish(shortest(quick.steps));
    // A glance at long runs, for what only a long wait reaches.
    if (const auto simulated = simulatedSearch(model_, rules_, property_, glance(), kGlanceTicks)) {
      return finish(judge_.confirmed(simulated->actions, simulated->tick, canHappen(), true));
    }
    const SearchResult proof = search_.proof(until(0.7));
    if (proof.kind == SearchResult::Kind::Unreachable) return finish(proved(proof));
    if (proof.kind == SearchResult::Kind::Reached) return finish(fromProofSearch(proof.steps));
    // No proof in time: long runs of the simulator, then as far as the
    // bounded search gets.
    if (const auto simulated = simulatedSearch(model_, rules_, property_, until(0.85))) {
      return finish(judge_.confirmed(simulated->actions, simulated->tick, canHappen(), true));
    }
    const SearchResult bounded = search_.bounded(options_.depth, until(1.0));
    if (bounded.kind == SearchResult::Kind::Reached) return finish(shortest(bounded.steps));
    PropertyResult r = base();
    const bool cancelled = options_.cancel && options_.cancel->load();
    r.verdict = cancelled ? Verdict::Cancelled : canHappen() ? Verdict::NotReached : Verdict::Bounded;
    r.depth = std::max({quick.depth, proof.depth, bounded.depth, 0});
    return finish(r);
  }

 private:
  bool canHappen() const { return property_.pattern == PropertyPattern::CanHappen; }
  // A short look: a twentieth of the time, at most 0.3 s (and kGlanceTicks).
  SearchStop glance() const {
    const auto most = std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(300));
    return stopAt(options_, Clock::now() + std::min<Clock::duration>(most, budget_ / 20));
  }
  SearchStop until(double fraction) const {
    return stopAt(options_, start_ + std::chrono::duration_cast<Clock::duration>(budget_ * fraction));
  }
  PropertyResult base() const {
    PropertyResult r;
    r.property = property_;
    return r;
  }
  PropertyResult finish(PropertyResult r) const {
    r.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    return r;
  }

  PropertyResult proved(const SearchResult& proof) const {
    PropertyResult r = base();
    r.verdict = canHappen() ? Verdict::CannotHappen : Verdict::Proved;
    r.depth = proof.depth;
    const bool triggered = property_.pattern == PropertyPattern::IfThen ||
                           property_.pattern == PropertyPattern::Within || property_.pattern == PropertyPattern::OnlyAfter;
    if (triggered && !triggerCanOccur()) r.verdict = Verdict::Vacuous;
    return r;
  }

  // Whether the trigger of an if, within or only after can come: a check of
  // its own with what time is left, at most a tenth of the whole and a
  // second. Undecided counts as yes: a property is only called vacuous when
  // that is proved.
  bool triggerCanOccur() const {
    Property trigger;
    trigger.pattern = PropertyPattern::CanHappen;
    trigger.first = property_.pattern == PropertyPattern::Within ? property_.second : property_.first;
    VerifyOptions options = options_;
    const auto left = std::chrono::duration<double>(start_ + budget_ - Clock::now()).count();
    options.secondsPerProperty = std::max(0.05, std::min({left, options_.secondsPerProperty / 10, 1.0}));
    return PropertyCheck(model_, rules_, trigger, options).run().verdict != Verdict::CannotHappen;
  }

  // A run of the bounded search: the fewest steps; of those, the fewest ticks.
  PropertyResult shortest(const std::vector<std::vector<bool>>& steps) const {
    return judge_.judge(fewestTicks(*problem_, steps, until(1.2)), canHappen(), false);
  }

  // The proof search's run can be long: when it is not, a bounded search
  // for a shorter one gets a little time; else the run is shortened in the
  // simulator.
  PropertyResult fromProofSearch(const std::vector<std::vector<bool>>& steps) const {
    if (steps.size() > kLongestRetried) return judge_.judge(steps, canHappen(), true);
    const auto now = Clock::now();
    const auto extra = std::max<Clock::duration>(std::chrono::seconds(1), budget_ * 15 / 100);
    SearchStop stop = stopAt(options_, std::min(start_ + budget_, now + extra));
    const SearchResult shorter = search_.bounded(static_cast<int>(steps.size()) - 1, stop);
    if (shorter.kind == SearchResult::Kind::Reached) return shortest(shorter.steps);
    return judge_.judge(steps, canHappen(), true);
  }

  const Property& property_;
  const VerifyOptions& options_;
  Clock::time_point start_;
  Clock::duration budget_;
  std::unique_ptr<Problem> problem_;
  TargetSearch search_;
  SearchStop stop_;
  RunJudge judge_;
  const ProgramModel& model_;
  const std::vector<MachineRule>& rules_;
};

} // namespace

PropertyResult Verifier::check(const Property& property, const VerifyOptions& options) const {
  return PropertyCheck(model_, rules_, property, options).run();
}

CellReach cellCanBe(const ProgramModel& model, const std::vector<MachineRule>& rules, int line, int column, bool on,
                    const VerifyOptions& options) {
  const auto start = Clock::now();
  const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.secondsPerProperty));
  Aig aig;
  const StepChoice choice = StepChoice::make(aig);
  const RelaySystem system(aig, model, rules, choice);
  EngineCircuit circuit(aig, model);
  AigLit state = column == kCoilColumn ? circuit.coilPower(system.engine(), line) : circuit.conducts(system.engine(), column, line);
  if (!on) state = aigNot(state);
  const TargetSearch search(aig, aig.andOf(system.observable(), state));
  if (search.bounded(kQuickDepth, stopAt(options, start + budget / 5)).kind == SearchResult::Kind::Reached) return CellReach::Yes;
  switch (search.proof(stopAt(options, start + budget)).kind) {
    case SearchResult::Kind::Reached: return CellReach::Yes;
    case SearchResult::Kind::Unreachable: return CellReach::No;
    case SearchResult::Kind::Unknown: return CellReach::Unknown;
  }
  return CellReach::Unknown;
}

std::string verdictText(const PropertyResult& r, Language language) {
  const auto fill = [language](const Text& text, const std::string& arg) { return fillIn(text.in(language), {arg}); };
  switch (r.verdict) {
    case Verdict::Proved: return std::string(verify_text::kProved.in(language));
    case Verdict::Violated: return fill(verify_text::kViolated, std::to_string(r.tick));
    case Verdict::Bounded: return fill(verify_text::kBounded, std::to_string(r.depth));
    case Verdict::CanHappen: return fill(verify_text::kCanHappen, std::to_string(r.tick));
    case Verdict::CannotHappen: return std::string(verify_text::kCannotHappen.in(language));
    case Verdict::NotReached: return fill(verify_text::kNotReached, std::to_string(r.depth));
    case Verdict::Vacuous: {
      const Property& p = r.property;
      const PropertyCondition& trigger = p.pattern == PropertyPattern::IfThen || p.pattern == PropertyPattern::OnlyAfter ? p.first : p.second;
      return fill(verify_text::kVacuous, conditionText(trigger));
    }
    case Verdict::InternalError: return fill(verify_text::kInternalError, r.detail);
    case Verdict::Cancelled: return std::string(verify_text::kCancelled.in(language));
  }
  return {};
}

std::vector<std::string> propertyWarnings(const ProgramModel& model, const Property& property, Language language) {
  std::vector<std::string> out;
  for (const MachineSignal& s : propertySignals(property)) {
    if (!usedInDiagram(model, s.kind, s.number)) {
      out.push_back(fillIn(verify_text::kNotUsed.in(language), {machineSignalName(s)}));
    }
  }
  return out;
}

std::string runScriptText(const PropertyResult& result, const std::vector<MachineRule>& rules, Language language) {
  const bool witness = result.verdict == Verdict::CanHappen;
  std::string text = fillIn((witness ? verify_text::kWitnessHeader : verify_text::kScriptHeader).in(language),
                            {propertyText(result.property)}) + "\n";
  for (const MachineRule& rule : rules) text += "rule " + machineRuleText(rule) + "\n";
  for (const PanelEvent& e : result.run) text += scriptLine(e) + "\n";
  return text;
}

} // namespace ladder
