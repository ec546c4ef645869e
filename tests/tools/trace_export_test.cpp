// A recording made as the window makes it, exported, equals the output of
// `ladder-tool simulate` for the same events, over a long run with timers,
// a counter and many panel actions, in both formats.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/model/model_operations.hpp"
#include "core/sim/scan_engine.hpp"
#include "core/sim/trace_recorder.hpp"
#include "tools/ladder_tool/simulate_command.hpp"

namespace ladder {
namespace {

// Writes the given contacts from column 1 on and pads the other columns with {1, 0, 0}. Every link
// is set to LeftRight so the line runs straight through to its coil. The caller passes at most
// kContactColumnCount contacts.
void rung(ProgramModel& m, int line, std::initializer_list<ContactCell> contacts, CoilCell coil) {
  int column = 1;
  for (const ContactCell& c : contacts) *m.contact(column++, line) = c;
  for (; column <= kContactColumnCount; ++column) *m.contact(column, line) = {1, 0, 0};
  for (int c = 1; c <= kContactColumnCount; ++c) *m.link(c, line) = static_cast<int32_t>(LinkShape::LeftRight);
  *m.coil(line) = coil;
}

TEST(TraceExportTest, AHandRecordingEqualsTheScriptedRun) {
  ProgramModel m;
  Initialize_All(m);
  rung(m, 1, {{2, 1, 0}}, {5, 1, 0});           // I1 starts the flasher T1
  rung(m, 2, {{5, 1, 0}}, {6, 1, 0});           // T1 counts C1
  rung(m, 3, {{2, 2, 0}}, {6, 1, 1});           // I2 resets C1
  rung(m, 4, {{6, 1, 0}}, {3, 1, 0});           // C1 drives Q1
  rung(m, 5, {{2, 3, 0}, {4, 7, 1}}, {5, 2, 0});  // I3 and not A7 start T2
  rung(m, 6, {{5, 2, 0}}, {4, 3, 0});
  m.timer(1)->function = 8;
  m.timer(1)->unit = 0;
  m.timer(1)->presetA = 7;
  m.timer(1)->presetB = 5;
  m.timer(2)->function = 0;
  m.timer(2)->unit = 1;
  m.timer(2)->presetA = 40;
  m.counter(1)->preset = 9;

  // A fixed seed gives the same events on every run.
  std::mt19937 random(7);
  std::vector<PanelEvent> events;
  auto event = [](int64_t t, PanelAction action, ElementKind kind, int number) {
    PanelEvent e;
    e.time = t;
    e.action = action;
    e.kind = kind;
    e.number = number;
    return e;
  };
  const int64_t ticks = 3000;
  for (int64_t t = 0; t <= ticks; ++t) {
    // Each tick draws a roll from 0 to 19. Rolls 0 and 1 press or release one of I1 to I3, 2
    // clicks A7, 3 clicks Q2, and 4 presses and releases I2 within the tick. The other 15 rolls
    // add nothing, and events come out in increasing time.
    const auto roll = random() % 20;
    if (roll == 0) events.push_back(event(t, PanelAction::Press, ElementKind::Input, 1 + static_cast<int>(random() % 3)));
    if (roll == 1) events.push_back(event(t, PanelAction::Release, ElementKind::Input, 1 + static_cast<int>(random() % 3)));
    if (roll == 2) events.push_back(event(t, PanelAction::Click, ElementKind::AuxCoil, 7));
    if (roll == 3) events.push_back(event(t, PanelAction::Click, ElementKind::Output, 2));
    if (roll == 4) {  // a short press within one tick
      events.push_back(event(t, PanelAction::Press, ElementKind::Input, 2));
      events.push_back(event(t, PanelAction::Release, ElementKind::Input, 2));
    }
  }

  SimulationState s;
  EnterSimulation(s, m);
  TraceRecorder recorder;
  recorder.start(s);
  auto next = events.begin();
  // This replays the events as the window does. From tick 1 on, the tick is simulated and recorded
  // first, then that tick's events are applied. update runs after each event, so changes within a
  // tick, such as I2's press and release, are kept.
  for (int64_t t = 0; t <= ticks; ++t) {
    if (t > 0) {
      SimulationTick(s, m);
      recorder.tick(s);
    }
    // next only moves forward, so this relies on the events being sorted by time, as the loop
    // above builds them.
    for (; next != events.end() && next->time == t; ++next) {
      if (next->action == PanelAction::Press) PressInput(s, m, next->number, false);
      if (next->action == PanelAction::Release) ReleaseInput(s, m, next->number, false);
      if (next->action == PanelAction::Click && next->kind == ElementKind::Output) ClickOutput(s, m, next->number);
      if (next->action == PanelAction::Click && next->kind == ElementKind::AuxCoil) ClickAuxCoil(s, m, next->number);
      recorder.update(s);
    }
  }

  for (TraceFormat format : {TraceFormat::Csv, TraceFormat::Vcd}) {
    SCOPED_TRACE(format == TraceFormat::Csv ? "CSV" : "VCD");
    std::ostringstream scripted, recorded;
    // every = 1 writes every tick, matching the recorder, which keeps each tick and each event.
    runSimulation(m, events, {.ticks = ticks, .every = 1, .format = format}, scripted);
    ASSERT_TRUE(writeTrace(recorder, format, recorded));
    // A size floor keeps two empty outputs from passing as equal.
    EXPECT_GT(scripted.str().size(), 1000u);
    EXPECT_TRUE(scripted.str() == recorded.str());
  }
  // The run exercised the lanes it should have.
  EXPECT_GT(recorder.lane(traceSignalIndex(TraceSignalClass::TimerOutput, 1)).size(), 10u);
  // Each lane must have more than 10 entries, which shows the timers and the counter really
  // changed during the run.
  EXPECT_GT(recorder.lane(traceSignalIndex(TraceSignalClass::CounterValue, 1)).size(), 10u);
  EXPECT_GT(recorder.lane(traceSignalIndex(TraceSignalClass::TimerRemaining, 2)).size(), 10u);
}

} // namespace
} // namespace ladder
