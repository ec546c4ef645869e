// The scan, the tick and the panel actions allocate nothing: all simulation
// state lives in fixed arrays. This binary replaces the global operator new
// to count allocations, so it is built apart from the sanitizer tests.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "core/sim/scan_engine.hpp"
#include "core/sim/trace_recorder.hpp"
#include "diagram_builder.hpp"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace ladder {
namespace {

using namespace testing_diagram;

TEST(ScanAllocationTest, ScansTicksAndPanelActionsAllocateNothing) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1), T(1, true)}, coilT(1));
  rung(m, 2, {T(1)}, coilC(1));
  rung(m, 3, {C(1), Q(1, true)}, coilQ(1, CoilType::TogglePulse));
  rung(m, 4, {Q(1, true)}, coilQ(2));  // never settles
  m.timer(1)->function = 8;
  SimulationState s;
  EnterSimulation(s, m);

  const long before = allocations.load();
  for (int tick = 0; tick < 200; ++tick) {
    SimulationTick(s, m);
    if (tick % 7 == 0) PressInput(s, m, 1, true);
    if (tick % 11 == 0) ClickAuxCoil(s, m, 3);
    if (tick % 13 == 0) ReleaseInput(s, m, 1, false);
  }
  PerformSimulation(s, m);
  EXPECT_EQ(allocations.load() - before, 0);

  // The counter itself works: a long string allocates.
  const std::string text(100, 'x');
  EXPECT_GT(allocations.load() - before, 0) << text;
}

// Recording a tick in which nothing changed allocates nothing; a change
// grows its lane only now and then.
TEST(ScanAllocationTest, RecordingQuietTicksAllocatesNothing) {
  SimulationState s;
  TraceRecorder recorder;
  recorder.start(s);
  const long before = allocations.load();
  for (int tick = 0; tick < 10000; ++tick) recorder.tick(s);
  EXPECT_EQ(allocations.load() - before, 0);
  for (int tick = 0; tick < 10000; ++tick) {
    s.inputStates[0] = static_cast<uint8_t>(tick & 1);
    recorder.tick(s);
  }
  EXPECT_LE(allocations.load() - before, 2 * 20);  // a doubling of ticks and values now and then
}

} // namespace
} // namespace ladder
