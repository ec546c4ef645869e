// Test scripts: what makes one malformed, the runner that plays one for the
// command line and the window alike, recording a hand run as a script, and
// running to the next change.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/sim/run_to_change.hpp"
#include "core/sim/scan_engine.hpp"
#include "core/sim/script_recorder.hpp"
#include "core/sim/test_script.hpp"
#include "core/sim/trace_format.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// Wraps the text in a stream for parseScript, defaulting to the largest allowed time and to
// English messages.
ParsedScript parse(const std::string& text, int64_t maxTime = kMaxScriptTime, Language l = Language::English) {
  std::istringstream in(text);
  return parseScript(in, maxTime, l);
}

// I1 starts T1 (mode A, 2 s); T1 drives Q1; I2 drives A1 directly.
ProgramModel pumpModel() {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilT(1));
  rung(m, 2, {T(1)}, coilQ(1));
  rung(m, 3, {I(2)}, coilA(1));
  // Unit 1 counts tenths of a second, so presetA 20 is the 2 s of the comment above, or 20 ticks
  // of 100 ms.
  m.timer(1)->function = 0;
  m.timer(1)->unit = 1;
  m.timer(1)->presetA = 20;
  return m;
}

// A malformed line must fail the whole parse and keep no events. The error names that line, with
// blank and comment lines counted, and carries the message. The cases also fix the value ranges:
// 0..1 for Q, 0..32767 for CV, 0..2147483647 for TR, and times up to 36000000.
TEST(TestScriptTest, MalformedLinesAreNamedWithTheirProblem) {
  const struct {
    const char* text;
    int line;
    const char* message;
  } cases[] = {
      {"0 press I13\n", 1, "line 1: unknown resource \"I13\""},
      {"# header\n\n5 click Q9\n", 3, "line 3: unknown resource \"Q9\""},
      {"0 press I1\n5 expect T17 1\n", 2, "line 2: unknown signal \"T17\""},
      {"5 expect Q9 0\n", 1, "line 1: unknown signal \"Q9\""},
      {"5 expect Q1 2\n", 1, "line 1: \"2\" is not a value of Q1 (0..1)"},
      {"5 expect CV1 32768\n", 1, "line 1: \"32768\" is not a value of CV1 (0..32767)"},
      {"5 expect TR1 -1\n", 1, "line 1: \"-1\" is not a value of TR1 (0..2147483647)"},
      {"5 expect TR1 x\n", 1, "line 1: \"x\" is not a value of TR1"},
      {"5 expect Q1\n", 1, "line 1: expected \"<time> expect <signal> <value>\""},
      {"36000001 press I1\n", 1, "line 1: time 36000001 is after the last tick 36000000"},
      {"1 click I1\n", 1, "line 1: \"click\" does not apply to I1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedScript script = parse(c.text);
    EXPECT_FALSE(script.ok());
    EXPECT_EQ(script.errorLine, c.line);
    // find is used because the full message may carry more, such as the list of valid resources
    // shown in the Turkish case.
    EXPECT_NE(script.error.find(c.message), std::string::npos) << script.error;
    EXPECT_TRUE(script.events.empty());
  }
  // The window shows the same problem in Turkish.
  EXPECT_EQ(parse("5 click Q9\n", kMaxScriptTime, Language::Turkish).error,
            "satır 1: bilinmeyen kaynak \"Q9\" (I1..I12, Q1..Q8, A1..A32)");
  // A file that cannot be read says so, with no line to name.
  const ParsedScript missing = readScript("/nonexistent/folder/x.events", 10);
  EXPECT_EQ(missing.errorLine, 0);
  EXPECT_EQ(missing.error, "Cannot open file \"/nonexistent/folder/x.events\"");
  // The limits themselves are allowed.
  EXPECT_TRUE(parse("36000000 expect CV16 32767\n0 expect TR1 2147483647\n").ok());
}

// Lines within one tick run in file order, so an expect sees each press or release written before
// it. I2 is checked at tick 30, so releasing it leaves A1 on, and the press at tick 31 turns it
// off.
TEST(TestScriptTest, ExpectationsSeeTheLinesBeforeThemInTheirTick) {
  const ProgramModel m = pumpModel();
  // Held for 3 s: T1 runs out at tick 25 (pressed at 5, 2 s = 20 ticks).
  const ParsedScript script = parse(
      "5 press I1\n"
      "5 expect T1 0\n"
      "24 expect Q1 0\n"
      "25 expect Q1 1\n"
      "25 expect TR1 0\n"
      "30 check I2\n"
      "30 press I2\n"
      "30 expect A1 1\n"    // seen between the press and the release
      "30 release I2\n"
      "30 expect A1 1\n"    // a checked input stays on
      "31 press I2\n"
      "31 expect A1 0\n"
      "40 release I1\n"
      "40 expect Q1 1\n");  // unmet: the release stops T1 at once
  ASSERT_TRUE(script.ok()) << script.error;
  const std::vector<ExpectationResult> results = runScript(m, script.events);
  // Eight of the fourteen lines are expectations, and all but the last are met.
  ASSERT_EQ(results.size(), 8u);
  for (std::size_t i = 0; i + 1 < results.size(); ++i) EXPECT_TRUE(results[i].met()) << unmetText(results[i]);
  EXPECT_FALSE(results.back().met());
  EXPECT_EQ(unmetText(results.back()), "tick 40: expected Q1=1, got 0");
  // fileLine is the expectation's 1-based line in the text, here the last one.
  EXPECT_EQ(results.back().fileLine, 14);
  EXPECT_EQ(unmetText(results.back(), Language::Turkish), "adım 40: Q1=1 bekleniyordu, 0 geldi");
}

// Stepping ScriptRunner to completion must end on the last event's tick, 20, and give the same got
// values as runScript on a fresh run.
TEST(TestScriptTest, SteppingTheRunnerGivesWhatARunAtOnceGives) {
  const ProgramModel m = pumpModel();
  const ParsedScript script = parse("0 press I1\n10 expect TR1 10\n19 expect T1 0\n20 expect T1 1\n20 release I1\n");
  ASSERT_TRUE(script.ok());
  SimulationState state;
  // The runner works on a state that the caller has already entered into simulation.
  EnterSimulation(state, m);
  ScriptRunner runner(m, state, script.events);
  runner.begin();
  // Three of the five lines are expectations; TR1 must read 10 at tick 10, halfway through the
  // 20-tick preset.
  EXPECT_EQ(runner.expectationCount(), 3u);
  EXPECT_FALSE(runner.done());
  while (!runner.done()) runner.step();
  EXPECT_EQ(runner.tick(), 20);
  EXPECT_EQ(runner.unmetCount(), 0u);
  const auto atOnce = runScript(m, script.events);
  ASSERT_EQ(atOnce.size(), runner.results().size());
  for (std::size_t i = 0; i < atOnce.size(); ++i) EXPECT_EQ(atOnce[i].got, runner.results()[i].got);
}

TEST(ScriptRecorderTest, ARecordingWrittenAndReadBackReplaysTheSameRun) {
  const ProgramModel m = pumpModel();
  ScriptRecorder recorder;
  SimulationState state;
  EnterSimulation(state, m);
  // Starting at tick 0 with no permanent inputs writes no starting block, so the file holds only
  // the recorded lines.
  recorder.start(0, m, state, {});
  EXPECT_TRUE(recorder.record(0, PanelAction::Press, ElementKind::Input, 1));
  EXPECT_TRUE(recorder.record(3, PanelAction::Check, ElementKind::Input, 2));
  EXPECT_TRUE(recorder.record(3, PanelAction::Click, ElementKind::Output, 8));
  EXPECT_TRUE(recorder.expect(20, traceSignalIndex(TraceSignalClass::Output, 1), 1));
  recorder.stop();
  // After stop, record returns false and the release is left out of the file.
  EXPECT_FALSE(recorder.record(21, PanelAction::Release, ElementKind::Input, 1));

  std::ostringstream file;
  // The project name holds a newline, which the header shows as a space, keeping the name on its
  // comment line.
  ASSERT_TRUE(recorder.write(file, {"1.1", "2026-12-13 17:30", "pump\n0 press I9.ldr", Language::English}));
  EXPECT_EQ(file.str(),
            "# Test script recorded in the Ladder Editor 1.1 on 2026-12-13 17:30\n"
            "# Project: pump 0 press I9.ldr\n"
            "# Replay: ladder-tool test PROJECT.ldr THIS-FILE\n"
            "0 press I1\n"
            "3 check I2\n"
            "3 click Q8\n"
            "20 expect Q1 1\n");
  const ParsedScript read = parse(file.str());
  ASSERT_TRUE(read.ok()) << read.error;
  // The header lines are comments, leaving three actions and one expectation.
  ASSERT_EQ(read.events.size(), 4u);
  EXPECT_EQ(scriptLine(read.events[2]), "3 click Q8");
  // Q1 comes on at tick 20 through T1, which was pressed at tick 0, so the one expectation is met.
  const auto results = runScript(m, read.events);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].met());
}

// Starting the recorder mid-run must first write, at time 0, the state a user could set by hand,
// and then write later actions relative to the start.
TEST(ScriptRecorderTest, ALateStartWritesTheSettableStateAsAStartingBlock) {
  const ProgramModel m = pumpModel();
  SimulationState state;
  EnterSimulation(state, m);
  std::array<bool, kInputCount> permanent{};
  permanent[1] = true;                          // I2 checked and toggled on
  PressInput(state, m, 2, true);
  PressInput(state, m, 1, false);               // I1 held
  ClickOutput(state, m, 5);                     // Q5 on, no coil drives it
  for (int t = 0; t < 30; ++t) SimulationTick(state, m);  // Q1 on through T1: the diagram's doing
  ASSERT_NE(state.output(1)->state, 0);

  ScriptRecorder recorder;
  // The start at tick 30 reads as 0:00:03.0 because each tick is 100 ms; the release at tick 45 is
  // written at 15.
  recorder.start(30, m, state, permanent);
  recorder.record(45, PanelAction::Release, ElementKind::Input, 1);
  std::ostringstream file;
  ASSERT_TRUE(recorder.write(file, {"1.1", "today", "", Language::English}));
  const std::string text = file.str();
  EXPECT_NE(text.find("# Recording began at 0:00:03.0 of a running simulation"), std::string::npos) << text;
  EXPECT_NE(text.find("0 press I1\n0 check I2\n0 press I2\n0 click Q5\n15 release I1\n"), std::string::npos) << text;
  // Q1 is on only because T1 drives it, so the starting block must not click it.
  EXPECT_EQ(text.find("click Q1"), std::string::npos);
}

TEST(ScriptRecorderTest, ASimulatedDayOfClicksStaysBoundedAndIsWrittenWhole) {
  const ProgramModel m = emptyModel();
  SimulationState state;
  ScriptRecorder recorder;
  recorder.start(0, m, state, {});
  // A day of 100 ms ticks is 24 × 36000 = 864000.
  constexpr int64_t kDay = 864'000;
  for (int64_t t = 0; t < kDay; ++t) ASSERT_TRUE(recorder.record(t, PanelAction::Click, ElementKind::AuxCoil, 32));
  // The recorder may use at most 32 bytes per recorded action.
  EXPECT_LE(recorder.capacityBytes(), 2 * kDay * 16);
  std::ostringstream file;
  ASSERT_TRUE(recorder.write(file, {"1.1", "today", "", Language::English}));
  const std::string text = file.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kDay + 2);  // two header lines
  EXPECT_NE(text.find("\n863999 click A32\n"), std::string::npos);

  // At its limit it stops taking actions and keeps what it has.
  ScriptRecorder full;
  full.start(0, m, state, {});
  // Recording exactly kMaxActions actions makes the recorder full; expect is refused after that,
  // and the size stays at the limit.
  for (std::size_t i = 0; i < ScriptRecorder::kMaxActions; ++i) full.record(0, PanelAction::Press, ElementKind::Input, 1);
  EXPECT_TRUE(full.full());
  EXPECT_FALSE(full.expect(1, 0, 1));
  EXPECT_EQ(full.size(), ScriptRecorder::kMaxActions);
}

// Hour:Min timers count minutes of 600 ticks each, so 125 minutes is 75000 ticks, and the run must
// stop on exactly that tick.
TEST(RunToChangeTest, AnHourMinuteTimerStopsTheRunAtItsExactTick) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilT(1));
  rung(m, 2, {T(1)}, coilQ(1));
  m.timer(1)->unit = 3;       // Hour:Min
  m.timer(1)->presetA = 125;  // 2:05
  SimulationState state;
  EnterSimulation(state, m);
  SimulationTick(state, m);
  PressInput(state, m, 1, false);
  // Built from the state the run starts in; the idle run below is built anew after the release.
  RunToChange run(state);
  int64_t afterTicks = 0;
  // A batch at a time, as the window runs it.
  while (run.advance(state, m, 10'000, [&] { ++afterTicks; }) == RunToChangeStatus::Running) {
  }
  // advance returns Running for each batch of 10000 ticks that passes without a change, and the
  // callback ran once per tick, 75000 times.
  EXPECT_EQ(run.status(), RunToChangeStatus::Changed);
  EXPECT_EQ(run.ticksRun(), 125 * 600);
  EXPECT_EQ(afterTicks, run.ticksRun());
  // Q1 and T1's output both go from 0 to 1 on the same tick; the text names the first and counts
  // the rest.
  const std::vector<ObservedChange> expected{{traceSignalIndex(TraceSignalClass::Output, 1), 0, 1},
                                             {traceSignalIndex(TraceSignalClass::TimerOutput, 1), 0, 1}};
  EXPECT_EQ(run.changes(), expected);
  EXPECT_EQ(runToChangeText(run, Language::English), "After 2:05:00.0: Q1 went on (and 1 more)");
  EXPECT_EQ(runToChangeText(run, Language::Turkish), "2:05:00.0 sonra: Q1 açıldı (ve 1 tane daha)");

  // The next run starts from the new state: releasing I1 switches both off at once.
  ReleaseInput(state, m, 1, false);
  RunToChange idle(state);
  // The release already switched both off before idle was built, so nothing changes. Asking for
  // one tick past kRunToChangeLimit still stops at the limit.
  EXPECT_EQ(idle.advance(state, m, kRunToChangeLimit + 1), RunToChangeStatus::LimitReached);
  EXPECT_EQ(idle.ticksRun(), kRunToChangeLimit);
  EXPECT_TRUE(idle.changes().empty());
  EXPECT_EQ(runToChangeText(idle, Language::English), "Nothing changed in 100:00:00.0 (the limit)");
}

} // namespace
} // namespace ladder

namespace ladder {
namespace {

// The cells show a met or unmet word, then the tick as time, then the remaining fields in their
// initializer order. Tick 36000 is one hour.
TEST(TestResultsTextTest, CellsAndSummaries) {
  const int q1 = traceSignalIndex(TraceSignalClass::Output, 1);
  const ExpectationResult met{250, q1, 1, 1, 4};
  const ExpectationResult unmet{36000, traceSignalIndex(TraceSignalClass::CounterValue, 2), 7, 5, 9};
  using Cells = std::array<std::string, kResultCellCount>;
  EXPECT_EQ(expectationCells(met, Language::English), (Cells{"met", "0:00:25.0", "250", "Q1", "1", "1", "4"}));
  EXPECT_EQ(expectationCells(unmet, Language::Turkish),
            (Cells{"karşılanmadı", "1:00:00.0", "36000", "CV2", "7", "5", "9"}));

  // count is the script's number of expectations. When there are fewer results than that, as after
  // a run stopped early, the missing ones count as unmet. A running progress replaces the tally
  // with the tick reached.
  const struct {
    std::vector<ExpectationResult> results;
    std::size_t count;
    ReplayProgress progress;
    const char* summary;
  } cases[] = {
      {{met}, 1, {}, "a.events: all 1 expectations met"},
      {{met, unmet}, 2, {}, "a.events: 1 of 2 expectations unmet"},
      {{met}, 3, {}, "a.events: 2 of 3 expectations unmet"},  // stopped before the last two
      {{}, 0, {}, "a.events: the script has no expectations"},
      {{met}, 2, {true, 40, 250}, "a.events: running, tick 40 of 250"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resultsSummary("a.events", c.results, c.count, c.progress, Language::English), c.summary);
  }
}

} // namespace
} // namespace ladder
