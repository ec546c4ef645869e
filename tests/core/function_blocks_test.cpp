// Timers in their twelve modes and counters, driven through the diagram as
// the panel and the tick drive them.

#include <gtest/gtest.h>

#include <limits>

#include "core/sim/function_blocks.hpp"
#include "sim_harness.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// I1 drives T1's START, I2 its RESET, I3 its GATE; T1's contact drives Q1.
ProgramModel timerDiagram(int mode, int unit, int presetA, int presetB) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilT(1, TimerInput::Start));
  rung(m, 2, {I(2)}, coilT(1, TimerInput::Reset));
  rung(m, 3, {I(3)}, coilT(1, TimerInput::Gate));
  rung(m, 4, {T(1)}, coilQ(1));
  *m.timer(1) = {mode, unit, presetA, presetB, 0, {}, {}, 0};
  return m;
}

enum Mode { A, B, C, D, E, F, G, H, I_, J, K, L };

struct TimerCase {
  const char* name;
  int mode, unit, presetA, presetB;
  std::vector<InputEvent> events;
  const char* output;  // T1 after ticks 0, 1, 2, ...
};

TEST(TimerBlockTest, ModesOverTime) {
  const TimerCase cases[] = {
      {"A: ON 10 ticks after START, OFF with START", A, 1, 10, 0, {{2, 1, true}, {15, 1, false}},
       "00000000000011100"},
      {"A in hundredths: 0.05 s ends at the first tick", A, 0, 5, 0, {{2, 1, true}}, "0001"},
      {"A: RESET wins while START stays on", A, 1, 2, 0, {{2, 1, true}, {6, 2, true}, {8, 2, false}},
       "00001100001"},
      {"B: pulses after ON do nothing until RESET", B, 1, 3, 0,
       {{2, 1, true}, {3, 1, false}, {7, 1, true}, {8, 1, false}, {10, 2, true}, {11, 2, false}, {12, 1, true}},
       "0000011111000001"},
      {"C: a pulse while ON restarts the full time", C, 1, 3, 0,
       {{2, 1, true}, {3, 1, false}, {7, 1, true}, {8, 1, false}, {9, 1, true}, {10, 1, false}},
       "00111001111100"},
      {"D: a pulse while ON is ignored", D, 1, 3, 0,
       {{2, 1, true}, {3, 1, false}, {7, 1, true}, {8, 1, false}, {9, 1, true}, {10, 1, false}},
       "00111001110000"},
      {"E: ON after power on, START and RESET ignored", E, 1, 5, 0, {{3, 1, true}, {8, 2, true}}, "0000001111"},
      {"F: OFF tA after START falls, a new START keeps it ON", F, 1, 3, 0,
       {{2, 1, true}, {4, 1, false}, {9, 1, true}, {10, 1, false}, {11, 1, true}, {12, 1, false}},
       "00111110011111100"},
      {"G: one shot after START falls, OFF while START is on", G, 1, 3, 0,
       {{2, 1, true}, {4, 1, false}, {9, 1, true}, {10, 1, false}, {11, 1, true}}, "0000111000100"},
      {"H: one shot on both edges", H, 1, 3, 0, {{2, 1, true}, {6, 1, false}}, "00111011100"},
      {"I: symmetric flashing with tB 0, OFF with START", I_, 1, 2, 0, {{2, 1, true}, {10, 1, false}},
       "001100110000"},
      {"I: ON tA, OFF tB", I_, 1, 2, 3, {{2, 1, true}}, "0011000110"},
      {"J: keeps flashing after START until RESET", J, 1, 2, 0,
       {{2, 1, true}, {3, 1, false}, {9, 2, true}, {10, 2, false}}, "00110011000"},
      {"K: delayed one shot after START falls, not retriggered", K, 1, 2, 3,
       {{2, 1, true}, {4, 1, false}, {7, 1, true}, {8, 1, false}}, "00000011100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramModel m = timerDiagram(c.mode, c.unit, c.presetA, c.presetB);
    SimHarness sim(m);
    const int ticks = static_cast<int>(std::string(c.output).size()) - 1;
    const std::string trace = sim.run(ticks, c.events, [&] { return sim.state().timer(1)->output != 0; });
    EXPECT_EQ(trace, c.output);
    // Q1 follows T1's contact within the same tick.
    EXPECT_EQ(sim.state().output(1)->state, sim.state().timer(1)->output);
  }
}

TEST(TimerBlockTest, ModeLIndependentOnAndOffDelays) {
  auto onAndOff = [](int releaseTick) {
    const ProgramModel m = timerDiagram(L, 1, 30, 10);
    SimHarness sim(m);
    const std::string trace =
        sim.run(60, {{2, 1, true}, {releaseTick, 1, false}}, [&] { return sim.state().timer(1)->output != 0; });
    return std::make_pair(static_cast<int>(trace.find('1')), static_cast<int>(trace.find('0', trace.find('1'))));
  };
  // START on for 25 counts: 5 of tA left at the fall, not more than tB.
  EXPECT_EQ(onAndOff(27), std::make_pair(32, 37));
  // START on for 15 counts: 15 left, more than tB: never ON.
  EXPECT_EQ(onAndOff(17).first, -1);
  // START on past tA: ON at tA, OFF tB after the fall.
  EXPECT_EQ(onAndOff(40), std::make_pair(32, 50));
}

TEST(TimerBlockTest, UnitsSetTheLengthOfATick) {
  const struct {
    int unit, presetA, ticks;
  } cases[] = {{0, 150, 15}, {0, 151, 16}, {1, 7, 7}, {2, 2, 20}, {3, 1, 600}, {1, 0, 1}, {2, 0, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " preset " << c.presetA);
    const ProgramModel m = timerDiagram(A, c.unit, c.presetA, 0);
    SimHarness sim(m);
    sim.tick(3);
    sim.set(1, true);
    EXPECT_EQ(sim.ticksUntil(1000, [&] { return sim.state().timer(1)->output != 0; }), c.ticks);
  }
}

TEST(TimerBlockTest, GateFreezesTheTimeAndResetStillStops) {
  const ProgramModel m = timerDiagram(A, 1, 5, 0);
  SimHarness sim(m);
  sim.tick(3);
  sim.set(1, true);
  sim.tick(2);
  EXPECT_EQ(sim.state().timer(1)->remaining, 3);
  sim.set(3, true);
  sim.tick(10);
  EXPECT_EQ(sim.state().timer(1)->remaining, 3);
  EXPECT_EQ(sim.state().timer(1)->running, 1);
  sim.set(3, false);
  EXPECT_EQ(sim.ticksUntil(10, [&] { return sim.state().timer(1)->output != 0; }), 3);

  sim.set(1, false);
  sim.set(1, true);
  sim.set(3, true);
  sim.tick(2);
  sim.set(2, true);
  EXPECT_EQ(sim.state().timer(1)->running, 0);
  EXPECT_EQ(sim.state().timer(1)->remaining, 5);
}

TEST(TimerBlockTest, StartPoweredAtSimulationStartIsNoEdge) {
  ProgramModel level = emptyModel();
  rung(level, 1, {}, coilT(1));
  level.timer(1)->presetA = 4;
  SimHarness a(level);
  EXPECT_EQ(a.ticksUntil(20, [&] { return a.state().timer(1)->output != 0; }), 5);  // level-driven mode A starts

  ProgramModel edge = level;
  edge.timer(1)->function = C;
  SimHarness c(edge);
  EXPECT_EQ(c.ticksUntil(20, [&] { return c.state().timer(1)->output != 0; }), -1);
}

// Settings a project file can hold but no editor writes. Each run goes through
// the sanitizer-checked engine, so an overflow anywhere stops the test.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// START, RESET and GATE in a pattern that runs every mode through its phases.
std::string extremeTrace(int mode, int unit, int presetA, int presetB) {
  const ProgramModel m = timerDiagram(mode, unit, presetA, presetB);
  SimHarness sim(m);
  const std::vector<InputEvent> events = {{2, 1, true},  {5, 1, false}, {7, 1, true},   {9, 3, true},
                                          {11, 3, false}, {14, 1, false}, {16, 1, true}, {20, 2, true},
                                          {21, 2, false}, {23, 1, false}, {30, 1, true}, {33, 1, false}};
  return sim.run(40, events, [&] { return sim.state().timer(1)->output != 0; });
}

TEST(TimerBlockTest, NegativePresetsAreAPhaseOfNoCounts) {
  // A phase of no counts ends at the first step, as does a phase of one
  // count; a tB of 0 in modes I and J means "as long as tA", so there the
  // reference for a negative tB is 1.
  for (int mode = A; mode <= L; ++mode) {
    for (int unit : {0, 1, 2, 3, 9, kMin}) {
      const int referenceB = mode == I_ || mode == J ? 1 : 0;
      for (int32_t negative : {kMin, kMin + 1, -1}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " unit " << unit << " preset " << negative);
        EXPECT_EQ(extremeTrace(mode, unit, negative, 3), extremeTrace(mode, unit, 0, 3));
        EXPECT_EQ(extremeTrace(mode, unit, 3, negative), extremeTrace(mode, unit, 3, referenceB));
        EXPECT_EQ(extremeTrace(mode, unit, negative, negative), extremeTrace(mode, unit, 0, referenceB));
      }
    }
  }
}

TEST(TimerBlockTest, HugePresetsOnlyCountLonger) {
  // Longer than the run either way: the largest presets behave like any
  // phase that does not end within it.
  for (int mode = A; mode <= L; ++mode) {
    for (int unit : {0, 1, 2, 3, -1, kMax}) {
      for (int32_t huge : {kMax, kMax - 1, 1 << 20}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " unit " << unit << " preset " << huge);
        EXPECT_EQ(extremeTrace(mode, unit, huge, 2), extremeTrace(mode, unit, 100000, 2));
        EXPECT_EQ(extremeTrace(mode, unit, 2, huge), extremeTrace(mode, unit, 2, 100000));
        EXPECT_EQ(extremeTrace(mode, unit, huge, kMin), extremeTrace(mode, unit, 100000, kMin));
        EXPECT_EQ(extremeTrace(mode, unit, kMin, huge), extremeTrace(mode, unit, kMin, 100000));
      }
    }
  }
}

TEST(TimerBlockTest, UnknownModesDoNothingWhateverThePresets) {
  for (int mode : {-1, 12, kMin, kMax}) {
    for (int32_t preset : {kMin, -1, 0, kMax}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " preset " << preset);
      EXPECT_EQ(extremeTrace(mode, kMin, preset, preset), std::string(41, '0'));
    }
  }
}

// I1 counts C1, I2 resets it, I3 reverses its direction.
ProgramModel counterDiagram(int direction, int preset) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilC(1, CounterInput::Count));
  rung(m, 2, {I(2)}, coilC(1, CounterInput::Reset));
  rung(m, 3, {I(3)}, coilC(1, CounterInput::Direction));
  m.counter(1)->direction = direction;
  m.counter(1)->preset = preset;
  return m;
}

void pulse(SimHarness& sim, int input, int times = 1) {
  for (int i = 0; i < times; ++i) {
    sim.set(input, true);
    sim.set(input, false);
  }
}

TEST(CounterBlockTest, UpCounter) {
  const ProgramModel m = counterDiagram(0, 3);
  SimHarness sim(m);
  sim.tick(3);
  auto& c = sim.state().counterStates[0];
  pulse(sim, 1, 2);
  EXPECT_EQ(c.value, 2);
  EXPECT_EQ(c.output, 0);
  EXPECT_EQ(c.counted, 1);
  pulse(sim, 1);
  EXPECT_EQ(c.output, 1);
  pulse(sim, 1, 4);
  EXPECT_EQ(c.value, 7);
  EXPECT_EQ(c.output, 1);
  pulse(sim, 2);
  EXPECT_EQ(c.value, 0);
  EXPECT_EQ(c.output, 0);
  EXPECT_EQ(c.counted, 0);

  sim.set(3, true);  // direction reversed: counts down and stops at 0
  pulse(sim, 1);
  EXPECT_EQ(c.value, 0);
  EXPECT_EQ(c.counted, 1);
}

TEST(CounterBlockTest, DownCounter) {
  const ProgramModel m = counterDiagram(1, 3);
  SimHarness sim(m);
  sim.tick(3);
  auto& c = sim.state().counterStates[0];
  EXPECT_EQ(c.value, 3);
  pulse(sim, 1, 3);
  EXPECT_EQ(c.value, 0);
  EXPECT_EQ(c.output, 1);
  pulse(sim, 1);
  EXPECT_EQ(c.value, 0);
  pulse(sim, 2);
  EXPECT_EQ(c.value, 3);  // reset reloads the preset
  EXPECT_EQ(c.output, 0);
  EXPECT_EQ(c.counted, 0);
}

TEST(CounterBlockTest, LimitsAndResetWins) {
  ProgramModel m = counterDiagram(1, 32767);
  rung(m, 4, {I(4)}, coilC(2, CounterInput::Count));
  rung(m, 5, {I(4)}, coilC(2, CounterInput::Reset));
  rung(m, 6, {I(5)}, coilC(3, CounterInput::Count));
  rung(m, 7, {I(5)}, coilC(3, CounterInput::Count));
  SimHarness sim(m);
  sim.tick(3);
  sim.set(3, true);  // a down counter with its direction input powered counts up
  pulse(sim, 1);
  EXPECT_EQ(sim.state().counter(1)->value, 32767);

  pulse(sim, 4);  // count and reset in the same pass: the reset wins
  EXPECT_EQ(sim.state().counter(2)->value, 0);
  EXPECT_EQ(sim.state().counter(2)->counted, 0);

  pulse(sim, 5);  // two count coils powered together are one input
  EXPECT_EQ(sim.state().counter(3)->value, 1);
}

TEST(CounterBlockTest, ExtremePresetsAndDirections) {
  // Any direction but 0 counts down; the value stays within 0..32767 and is
  // compared with the preset as stored.
  const struct {
    int32_t direction, preset;
    int startValue;
    const char* output;  // C1 after the start and after each of four count pulses
    int finalValue;
  } cases[] = {
      {0, kMin, 0, "11111", 4},       {0, kMax, 0, "00000", 4},          {0, -1, 0, "11111", 4},
      {1, kMin, 0, "11111", 0},       {1, kMax, 32767, "00000", 32763},  {kMin, 2, 2, "00111", 0},
      {kMax, kMax, 32767, "00000", 32763}, {-1, 32768, 32767, "00000", 32763},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " preset " << c.preset);
    const ProgramModel m = counterDiagram(c.direction, c.preset);
    SimHarness sim(m);
    sim.tick(3);
    EXPECT_EQ(sim.state().counter(1)->value, c.startValue);
    std::string trace(1, sim.state().counter(1)->output ? '1' : '0');
    for (int i = 0; i < 4; ++i) {
      pulse(sim, 1);
      trace += sim.state().counter(1)->output ? '1' : '0';
    }
    EXPECT_EQ(trace, c.output);
    EXPECT_EQ(sim.state().counter(1)->value, c.finalValue);
    pulse(sim, 2);  // reset: 0 counting up, the clamped preset counting down
    EXPECT_EQ(sim.state().counter(1)->value, c.startValue);
  }
}

TEST(CounterBlockTest, PowerOnAndZeroPresets) {
  ProgramModel m = emptyModel();
  rung(m, 1, {}, coilC(1, CounterInput::Count));  // powered from the start
  m.counter(1)->preset = 5;
  m.counter(2)->preset = 0;                       // up counter at preset 0
  m.counter(3)->direction = 1;
  m.counter(3)->preset = 0;                       // down counter at preset 0
  SimHarness sim(m);
  sim.tick(1);
  EXPECT_EQ(sim.state().counter(1)->value, 0);
  EXPECT_EQ(sim.state().counter(2)->output, 1);
  EXPECT_EQ(sim.state().counter(3)->output, 1);
}

} // namespace
} // namespace ladder
