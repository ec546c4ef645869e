// The timing trace's recorder: lanes of transitions as the window records
// them, the export against `ladder-tool simulate`'s golden output, the
// bound on a lane's memory, and the spans a lane shows at a zoom.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/sim/scan_engine.hpp"
#include "core/sim/trace_recorder.hpp"
#include "core/sim/trace_spans.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

std::string readFile(const std::string& path) {
  // Opened in binary so the golden bytes are compared exactly, with no newline translation; a file
  // that cannot be read yields an empty string and the comparison fails.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Flattens a lane into one (tick, value) pair per stored change.
std::vector<std::pair<int64_t, int32_t>> transitions(const TraceLane& lane) {
  std::vector<std::pair<int64_t, int32_t>> out;
  for (std::size_t i = 0; i < lane.size(); ++i) out.emplace_back(lane.tick(i), lane.value(i));
  return out;
}

// The window's way of running: tick, record, then the panel actions of
// that tick, each recorded after its scan.
struct Action {
  int64_t tick;
  char what;  // 'p' press, 'r' release, 'q' click output, 'a' click auxiliary coil
  // The input, output or auxiliary coil number handed to the panel call.
  int number;
};

// Tick 0 runs no SimulationTick, so its actions act on the state as entered; each action is
// followed by recorder.update, so the recorder sees every scan inside a tick, and the export's
// success is checked before the text is returned.
std::string recordRun(const ProgramModel& m, int64_t ticks, const std::vector<Action>& actions, TraceFormat format) {
  SimulationState s;
  EnterSimulation(s, m);
  TraceRecorder recorder;
  recorder.start(s);
  // The loop is inclusive, so the last tick recorded is numbered ticks.
  for (int64_t tick = 0; tick <= ticks; ++tick) {
    if (tick > 0) {
      SimulationTick(s, m);
      recorder.tick(s);
    }
    for (const Action& a : actions) {
      if (a.tick != tick) continue;
      if (a.what == 'p') PressInput(s, m, a.number, false);
      if (a.what == 'r') ReleaseInput(s, m, a.number, false);
      if (a.what == 'q') ClickOutput(s, m, a.number);
      if (a.what == 'a') ClickAuxCoil(s, m, a.number);
      recorder.update(s);
    }
  }
  std::ostringstream out;
  EXPECT_TRUE(writeTrace(recorder, format, out));
  return out.str();
}

// The same diagrams and events as the fixtures of `ladder-tool simulate`.
TEST(TraceRecorderTest, ExportEqualsTheSimulateCommandByteForByte) {
  {
    SCOPED_TRACE("simulate-counter-events (CSV)");
    ProgramModel m = emptyModel();
    // I1 counts C1 and I2 resets it; C1 drives A1 through a toggle pulse coil, and Q2 drives A2.
    rung(m, 1, {I(1)}, coilC(1, CounterInput::Count));
    rung(m, 2, {I(2)}, coilC(1, CounterInput::Reset));
    rung(m, 3, {C(1)}, coilA(1, CoilType::TogglePulse));
    rung(m, 4, {Q(2)}, coilA(2));
    m.counter(1)->preset = 2;
    // Two presses of I1 at ticks 1 and 2 reach preset 2, Q2 is clicked at tick 3, and I2 is
    // pressed and released at tick 4.
    const std::string recorded = recordRun(
        m, 5, {{1, 'p', 1}, {1, 'r', 1}, {2, 'p', 1}, {2, 'r', 1}, {3, 'q', 2}, {4, 'p', 2}, {4, 'r', 2}},
        TraceFormat::Csv);
    EXPECT_EQ(recorded, readFile(LADDER_CLI_FIXTURES "/simulate-counter-events/expected.txt"));
  }
  {
    SCOPED_TRACE("simulate-flasher-vcd (VCD)");
    ProgramModel m = emptyModel();
    // A timer with no contacts before it, in function 8 with presets 3 and 2, drives Q1; the run
    // lasts 12 ticks.
    rung(m, 1, {}, coilT(1));
    rung(m, 2, {T(1)}, coilQ(1));
    m.timer(1)->function = 8;
    m.timer(1)->unit = 1;
    m.timer(1)->presetA = 3;
    m.timer(1)->presetB = 2;
    EXPECT_EQ(recordRun(m, 12, {}, TraceFormat::Vcd),
              readFile(LADDER_CLI_FIXTURES "/simulate-flasher-vcd/expected.txt"));
  }
}

// One lane under a script of values: {tick, value} sets as the recorder
// sees them (several at one tick are several scans within it).
struct LaneCase {
  const char* name;
  std::vector<std::pair<int64_t, int32_t>> sets;
  std::vector<std::pair<int64_t, int32_t>> expected;
};

TEST(TraceRecorderTest, ALaneHoldsTheValueAtTheEndOfEachTick) {
  // In the last case the value goes back to 0 and then to 1 within tick 4, so it ends that tick at
  // 1, equal to the value before, and no transition is kept.
  const LaneCase cases[] = {
      {"nothing changes", {{1, 0}, {2, 0}, {3, 0}}, {{0, 0}}},
      {"press at 3, release at 5", {{3, 1}, {4, 1}, {5, 0}}, {{0, 0}, {3, 1}, {5, 0}}},
      {"press and release within one tick", {{2, 1}, {2, 0}, {3, 0}}, {{0, 0}}},
      {"a change at tick 0 replaces the start", {{0, 7}, {1, 7}}, {{0, 7}}},
      {"two values in one tick keep the last", {{2, 5}, {2, 9}}, {{0, 0}, {2, 9}}},
      {"off and on again within a later tick", {{2, 1}, {4, 0}, {4, 1}, {6, 1}}, {{0, 0}, {2, 1}}},
  };
  for (const LaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationState s;
    TraceRecorder recorder;
    recorder.start(s);
    for (const auto& [tick, value] : c.sets) {
      while (recorder.lastTick() < tick) recorder.tick(s);
      // counterStates[0] is counter 1, whose value lane is CV1.
      s.counterStates[0].value = value;
      recorder.update(s);
    }
    EXPECT_EQ(transitions(recorder.lane(traceSignalIndex(TraceSignalClass::CounterValue, 1))), c.expected);
    // Lane 0 is I1, the first signal; it keeps only its starting entry.
    EXPECT_EQ(recorder.lane(0).size(), 1u);  // I1 never moved
  }
}

TEST(TraceRecorderTest, NothingIsRecordedBeforeTheStartAndAStartForgets) {
  SimulationState s;
  TraceRecorder recorder;
  recorder.tick(s);
  recorder.update(s);
  EXPECT_FALSE(recorder.started());
  std::ostringstream empty;
  EXPECT_TRUE(writeTrace(recorder, TraceFormat::Csv, empty));
  // The CSV holds a single line when its first newline is also its last character.
  EXPECT_EQ(empty.str().find('\n'), empty.str().size() - 1) << "only the header";

  recorder.start(s);
  // The change to I1 after start is recorded at tick 1, giving the entries 0@0 and 1@1; tick 2
  // adds nothing.
  s.inputStates[0] = 1;
  recorder.tick(s);
  recorder.tick(s);
  EXPECT_EQ(recorder.lastTick(), 2);
  EXPECT_EQ(recorder.lane(0).size(), 2u);
  // A second start drops everything recorded and begins again at tick 0 from the current state, so
  // I1 holds only 1@0.
  recorder.start(s);
  EXPECT_EQ(recorder.lastTick(), 0);
  EXPECT_EQ(transitions(recorder.lane(0)), (std::vector<std::pair<int64_t, int32_t>>{{0, 1}}));
}

TEST(TraceRecorderTest, ALaneChangingEveryTickKeepsAtLeastTheLastDay) {
  SimulationState s;
  TraceRecorder recorder;
  recorder.start(s);
  // The limit is overrun by 1000 ticks so the lane must drop its oldest changes.
  const int64_t ticks = static_cast<int64_t>(kTraceLaneLimit) + 1000;
  for (int64_t t = 1; t <= ticks; ++t) {
    // auxStates[4] is A5; its value flips every tick, so each tick adds one change to the lane.
    s.auxStates[4].state = static_cast<uint8_t>(t & 1);
    recorder.tick(s);
  }
  const TraceLane& lane = recorder.lane(traceSignalIndex(TraceSignalClass::AuxCoil, 5));
  EXPECT_LE(lane.size(), kTraceLaneLimit);
  EXPECT_LE(lane.capacity(), kTraceLaneLimit);
  EXPECT_GE(lane.size(), static_cast<std::size_t>(kTraceMinTicks));
  EXPECT_EQ(lane.tick(lane.size() - 1), ticks);
  // One change per tick means the kept changes are the last size ticks: the first kept tick is
  // ticks - size + 1.
  EXPECT_EQ(lane.firstTick(), ticks - static_cast<int64_t>(lane.size()) + 1);
  // The other lanes never dropped anything, so this lane's first tick decides the first tick all
  // lanes still know.
  EXPECT_EQ(recorder.firstCompleteTick(), lane.firstTick());
  EXPECT_LE(recorder.lastTick() - recorder.firstCompleteTick() + 1, static_cast<int64_t>(kTraceLaneLimit));
  EXPECT_GE(recorder.lastTick() - recorder.firstCompleteTick() + 1, kTraceMinTicks);
  EXPECT_EQ(lane.valueAt(ticks), ticks & 1);
  EXPECT_EQ(recorder.lane(0).size(), 1u);

  // The export starts at the first tick every lane still knows.
  std::ostringstream csv;
  ASSERT_TRUE(writeTrace(recorder, TraceFormat::Csv, csv));
  const std::string text = csv.str();
  const std::size_t secondLine = text.find('\n') + 1;
  EXPECT_EQ(text.substr(secondLine, text.find(',', secondLine) - secondLine),
            std::to_string(recorder.firstCompleteTick()));
  // A header line plus one line per tick from the first complete tick to the last, both inclusive.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), recorder.lastTick() - recorder.firstCompleteTick() + 2);
}

TEST(TraceRecorderTest, AFailingStreamIsReported) {
  SimulationState s;
  TraceRecorder recorder;
  recorder.start(s);
  for (int i = 0; i < 10; ++i) recorder.tick(s);
  std::ostringstream out;
  // With badbit set every write fails, and writeTrace must report it.
  out.setstate(std::ios::badbit);
  EXPECT_FALSE(writeTrace(recorder, TraceFormat::Vcd, out));
}

TEST(TraceFormatTest, SignalsTimesAndIdentifiers) {
  const auto& signals = traceSignals();
  EXPECT_EQ(signals.front().name, "I1");
  EXPECT_EQ(signals.back().name, "TR16");
  const struct {
    TraceSignalClass kind;
    int number;
    const char* name;
  } signalCases[] = {{TraceSignalClass::Input, 12, "I12"},        {TraceSignalClass::Output, 1, "Q1"},
                     {TraceSignalClass::AuxCoil, 32, "A32"},      {TraceSignalClass::TimerOutput, 3, "T3"},
                     {TraceSignalClass::CounterOutput, 16, "C16"}, {TraceSignalClass::CounterValue, 1, "CV1"},
                     {TraceSignalClass::TimerRemaining, 16, "TR16"}};
  for (const auto& c : signalCases) {
    SCOPED_TRACE(c.name);
    const int index = traceSignalIndex(c.kind, c.number);
    ASSERT_GE(index, 0);
    EXPECT_EQ(signals[static_cast<std::size_t>(index)].name, c.name);
    EXPECT_EQ(signals[static_cast<std::size_t>(index)].number, c.number);
  }
  // Neither Q9 nor I0 is a signal, so each gives -1.
  EXPECT_EQ(traceSignalIndex(TraceSignalClass::Output, 9), -1);
  EXPECT_EQ(traceSignalIndex(TraceSignalClass::Input, 0), -1);

  const std::pair<int64_t, const char*> times[] = {
      {0, "0:00:00.0"}, {123, "0:00:12.3"}, {36000, "1:00:00.0"}, {863999, "23:59:59.9"}, {864000, "24:00:00.0"}};
  for (const auto& [tick, text] : times) EXPECT_EQ(traceTimeText(tick), text) << tick;
  // Identifiers from index 0 to 93 are one character, '!' to '~'; index 94 is the first
  // two-character one.
  EXPECT_EQ(vcdIdentifier(0), "!");
  EXPECT_EQ(vcdIdentifier(93), "~");
  EXPECT_EQ(vcdIdentifier(94), "!\"");
}

// A lane from (tick, value) changes after tick 0 (value 0 at tick 0).
TraceRecorder laneOf(const std::vector<std::pair<int64_t, int32_t>>& changes, int64_t lastTick) {
  SimulationState s;
  TraceRecorder recorder;
  recorder.start(s);
  for (const auto& [tick, value] : changes) {
    while (recorder.lastTick() < tick) recorder.tick(s);
    s.inputStates[0] = static_cast<uint8_t>(value);
    recorder.update(s);
  }
  while (recorder.lastTick() < lastTick) recorder.tick(s);
  return recorder;
}

struct SpanCase {
  const char* name;
  std::vector<std::pair<int64_t, int32_t>> changes;
  int64_t lastTick;
  // Given as {first tick, ticks per pixel, width in pixels}, as the case names and pixelOf use it.
  TraceWindow window;
  std::vector<TraceSpan> expected;
};

TEST(TraceSpansTest, RunsEdgesAndBusyColumns) {
  std::vector<std::pair<int64_t, int32_t>> everyTick;
  for (int t = 1; t < 100; ++t) everyTick.emplace_back(t, t & 1);
  const SpanCase cases[] = {
      {"two pixels per tick",
       {{3, 1}, {5, 0}},
       9,
       {0, 0.5, 40},
       {{0, 6, 0, false, false}, {6, 10, 1, false, true}, {10, 20, 0, false, true}}},
      {"the view starts inside a run",
       {{3, 1}, {5, 0}},
       9,
       {4, 1, 4},
       {{0, 1, 1, false, false}, {1, 4, 0, false, true}}},
      {"changes every tick at ten ticks a pixel",
       everyTick,
       99,
       {0, 10, 10},
       {{0, 10, 1, true, false}}},
      {"a one-tick pulse in a long quiet lane",
       {{50, 1}, {51, 0}},
       99,
       {0, 10, 10},
       {{0, 5, 0, false, false}, {5, 6, 0, true, false}, {6, 10, 0, false, false}}},
      {"the recording ends inside the view",
       {{2, 1}},
       4,
       {0, 1, 100},
       {{0, 2, 0, false, false}, {2, 5, 1, false, true}}},
      {"the view lies after the recording", {{2, 1}}, 4, {10, 1, 100}, {}},
  };
  // Reused across cases, so each traceSpans call must leave only the spans of its own view.
  std::vector<TraceSpan> spans;
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TraceRecorder recorder = laneOf(c.changes, c.lastTick);
    // The end is passed as the tick after the last recorded one.
    traceSpans(recorder.lane(0), recorder.lastTick() + 1, c.window, spans);
    ASSERT_EQ(spans.size(), c.expected.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(spans[i].x0, c.expected[i].x0);
      EXPECT_DOUBLE_EQ(spans[i].x1, c.expected[i].x1);
      EXPECT_EQ(spans[i].value, c.expected[i].value);
      EXPECT_EQ(spans[i].busy, c.expected[i].busy);
      EXPECT_EQ(spans[i].startsWithEdge, c.expected[i].startsWithEdge);
    }
  }
}

// A day of a lane that changes at most ticks: at any zoom the spans stay
// within a few per pixel and cover the view up to the recording's end
// without gaps.
TEST(TraceSpansTest, ADayOfChangesStaysWithinAFewSpansPerPixel) {
  SimulationState s;
  TraceRecorder recorder;
  recorder.start(s);
  for (int64_t t = 1; t < kTraceMinTicks; ++t) {
    // The divisor cycles through 1 to 7, mixing runs of one tick with longer ones.
    s.inputStates[0] = static_cast<uint8_t>((t / (1 + t % 7)) & 1);
    recorder.tick(s);
  }
  std::vector<TraceSpan> spans;
  for (double ticksPerPixel : {0.25, 1.0, 3.0, 100.0, 864.0}) {
    SCOPED_TRACE(ticksPerPixel);
    const TraceWindow window{500'000, ticksPerPixel, 1000};
    traceSpans(recorder.lane(0), recorder.lastTick() + 1, window, spans);
    ASSERT_FALSE(spans.empty());
    // At most two spans per pixel of the 1000-pixel view, plus two.
    EXPECT_LE(spans.size(), 2u * 1000u + 2u);
    EXPECT_DOUBLE_EQ(spans.front().x0, 0);
    EXPECT_DOUBLE_EQ(spans.back().x1, std::min(1000.0, window.pixelOf(static_cast<double>(kTraceMinTicks))));
    // Each span starts where the one before ended, so the view has no gaps.
    for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_DOUBLE_EQ(spans[i].x0, spans[i - 1].x1) << i;
  }
}

} // namespace
} // namespace ladder
