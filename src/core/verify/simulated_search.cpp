/*
 * Searches for a breaking run by plain simulation. Random presses and releases on the inputs no
 * rule drives are played over runs of cycling length, and a property monitor watches each run tick
 * by tick. The random generator has a fixed seed, so the same sequence of runs comes each time. A
 * run found is cut to its actions up to the breaking tick.
 */
#include "core/verify/simulated_search.hpp"

#include <algorithm>
#include <array>
#include <random>

#include "core/sim/scan_engine.hpp"

namespace ladder {
namespace {

// Run lengths in ticks, in turn: five seconds to half an hour; every tenth
// run is a simulated day.
constexpr std::array<int64_t, 5> kLengths = {50, 200, 1'000, 5'000, 20'000};
// At ten ticks a second, as the lengths above imply, 864,000 ticks make 24 hours.
constexpr int64_t kDay = 864'000;

std::vector<PanelEvent> randomActions(std::mt19937& random, const std::vector<int>& freeInputs, int64_t length,
                                      int changes) {
  std::vector<PanelEvent> actions;
  // Both bounds are inclusive.
  const auto pick = [&random](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
  for (int c = 0; c < changes; ++c) {
    PanelEvent e;
    // Half the changes at the start, where a user sets the switches.
    e.time = pick(0, 1) == 0 ? 0 : pick(0, length);
    // pick(0, 2) > 0 in two of three draws, so presses outnumber releases.
    e.action = pick(0, 2) > 0 ? PanelAction::Press : PanelAction::Release;
    e.kind = ElementKind::Input;
    // Needs a non-empty freeInputs; the caller asks for no changes when it is empty.
    e.number = freeInputs[static_cast<std::size_t>(pick(0, static_cast<int64_t>(freeInputs.size()) - 1))];
    actions.push_back(e);
  }
  // Stable: events drawn for the same tick keep their drawn order.
  std::stable_sort(actions.begin(), actions.end(), [](const PanelEvent& a, const PanelEvent& b) { return a.time < b.time; });
  return actions;
}

} // namespace

int64_t firstViolationOfRun(const ProgramModel& model, const std::vector<MachineRule>& rules, const Property& property,
                            const std::vector<PanelEvent>& actions, int64_t length, const SearchStop* stop) {
  SimulationState state;
  EnterSimulation(state, model);
  MachineModel machine(rules);
  ScriptRunner runner(model, state, actions);
  if (!rules.empty()) runner.setMachine(&machine);
  PropertyMonitor monitor(property);
  runner.begin();
  // Tick 0 is judged on the state begin leaves, before any step; the monitor sees each tick's
  // state once, in order.
  for (int64_t t = 0; t <= length; ++t) {
    if (t > 0) runner.step();
    if (monitor.next(state)) return t;
    // The stop is checked only every 4,096 ticks, and a stopped run reports -1 like one that never
    // breaks.
    if (stop && t % 4096 == 0 && stop->stopped()) return -1;
  }
  return -1;
}

std::optional<SimulatedRun> simulatedSearch(const ProgramModel& model, const std::vector<MachineRule>& rules,
                                            const Property& property, const SearchStop& stop, int64_t maxTicks) {
  // Only inputs that something reads are worth pressing.
  const std::vector<MachineSignal> named = propertySignals(property);
  std::vector<int> freeInputs;
  for (int i = 1; i <= kInputCount; ++i) {
    // An input counts as free when no rule drives it and the diagram or the property reads it.
    const bool driven = std::any_of(rules.begin(), rules.end(), [i](const MachineRule& r) { return r.input == i; });
    const bool read = usedInDiagram(model, ElementKind::Input, i) ||
                      std::find(named.begin(), named.end(), MachineSignal{ElementKind::Input, i}) != named.end();
    if (!driven && read) freeInputs.push_back(i);
  }
  int64_t ticks = 0;
  std::mt19937 random(20261214);  // the same runs each time: a verdict is reproducible
  for (int attempt = 0; !stop.stopped() && (maxTicks == 0 || ticks < maxTicks); ++attempt) {
    // Lengths cycle 50, 200, 1,000, 5,000, 20,000; attempts 9, 19, 29 and so on run a day instead.
    const int64_t length = attempt % 10 == 9 ? kDay : kLengths[static_cast<std::size_t>(attempt) % kLengths.size()];
    // A run that would pass maxTicks is skipped, not cut: with maxTicks 30,000, attempts 0 to 4
    // use 26,250 ticks, and attempt 8's 5,000 is skipped.
    if (maxTicks > 0 && ticks + length > maxTicks) continue;
    ticks += length;
    // Zero to five changes in turn, none when nothing can be pressed.
    const int changes = freeInputs.empty() ? 0 : attempt % 6;
    std::vector<PanelEvent> actions = randomActions(random, freeInputs, length, changes);
    const int64_t at = firstViolationOfRun(model, rules, property, actions, length, &stop);
    if (at < 0) continue;
    // Actions after the breaking tick cannot have led to the break.
    std::erase_if(actions, [at](const PanelEvent& e) { return e.time > at; });
    return SimulatedRun{std::move(actions), at};
  }
  return std::nullopt;
}

} // namespace ladder
