/*
 * Tests the simulation panel: which resources get slots, how wide each group is, where its
 * controls sit, and the captions, indicators and tool tips taken from the model and the simulation
 * state. UpdateSimulationItems scans the diagram into a PanelLayout whose groups give each used
 * resource a slot in number order; the width and position functions then work from slot counts and
 * slot numbers alone. A final part checks SimulationClock, which turns time read from an injected
 * function into a number of scan ticks to run at the chosen speed.
 */
#include "core/sim/panel_layout.hpp"

#include <gtest/gtest.h>

#include "core/sim/scan_engine.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

TEST(SimulationPanelTest, CompactionGivesSlotsInNumberOrder) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(7), T(3)}, coilA(32));
  rung(m, 2, {I(3)}, coilT(3, TimerInput::Reset));
  rung(m, 3, {I(7, true)}, coilC(16));
  const PanelLayout layout = UpdateSimulationItems(m);

  const PanelGroupLayout& inputs = layout[PanelGroup::Inputs];
  EXPECT_EQ(inputs.used, 2);
  // Slots are 1-based and follow the resource number, not the order of use: I3 gets slot 1 even
  // though I7 is placed first, and index 0 (I1) stays 0, meaning unused.
  EXPECT_EQ(inputs.slot[2], 1);  // I3
  EXPECT_EQ(inputs.slot[6], 2);  // I7, used twice
  EXPECT_EQ(inputs.slot[0], 0);
  EXPECT_EQ(inputs.width, 186);  // seven slots at least
  EXPECT_TRUE(inputs.visible);

  EXPECT_FALSE(layout[PanelGroup::Outputs].visible);  // no outputs: hidden, ShowDQ disabled
  EXPECT_EQ(layout[PanelGroup::AuxCoils].slot[31], 1);
  EXPECT_EQ(layout[PanelGroup::Timers].used, 1);  // contact and coil of T3 are one resource
  EXPECT_EQ(layout[PanelGroup::Counters].slot[15], 1);
}

TEST(SimulationPanelTest, ElementsOutsideTheirRangesMarkNothing) {
  ProgramModel m = emptyModel();
  *m.contact(1, 1) = {2, 13, 0};  // no input 13
  *m.contact(2, 1) = {3, 0, 0};
  *m.contact(3, 1) = {9, 1, 0};   // no such kind
  *m.coil(1) = {5, 17, 0};        // no timer 17
  *m.coil(2) = {2, 1, 0};         // an input is never a coil
  const PanelLayout layout = UpdateSimulationItems(m);
  // Every group stays empty, so an out-of-range number or kind, or a kind used where it does not
  // belong, is skipped rather than given a slot.
  for (const PanelGroupLayout& g : layout.groups) EXPECT_EQ(g.used, 0);
}

TEST(SimulationPanelTest, GroupWidths) {
  const struct {
    PanelGroup group;
    int used, width;
  } cases[] = {
      {PanelGroup::Inputs, 0, 186},   {PanelGroup::Inputs, 7, 186},    {PanelGroup::Inputs, 8, 211},
      {PanelGroup::Inputs, 12, 311},  {PanelGroup::Outputs, 1, 161},   {PanelGroup::Outputs, 8, 211},
      {PanelGroup::AuxCoils, 32, 811}, {PanelGroup::Timers, 2, 156},   {PanelGroup::Timers, 16, 564},
      {PanelGroup::Counters, 1, 128}, {PanelGroup::Counters, 16, 596},
  };
  // Inputs keep the width of seven slots and add 25 for each slot above that: 8 gives 186 + 25 =
  // 211, and 12 gives 186 + 5 × 25 = 311.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.group) << " with " << c.used);
    EXPECT_EQ(compactPanelGroupWidth(c.group, c.used), c.width);
  }
  // All resources used: the start-up widths.
  for (int g = 0; g < kPanelGroupCount; ++g) {
    const auto group = static_cast<PanelGroup>(g);
    EXPECT_EQ(compactPanelGroupWidth(group, panelGroupSize(group)), initialPanelGroupWidth(group));
  }
}

TEST(SimulationPanelTest, ControlPositions) {
  const struct {
    PanelGroup group;
    PanelControl control;
    int slot;
    PanelPoint at;
  } cases[] = {
      {PanelGroup::Inputs, PanelControl::Indicator, 1, {12, 35}},
      {PanelGroup::Inputs, PanelControl::Button, 2, {34, 57}},
      {PanelGroup::Inputs, PanelControl::PermanentBox, 12, {288, 82}},
      {PanelGroup::AuxCoils, PanelControl::Button, 32, {784, 57}},
      {PanelGroup::Timers, PanelControl::Indicator, 2, {60, 45}},
      {PanelGroup::Timers, PanelControl::TypeLabel, 1, {21, 30}},
      {PanelGroup::Timers, PanelControl::PresetBLabel, 3, {88, 90}},
      {PanelGroup::Counters, PanelControl::Indicator, 2, {63, 45}},
      {PanelGroup::Counters, PanelControl::NameLabel, 1, {27, 30}},
      {PanelGroup::Counters, PanelControl::PresetALabel, 2, {56, 76}},
      {PanelGroup::Counters, PanelControl::TypeLabel, 2, {57, 90}},
  };
  // Buttons are 25 apart, matching the width step: input slot 2 sits at x 34 and aux slot 32 at 34
  // + 30 × 25 = 784.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.group) << "/" << static_cast<int>(c.control));
    EXPECT_EQ(panelControlPosition(c.group, c.control, c.slot), c.at);
  }
}

TEST(SimulationPanelTest, TimerCaptions) {
  TimerSetting a{};
  a.function = 0;
  a.unit = 0;
  a.presetA = 150;
  a.presetB = 75;
  // Function 0 is mode A. Numbers above 9 are written as letters starting from A for 10, so timer
  // 16 shows as TG, counter 12 as CC, input 12 as IC and aux 32 as AW.
  EXPECT_EQ(timerTypeCaption(1, a), "T1:A");
  // With unit 0, presets are shown in hundredths of a second: 150 becomes 01.50.
  EXPECT_EQ(timerPresetACaption(a), "01.50");
  EXPECT_EQ(timerPresetBCaption(a), "  --.--");  // mode A has no tB
  TimerSetting i = a;
  i.function = 8;
  i.unit = 2;
  i.presetB = 125;
  EXPECT_EQ(timerTypeCaption(16, i), "TG:I");
  // Unit 2 shows minutes and seconds: 125 is 2 × 60 + 5, which becomes 02:05.
  EXPECT_EQ(timerPresetBCaption(i), "02:05");

  TimerState state;
  state.remaining = 135;
  EXPECT_EQ(timerRunningCaption(state, a), "01.35");
  EXPECT_EQ(timerTimeColour(state), TimerTimeColour::Stopped);
  state.running = 1;
  EXPECT_EQ(timerTimeColour(state), TimerTimeColour::Running);
  state.gate = 1;
  // With both running and gate set the colour is Gated, so the gate takes precedence over running.
  EXPECT_EQ(timerTimeColour(state), TimerTimeColour::Gated);
}

TEST(SimulationPanelTest, CounterCaptions) {
  CounterSetting up{};
  up.preset = 7;
  CounterSetting down = up;
  down.direction = static_cast<int32_t>(CounterDirection::Down);
  EXPECT_EQ(counterNameCaption(12), "CC");
  // Presets and counter values are zero-padded to five digits.
  EXPECT_EQ(counterPresetCaption(up), "00007");
  EXPECT_EQ(counterTypeCaption(up, Language::English), "Up");
  EXPECT_EQ(counterTypeCaption(down, Language::Turkish), "Geri");
  CounterState state;
  state.value = 42;
  EXPECT_EQ(counterValueCaption(state), "00042");
  EXPECT_FALSE(counterValueCounted(state));
  state.counted = 1;
  EXPECT_TRUE(counterValueCounted(state));
}

TEST(SimulationPanelTest, IndicatorsFollowTheStateAndWarningWordsCycle) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(2)}, coilQ(1));
  SimulationState s;
  EnterSimulation(s, m);
  EXPECT_FALSE(editingAllowed(s));
  PressInput(s, m, 2, false);
  EXPECT_TRUE(panelIndicatorOn(s, PanelGroup::Inputs, 2));
  EXPECT_TRUE(panelIndicatorOn(s, PanelGroup::Outputs, 1));
  EXPECT_FALSE(panelIndicatorOn(s, PanelGroup::Outputs, 9));  // out of range: off, no crash
  LeaveSimulation(s);
  EXPECT_TRUE(editingAllowed(s));
  EXPECT_EQ(panelButtonCaption(PanelGroup::Inputs, 12), "IC");
  EXPECT_EQ(panelButtonCaption(PanelGroup::AuxCoils, 32), "AW");
  int word = 1;
  std::string seen;
  // The warning word wraps after 4, going back to 1.
  for (int i = 0; i < 5; ++i) seen += std::to_string(word = nextWarningWord(word));
  EXPECT_EQ(seen, "23412");
}

TEST(SimulationPanelTest, ToolTipsCarryTheNotes) {
  ProgramModel m = emptyModel();
  // Notes are indexed from zero, so inputNotes[2] belongs to I3. Its tool tip lists the label, the
  // ladder comment and the comment on separate lines.
  m.inputNotes[2].ladderComment.assign("Start");
  m.inputNotes[2].comment.assign("Green button on the door");
  TimerSetting& t = *m.timer(2);
  t.function = 8;  // mode I uses tB
  t.unit = 0;
  t.presetA = 150;
  t.presetB = 25;
  // Direction 1 is Down, which the Turkish tool tip shows as Geri.
  m.counter(16)->direction = 1;
  m.counter(16)->preset = 7;
  const struct {
    ElementKind kind;
    int number;
    Language language;
    std::string tip;
  } cases[] = {
      {ElementKind::Input, 3, Language::English, "I3\nStart\nGreen button on the door"},
      {ElementKind::Output, 8, Language::English, "Q8"},
      {ElementKind::Output, 9, Language::English, "Q9"},  // out of range: the label only
      {ElementKind::Timer, 2, Language::English,
       "T2 \u2014 " + std::string(timerModeTexts()[8].name.english) + "\ntA: 01.50 sec\ntB: 00.25 sec"},
      {ElementKind::Counter, 16, Language::Turkish, "CG \u2014 Geri\nÖn değer: 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip);
    EXPECT_EQ(resourceToolTip(m, c.kind, c.number, c.language), c.tip);
  }
}

} // namespace
} // namespace ladder

#include "core/sim/simulation_clock.hpp"

namespace ladder {
namespace {

TEST(SimulationClockTest, EveryTickThatIsDueRunsAndNoneTwice) {
  int64_t now = 1000;
  // At speed 1 the timer fires every 100 ms and each wake-up runs exactly one tick.
  SimulationClock one(1, [&] { return now; });
  EXPECT_EQ(one.timerIntervalMs(), 100);
  EXPECT_EQ(one.ticksDue(), 1);

  SimulationClock ten(10, [&] { return now; });
  EXPECT_EQ(ten.timerIntervalMs(), 33);
  int total = ten.ticksDue();  // the first wake-up counts one interval
  for (int i = 0; i < 30; ++i) {
    now += 33;
    total += ten.ticksDue();
  }
  EXPECT_EQ(total, (31 * 33 * 10) / 100);  // 10.23 s of simulated time: 102 ticks, the rest carried
  now += 60000;
  // 100 ticks of 100 ms are ten simulated seconds, which at x10 is one second of real time.
  EXPECT_EQ(ten.ticksDue(), 100);  // a long stall catches up one second at most

  SimulationClock fastest(0, [&] { return now; });
  // With speed 0 the batch size adapts to reportBatchMs: a quick 5 ms batch raises it, and slow 80
  // ms batches bring it back below twice the first.
  EXPECT_EQ(fastest.timerIntervalMs(), 0);  // the next batch as soon as the window has painted
  const int first = fastest.ticksDue();
  fastest.reportBatchMs(5);
  EXPECT_GT(fastest.ticksDue(), first);
  fastest.reportBatchMs(80);
  fastest.reportBatchMs(80);
  EXPECT_LT(fastest.ticksDue(), first * 2);
  EXPECT_EQ(SimulationClock(7).speed(), 1);  // an unknown speed is x1
}

} // namespace
} // namespace ladder
