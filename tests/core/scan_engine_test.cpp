#include "core/sim/scan_engine.hpp"

#include <gtest/gtest.h>

#include "sim_harness.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

TEST(ScanEngineTest, ContactStates) {
  ProgramModel m = emptyModel();
  SimulationState s;
  EnterSimulation(s, m);
  const struct {
    const char* name;
    ContactCell cell;
    uint8_t conducts;
    uint8_t operand;
  } cases[] = {
      {"empty", {0, 0, 0}, 0, 0},
      {"empty flagged normally closed", {0, 0, 1}, 1, 0},
      {"wire", {1, 0, 0}, 1, 1},
      {"wire flagged normally closed", {1, 0, 1}, 1, 1},
      {"open input", {2, 1, 0}, 0, 0},
      {"normally-closed input that is OFF", {2, 1, 1}, 1, 0},
      {"input 13 reads OFF", {2, 13, 0}, 0, 0},
      {"kind 9 reads OFF", {9, 1, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ContactState(s, c.cell, 2, 7), c.conducts);
    EXPECT_EQ(s.contactState(2, 7), c.operand);
  }
  EXPECT_EQ(ContactState(s, {1, 0, 0}, 0, 0), 1);  // a position outside the grid records nothing
}

TEST(ScanEngineTest, WiresCarryPowerToALevelCoilInTheFirstScan) {
  ProgramModel m = emptyModel();
  rung(m, 1, {}, coilQ(1));
  SimulationState s;
  EnterSimulation(s, m);
  EXPECT_EQ(s.pendingScans, 3);
  PerformSimulation(s, m);
  EXPECT_EQ(s.output(1)->state, 1);
  EXPECT_EQ(s.pendingScans, 2);
  for (int c = 0; c <= 5; ++c) EXPECT_EQ(s.power(c, 1), 1) << c;
  EXPECT_EQ(s.power(1, 2), 0);
  EXPECT_EQ(s.power(0, 2), 1);  // the left rail
}

TEST(ScanEngineTest, PulseCoilsIgnoreLinesPoweredFromTheStart) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1, true)}, coilQ(1, CoilType::TogglePulse));  // powered from the start
  rung(m, 2, {I(1, true)}, coilA(2, CoilType::SetPulse));
  SimHarness sim(m);
  sim.tick(3);
  EXPECT_EQ(sim.state().output(1)->state, 0);
  EXPECT_EQ(sim.state().aux(2)->state, 0);
  sim.set(1, true);  // the lines lose power
  sim.set(1, false);  // and regain it: a rising edge
  EXPECT_EQ(sim.state().output(1)->state, 1);
  EXPECT_EQ(sim.state().aux(2)->state, 1);
  sim.set(1, true);
  sim.set(1, false);
  EXPECT_EQ(sim.state().output(1)->state, 0);  // toggled back
  EXPECT_EQ(sim.state().aux(2)->state, 1);     // stays set
}

TEST(ScanEngineTest, CoilTypes) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilQ(1, CoilType::SetLatch));
  rung(m, 2, {I(2)}, coilQ(1, CoilType::ResetLatch));
  rung(m, 3, {I(3)}, coilQ(2, CoilType::SetPulse));
  rung(m, 4, {I(4)}, coilQ(2, CoilType::ResetPulse));
  SimHarness sim(m);
  sim.tick(3);
  auto q = [&](int n) { return sim.state().output(n)->state; };

  sim.set(1, true);
  EXPECT_EQ(q(1), 1);
  sim.set(1, false);
  EXPECT_EQ(q(1), 1);  // latched
  sim.set(1, true);
  sim.set(2, true);
  EXPECT_EQ(q(1), 0);  // SET and RESET latch powered at once: reset wins
  sim.set(2, false);
  EXPECT_EQ(q(1), 1);

  sim.set(3, true);
  EXPECT_EQ(q(2), 1);
  sim.set(4, true);
  EXPECT_EQ(q(2), 0);
  sim.set(4, false);
  sim.set(3, false);
  EXPECT_EQ(q(2), 0);  // pulses act on edges only
  sim.set(3, true);
  EXPECT_EQ(q(2), 1);
}

TEST(ScanEngineTest, VerticalLinks) {
  ProgramModel m = emptyModel();
  // Power from line 2 falls through the links of column 1 to line 5 in one pass.
  rung(m, 2, {I(1)}, coilQ(1));
  for (int line = 3; line <= 5; ++line) *m.contact(2, line) = {1, 0, 0};
  *m.link(1, 2) = static_cast<int32_t>(LinkShape::LeftRightDown);
  *m.link(1, 3) = static_cast<int32_t>(LinkShape::UpDown);
  *m.link(1, 4) = static_cast<int32_t>(LinkShape::UpDown);
  *m.link(1, 5) = static_cast<int32_t>(LinkShape::RightUp);
  for (int c = 2; c <= 5; ++c) *m.link(c, 5) = 1;
  for (int c = 3; c <= 5; ++c) *m.contact(c, 5) = {1, 0, 0};
  *m.coil(5) = coilQ(2);

  // Upward: I3 on line 14 powers line 11 through the links of column 2.
  rung(m, 11, {I(2), {1, 0, 0}}, coilA(1));
  *m.link(2, 11) = static_cast<int32_t>(LinkShape::LeftRightDown);
  *m.link(2, 12) = static_cast<int32_t>(LinkShape::UpDown);
  *m.link(2, 13) = static_cast<int32_t>(LinkShape::UpDown);
  *m.contact(1, 14) = I(3);
  *m.link(1, 14) = 1;
  *m.contact(2, 14) = {1, 0, 0};
  *m.link(2, 14) = static_cast<int32_t>(LinkShape::LeftUp);

  SimHarness sim(m);
  sim.tick(3);
  sim.set(1, true);
  EXPECT_EQ(sim.state().output(1)->state, 1);
  EXPECT_EQ(sim.state().output(2)->state, 1);
  EXPECT_EQ(sim.state().lastScanPasses, 2);  // the change, then a pass that finds nothing new

  sim.set(1, false);
  EXPECT_EQ(sim.state().output(2)->state, 0);
  sim.set(3, true);
  for (int line = 11; line <= 14; ++line) EXPECT_EQ(sim.state().power(2, line), 1) << line;
  EXPECT_EQ(sim.state().aux(1)->state, 1);
  EXPECT_EQ(sim.state().power(2, 10), 0);
}

TEST(ScanEngineTest, ASelfOscillatingLineIsCutAfterTwelvePasses) {
  ProgramModel m = emptyModel();
  rung(m, 1, {Q(1, true)}, coilQ(1));
  SimulationState s;
  EnterSimulation(s, m);
  s.pendingScans = 1;
  PerformSimulation(s, m);
  EXPECT_EQ(s.lastScanPasses, 12);
  EXPECT_EQ(s.output(1)->state, 0);  // after an even number of passes
  EXPECT_EQ(s.pendingScans, 1);      // one scan owed again
  SimulationTick(s, m);
  EXPECT_EQ(s.lastScanPasses, 12);
  EXPECT_EQ(s.pendingScans, 1);
}

TEST(ScanEngineTest, PendingScansNeverExceedAHundred) {
  ProgramModel m = emptyModel();
  rung(m, 1, {Q(1, true)}, coilQ(1));
  SimulationState s;
  EnterSimulation(s, m);
  for (int i = 0; i < 150; ++i) OweScan(s);
  EXPECT_EQ(s.pendingScans, 100);
  PerformSimulation(s, m);  // 99, then raised again because it did not settle
  EXPECT_EQ(s.pendingScans, 100);
  s.pendingScans = 120;
  EnterSimulation(s, m);  // entering leaves a count of 100 or more alone
  EXPECT_EQ(s.pendingScans, 120);
}

TEST(ScanEngineTest, PanelForcesOutputsAndAuxiliaryCoils) {
  ProgramModel m = emptyModel();
  rung(m, 1, {Q(1)}, coilA(1));   // Q1 has no coil
  rung(m, 2, {I(1)}, coilQ(2));   // Q2 follows I1
  SimHarness sim(m);
  sim.tick(3);
  ClickOutput(sim.state(), m, 1);
  EXPECT_EQ(sim.state().output(1)->state, 1);
  EXPECT_EQ(sim.state().aux(1)->state, 1);  // its contact reacts at once
  sim.tick(20);
  EXPECT_EQ(sim.state().output(1)->state, 1);  // and the forced state stays
  ClickOutput(sim.state(), m, 2);
  EXPECT_EQ(sim.state().output(2)->state, 0);  // its level coil sets it back
  ClickAuxCoil(sim.state(), m, 32);
  EXPECT_EQ(sim.state().aux(32)->state, 1);
  ClickAuxCoil(sim.state(), m, 33);  // no such coil: nothing happens
  ClickOutput(sim.state(), m, 0);
}

TEST(ScanEngineTest, InputButtonsWithAndWithoutThePermanentCheckBox) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilQ(1));
  SimulationState s;
  EnterSimulation(s, m);
  PressInput(s, m, 1, false);
  EXPECT_EQ(s.output(1)->state, 1);
  ReleaseInput(s, m, 1, false);
  EXPECT_EQ(s.output(1)->state, 0);

  PressInput(s, m, 1, true);
  ReleaseInput(s, m, 1, true);
  EXPECT_EQ(s.input(1), 1);  // stays on
  PressInput(s, m, 1, true);
  EXPECT_EQ(s.input(1), 0);  // a second press turns it off

  const int pending = s.pendingScans;
  PressInput(s, m, 1, false, /*leftButton=*/false);
  EXPECT_EQ(s.input(1), 0);  // a right-button press changes nothing
  EXPECT_EQ(s.pendingScans, pending);
  PressInput(s, m, 1, true);
  ReleaseInput(s, m, 1, false);  // the release still clears a box-less input
  EXPECT_EQ(s.input(1), 0);
  PressInput(s, m, 13, false);
  ReleaseInput(s, m, 0, false);
}

TEST(ScanEngineTest, EnteringAgainStartsAfresh) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilQ(1, CoilType::SetLatch));
  SimulationState s;
  EnterSimulation(s, m);
  PressInput(s, m, 1, true);
  EXPECT_EQ(s.output(1)->state, 1);
  LeaveSimulation(s);
  EXPECT_EQ(s.simulationRunning, 0);
  EXPECT_EQ(s.output(1)->state, 1);  // kept until the next start
  EnterSimulation(s, m);
  EXPECT_EQ(s.simulationRunning, 1);
  EXPECT_EQ(s.powerOnScan, 1);
  EXPECT_EQ(s.input(1), 0);
  EXPECT_EQ(s.output(1)->state, 0);
}

TEST(ScanEngineTest, CraftedNumbersStayInBounds) {
  ProgramModel m = emptyModel();
  for (int line = 1; line <= kLineCount; ++line) {
    for (int c = 1; c <= kContactColumnCount; ++c) {
      *m.contact(c, line) = {line % 9, line * 7 - 300, c % 2};
      *m.link(c, line) = line * c - 50;
    }
    *m.coil(line) = {line % 8, 40 - line, line % 9 - 1};
  }
  for (auto& t : m.timerSettings) {
    t.function = 77;
    t.unit = -4;
    t.presetA = INT32_MIN;
  }
  for (auto& c : m.counterSettings) {
    c.direction = 5;
    c.preset = INT32_MAX;
  }
  SimHarness sim(m);
  sim.tick(50);
  for (int i = 1; i <= 12; ++i) PressInput(sim.state(), m, i, false);
  sim.tick(50);
  for (const auto& c : sim.state().counterStates) {
    EXPECT_GE(c.value, 0);
    EXPECT_LE(c.value, 32767);
  }
}

} // namespace
} // namespace ladder
