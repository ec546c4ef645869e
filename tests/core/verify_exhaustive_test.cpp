// The verifier against an independent judge: for small generated programs
// (three inputs, short timers) every state the simulator can reach is found
// by a breadth-first search over the simulator itself, each step a tick or a
// press or release of one input. A property is broken in some reachable
// state exactly when the verifier says violated (or, for "can happen",
// happens); and when the search finds it within the bounded search's first
// steps, the verifier's run is exactly as short.

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <unordered_map>

#include "core/check/syntax_check.hpp"
#include "core/sim/scan_engine.hpp"
#include "core/verify/verifier.hpp"
#include "dense_program.hpp"

namespace ladder {
namespace {

constexpr int kInputs = 3;
// The search presses one input the program does not read as well: its
// press is a scan and nothing else, an action the verifier's runs may use.
constexpr int kActionInputs = kInputs + 1;
constexpr std::size_t kMostStates = 20'000;

// What a later step can depend on; the rest of the state is display only.
std::string keyOf(const SimulationState& s) {
  std::string k;
  const auto put = [&k](int64_t v) { k.append(reinterpret_cast<const char*>(&v), sizeof v); };
  for (const uint8_t i : s.inputStates) put(i);
  for (const auto* relays : {&s.outputStates}) {
    for (const RelayState& r : *relays) put(r.state * 4 + r.previousSetPower * 2 + r.previousResetPower);
  }
  for (const RelayState& r : s.auxStates) put(r.state * 4 + r.previousSetPower * 2 + r.previousResetPower);
  for (const TimerState& t : s.timerStates) {
    for (const int64_t v : {int64_t{t.remaining}, int64_t{t.subTicks}, int64_t{t.savedSubTicks}, int64_t{t.savedRemaining},
                            int64_t{t.offDelayPending}, int64_t{t.previousStart}, int64_t{t.gate}, int64_t{t.output},
                            int64_t{t.running}}) {
      put(v);
    }
  }
  for (const CounterState& c : s.counterStates) put(c.value * 4 + c.previousCountIn * 2 + c.output);
  put(s.pendingScans);
  put(s.powerOnScan);
  return k;
}

// The fewest steps to a state where the property's condition holds (never,
// if-then and can happen judge one state), or -1 when no reachable state
// has it; nothing when the search is too big.
std::optional<int> fewestStepsTo(const ProgramModel& model, const Property& p) {
  SimulationState start;
  EnterSimulation(start, model);
  std::unordered_map<std::string, int> seen{{keyOf(start), 0}};
  std::deque<std::pair<SimulationState, int>> queue{{start, 0}};
  while (!queue.empty()) {
    auto [state, depth] = queue.front();
    queue.pop_front();
    PropertyMonitor monitor(p);
    if (monitor.next(state)) return depth;
    for (int action = 0; action <= 2 * kActionInputs; ++action) {
      SimulationState next = state;
      if (action == 0) SimulationTick(next, model);
      else if (action % 2 == 1) PressInput(next, model, (action + 1) / 2, false);
      else ReleaseInput(next, model, action / 2, false);
      if (seen.emplace(keyOf(next), depth + 1).second) queue.emplace_back(next, depth + 1);
    }
    if (seen.size() > kMostStates) return std::nullopt;
  }
  return -1;
}

ProgramModel smallProgram(std::mt19937& random) {
  ProgramModel m = testing_program::denseProgram(random, false, kInputs);
  for (auto& t : m.timerSettings) {
    t.unit = std::uniform_int_distribution<int>(0, 1)(random);
    t.presetA = std::uniform_int_distribution<int>(0, 3)(random);
    t.presetB = std::uniform_int_distribution<int>(0, 3)(random);
  }
  return m;
}

std::string randomProperty(std::mt19937& random) {
  const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const auto signal = [&] {
    static const char* kNames[] = {"Q1", "Q2", "Q3", "A1", "A2", "T1", "C1", "I1"};
    return std::string(pick(0, 3) == 0 ? "not " : "") + kNames[pick(0, 7)];
  };
  switch (pick(0, 2)) {
    case 0: return "never " + signal() + " and " + signal();
    case 1: return "if " + signal() + " then " + signal();
    default: return signal() + " and " + signal() + " can happen";
  }
}

TEST(VerifierAgainstExhaustiveSearch, VerdictsAndShortestRunsAgreeOnSmallPrograms) {
  std::mt19937 random(314159);
  int compared = 0;
  for (int program = 0; program < 20; ++program) {
    const ProgramModel model = smallProgram(random);
    for (int k = 0; k < 3; ++k) {
      const std::string text = randomProperty(random);
      SCOPED_TRACE("program " + std::to_string(program) + ": " + text);
      const Property property = parseProperty(text).properties.at(0);
      const std::optional<int> steps = fewestStepsTo(model, property);
      if (!steps) continue;
      VerifyOptions options;
      options.secondsPerProperty = 4;
      const PropertyResult r = Verifier(model, {}).check(property, options);
      if (r.verdict == Verdict::Bounded || r.verdict == Verdict::NotReached) continue;  // undecided in time
      ++compared;
      const bool canHappen = property.pattern == PropertyPattern::CanHappen;
      const bool reached = *steps >= 0;
      EXPECT_EQ(r.verdict == Verdict::Violated || r.verdict == Verdict::CanHappen, reached)
          << verdictText(r, Language::English);
      EXPECT_NE(r.verdict, Verdict::InternalError) << r.detail;
      if (reached && *steps <= 12) {
        const auto actions = std::count_if(r.run.begin(), r.run.end(), [](const PanelEvent& e) { return e.action != PanelAction::Expect; });
        EXPECT_EQ(actions + r.tick, *steps) << "the run is not the shortest";
      }
      if (!reached) {
        EXPECT_TRUE(r.verdict == (canHappen ? Verdict::CannotHappen : Verdict::Proved) || r.verdict == Verdict::Vacuous)
            << verdictText(r, Language::English);
      }
    }
  }
  // Most of them are decided and compared, not skipped.
  EXPECT_GE(compared, 45);
}

} // namespace
} // namespace ladder
