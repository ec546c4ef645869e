// Verdicts of the verifier on small programs whose answers are known: every
// pattern, every coil type, timers of every mode with presets too long for
// a bounded search, counters both ways, and machine rules as assumptions.

#include <gtest/gtest.h>

#include <functional>

#include "core/verify/verifier.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// I1 and I2 start two contactors, each locked out by the other.
ProgramModel interlocked() {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1), Q(2, true)}, coilQ(1));
  rung(m, 2, {I(2), Q(1, true)}, coilQ(2));
  return m;
}

ProgramModel notInterlocked() {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilQ(1));
  rung(m, 2, {I(2)}, coilQ(2));
  return m;
}

// T1 in the given mode, started by I1 and reset by I2; Q1 shows it, Q2 is
// I3 while T1 is off.
ProgramModel timerOf(int mode, int32_t preset) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilT(1, TimerInput::Start));
  rung(m, 2, {I(2)}, coilT(1, TimerInput::Reset));
  rung(m, 3, {T(1)}, coilQ(1));
  rung(m, 4, {I(3), T(1, true)}, coilQ(2));
  m.timer(1)->function = mode;
  m.timer(1)->presetA = preset;
  m.timer(1)->presetB = preset;
  return m;
}

ProgramModel counterOf(int direction, int32_t preset) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilC(1, CounterInput::Count));
  rung(m, 2, {I(2)}, coilC(1, CounterInput::Reset));
  rung(m, 3, {C(1)}, coilQ(1));
  m.counter(1)->direction = direction;
  m.counter(1)->preset = preset;
  return m;
}

ProgramModel coilOf(CoilType set, std::optional<CoilType> reset = std::nullopt) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilQ(1, set));
  if (reset) rung(m, 2, {I(2)}, coilQ(1, *reset));
  return m;
}

// Q1 comes on one second after I1 is latched into A1.
ProgramModel latchedDelay() {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilA(1, CoilType::SetLatch));
  rung(m, 2, {A(1)}, coilT(1));
  rung(m, 3, {T(1)}, coilQ(1));
  m.timer(1)->presetA = 10;
  return m;
}

struct Case {
  const char* name;
  std::function<ProgramModel()> model;
  const char* rules;
  const char* property;
  Verdict verdict;
  int64_t tick = -1;
};

std::string verdictName(Verdict v) {
  const char* names[] = {"proved", "violated", "bounded", "can happen", "cannot happen", "not reached",
                         "vacuous", "internal error", "cancelled"};
  return names[static_cast<int>(v)];
}

void expectVerdict(const Case& c, double seconds = 20) {
  SCOPED_TRACE(std::string(c.name) + ": " + c.property);
  const ProgramModel model = c.model();
  const MachineRules rules = parseMachineRules(c.rules);
  ASSERT_TRUE(rules.ok()) << rules.error;
  const PropertyList props = parseProperty(c.property);
  ASSERT_TRUE(props.ok()) << props.error;
  VerifyOptions options;
  options.secondsPerProperty = seconds;
  const PropertyResult r = Verifier(model, rules.rules).check(props.properties[0], options);
  EXPECT_EQ(verdictName(r.verdict), verdictName(c.verdict)) << verdictText(r, Language::English);
  if (c.tick >= 0) {
    EXPECT_EQ(r.tick, c.tick);
  }
}

TEST(Verifier, PatternsAndCoilTypesGiveTheirKnownVerdicts) {
  const Case cases[] = {
      {"interlock", interlocked, "", "never Q1 and Q2", Verdict::Proved},
      {"no interlock", notInterlocked, "", "never Q1 and Q2", Verdict::Violated, 0},
      {"at power on", notInterlocked, "", "always Q1", Verdict::Violated, 0},
      {"coil follows", notInterlocked, "", "if Q1 then I1", Verdict::Proved},
      {"reachable", notInterlocked, "", "Q1 can happen", Verdict::CanHappen, 0},
      {"never driven", notInterlocked, "", "Q3 can happen", Verdict::CannotHappen},
      {"trigger never comes", notInterlocked, "", "if Q3 then Q1", Verdict::Vacuous},
      {"same tick is not earlier", notInterlocked, "", "Q1 only after I1", Verdict::Violated, 0},
      {"rises", notInterlocked, "", "never Q1 rises and not I1", Verdict::Proved},
      {"toggle keeps", [] { return coilOf(CoilType::TogglePulse); }, "", "never Q1 and not I1", Verdict::Violated, 0},
      {"set latch", [] { return coilOf(CoilType::SetLatch, CoilType::ResetLatch); }, "", "if I2 then not Q1",
       Verdict::Proved},
      {"set pulse", [] { return coilOf(CoilType::SetPulse, CoilType::ResetPulse); }, "",
       "never Q1 and not I1 and not I2", Verdict::Violated, 0},
      {"response in time", latchedDelay, "", "Q1 within 1.0 s after I1 rises", Verdict::Proved},
      {"response too late", latchedDelay, "", "Q1 within 0.5 s after I1 rises", Verdict::Violated, 5},
      {"counter up", [] { return counterOf(0, 3); }, "", "Q1 can happen", Verdict::CanHappen, 0},
      {"counter down", [] { return counterOf(1, 2); }, "", "never Q1", Verdict::Violated, 0},
      {"counter reset wins", [] { return counterOf(0, 3); }, "", "if I2 then not Q1", Verdict::Proved},
  };
  for (const Case& c : cases) expectVerdict(c);
}

TEST(Verifier, TimersOfEveryModeAreProvedWithPresetsNoBoundedSearchReaches) {
  // Q2 needs T1 off in the same scan that drives Q1 from T1: never both,
  // in every mode, however long the timer runs.
  for (int mode = 0; mode < kTimerModeCount; ++mode) {
    const Case c{"timer mode", [mode] { return timerOf(mode, 5000); }, "", "never Q1 and Q2", Verdict::Proved};
    SCOPED_TRACE("mode " + std::string(1, static_cast<char>('A' + mode)));
    expectVerdict(c);
  }
}

TEST(Verifier, MachineRulesAreTheEnvironmentsAssumption) {
  const auto followed = [] {
    ProgramModel m = emptyModel();
    rung(m, 1, {I(1)}, coilQ(1));
    rung(m, 2, {I(3)}, coilQ(2));
    return m;
  };
  // Free, I3 can be pressed at once; under the machine it follows Q1.
  expectVerdict({"free inputs", followed, "", "Q2 only after Q1", Verdict::Violated, 0});
  expectVerdict({"under the machine", followed, "I3 follows Q1 after 0.2 s", "Q2 only after Q1", Verdict::Proved});
}

// Two ON delays from one START, the second a tenth of a second longer: the
// second is never done before the first, but that takes arithmetic over
// the counts left that a few seconds do not prove.
ProgramModel twoDelays() {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilT(1));
  rung(m, 2, {I(1)}, coilT(2));
  m.timer(1)->presetA = 5000;
  m.timer(2)->presetA = 5001;
  return m;
}

TEST(Verifier, WhatIsNeitherProvedNorBrokenInTimeHoldsOnlyUpToItsDepth) {
  expectVerdict({"two delays", twoDelays, "", "if T2 then T1", Verdict::Bounded}, 3);
  // A violation after a long wait is found by long runs of the simulator.
  expectVerdict({"long on delay", [] { return timerOf(0, 6000); }, "", "never Q1", Verdict::Violated, 6000}, 4);
}

} // namespace
} // namespace ladder
