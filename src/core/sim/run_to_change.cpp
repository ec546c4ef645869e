/*
 * Watches every output, auxiliary coil, timer output and counter output while the simulation runs.
 * The constructor snapshots them; each tickAndCompare runs one tick and compares a fresh snapshot
 * with that first one, recording every differing slot. runToChangeText turns the outcome into a
 * message. The fill order in watch must match the slot order decoded by signalOfSlot.
 */
#include "core/sim/run_to_change.hpp"

#include "core/sim/scan_engine.hpp"
#include "core/sim/trace_format.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {
namespace {

// The traced signal of watched slot i: outputs, auxiliary coils, timer
// outputs, counter outputs.
int signalOfSlot(std::size_t i) {
  // Slots are decoded by subtracting group sizes in turn. With 8 outputs and 32 auxiliary coils,
  // slot 41 becomes 33, then 1, which is timer 2.
  int n = static_cast<int>(i);
  if (n < kOutputCount) return traceSignalIndex(TraceSignalClass::Output, n + 1);
  n -= kOutputCount;
  if (n < kAuxCoilCount) return traceSignalIndex(TraceSignalClass::AuxCoil, n + 1);
  n -= kAuxCoilCount;
  if (n < kTimerCount) return traceSignalIndex(TraceSignalClass::TimerOutput, n + 1);
  n -= kTimerCount;
  return traceSignalIndex(TraceSignalClass::CounterOutput, n + 1);
}

} // namespace

RunToChange::RunToChange(const SimulationState& state, int64_t limitTicks) : limit_(limitTicks) {
  watch(state, before_);
}

void RunToChange::watch(const SimulationState& state, Watched& into) {
  std::size_t i = 0;
  // Fills slots in the order signalOfSlot expects: outputs, auxiliary coils, timers, counters.
  for (const RelayState& r : state.outputStates) into[i++] = r.state;
  for (const RelayState& r : state.auxStates) into[i++] = r.state;
  for (const TimerState& t : state.timerStates) into[i++] = t.output;
  for (const CounterState& c : state.counterStates) into[i++] = c.output;
}

bool RunToChange::tickAndCompare(SimulationState& state, const ProgramModel& model) {
  // The tick is counted even when SimulationTick returns false.
  ++ticksRun_;
  // Only a scan changes what is watched.
  if (!SimulationTick(state, model)) return false;
  watch(state, now_);
  // The comparison is with the snapshot taken at construction, not with the previous tick.
  if (now_ == before_) return false;
  for (std::size_t i = 0; i < now_.size(); ++i) {
    if (now_[i] != before_[i]) changes_.push_back({signalOfSlot(i), before_[i], now_[i]});
  }
  return true;
}

std::string runToChangeText(const RunToChange& run, Language language) {
  switch (run.status()) {
    // While still running there is nothing to report.
    case RunToChangeStatus::Running: return {};
    case RunToChangeStatus::LimitReached:
      return fillIn(ui_text::kChangeLimit.in(language), {traceTimeText(run.ticksRun())});
    case RunToChangeStatus::Changed: break;
  }
  // Only the first recorded change is named; the others are summed up by count, so three changes
  // give "2" more.
  const ObservedChange& first = run.changes().front();
  const std::string& name = traceSignals()[static_cast<std::size_t>(first.signalIndex)].name;
  std::string what = fillIn((first.to != 0 ? ui_text::kChangeOn : ui_text::kChangeOff).in(language), {name});
  if (run.changes().size() > 1) {
    what += fillIn(ui_text::kChangeMore.in(language), {std::to_string(run.changes().size() - 1)});
  }
  return fillIn(ui_text::kChangeStopped.in(language), {traceTimeText(run.ticksRun()), what});
}

} // namespace ladder
