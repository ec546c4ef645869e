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
#include "core/verify/verify_texts.hpp"

namespace ladder {
namespace {

using Clock = std::chrono::steady_clock;

// Steps the first bounded search takes before the proof is tried: short
// runs are found at once, and are the shortest.
constexpr int kQuickDepth = 12;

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

// Whether the trigger can ever come; nothing when undecided in time.
std::optional<bool> triggerCanOccur(const Problem& p, const VerifyOptions& options, Clock::time_point deadline) {
  const TargetSearch search(p.aig, p.circuit.trigger);
  const SearchStop stop = stopAt(options, deadline);
  if (search.bounded(kQuickDepth, stop).kind == SearchResult::Kind::Reached) return true;
  const SearchResult r = search.proof(stop);
  if (r.kind == SearchResult::Kind::Unknown) return std::nullopt;
  return r.kind == SearchResult::Kind::Reached;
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

PropertyResult Verifier::check(const Property& property, const VerifyOptions& options) const {
  const auto start = Clock::now();
  const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.secondsPerProperty));
  const auto deadline = start + budget;
  PropertyResult result;
  result.property = property;
  const std::unique_ptr<Problem> problem = buildProblem(model_, rules_, property);
  const TargetSearch search(problem->aig, problem->circuit.target);
  const bool canHappen = property.pattern == PropertyPattern::CanHappen;
  const RunJudge judge(model_, rules_, property, problem->aig, *problem->system, problem->circuit.target);
  const auto finish = [&](PropertyResult r) {
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return r;
  };
  // Short runs first, and shortest.
  SearchResult found = search.bounded(std::min(options.depth, kQuickDepth), stopAt(options, start + budget / 5));
  int checkedDepth = std::max(found.depth, 0);
  if (found.kind != SearchResult::Kind::Reached) {
    const SearchResult proof = search.proof(stopAt(options, start + budget * 7 / 10));
    if (proof.kind == SearchResult::Kind::Unreachable) {
      result.verdict = canHappen ? Verdict::CannotHappen : Verdict::Proved;
      result.depth = proof.depth;
      const bool triggered = property.pattern == PropertyPattern::IfThen || property.pattern == PropertyPattern::Within ||
                             property.pattern == PropertyPattern::OnlyAfter;
      if (triggered && triggerCanOccur(*problem, options, deadline) == false) result.verdict = Verdict::Vacuous;
      return finish(result);
    }
    checkedDepth = std::max(checkedDepth, proof.depth);
    const int depth = proof.kind == SearchResult::Kind::Reached ? static_cast<int>(proof.steps.size()) : options.depth;
    found = search.bounded(depth, stopAt(options, deadline));
    if (found.kind != SearchResult::Kind::Reached && proof.kind == SearchResult::Kind::Reached) found = proof;
    checkedDepth = std::max(checkedDepth, found.depth);
  }
  if (found.kind == SearchResult::Kind::Reached) {
    return finish(judge.judge(fewestTicks(*problem, found.steps, stopAt(options, deadline + budget / 5)), canHappen));
  }
  if (options.cancel && options.cancel->load()) {
    result.verdict = Verdict::Cancelled;
    return finish(result);
  }
  result.verdict = canHappen ? Verdict::NotReached : Verdict::Bounded;
  result.depth = checkedDepth;
  return finish(result);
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
