#include "core/params/timing_pictures.hpp"

#include <algorithm>
#include <array>
#include <tuple>

#include "core/model/checked_index.hpp"

namespace ladder {
namespace {

Text word(TimingPictureText which) { return timingPictureText(which); }

TimingLane lane(TimingPictureText name, std::vector<int> edges) { return {word(name), std::move(edges), {}}; }

// Lanes of the timer pictures; every mode but E is driven by START and
// RESET, and frozen while GATE is ON (E shows the power coming on instead).
struct ModeTrace {
  int duration;
  std::vector<int> start;
  std::vector<int> reset;
  std::vector<int> gate;
  std::vector<int> output;
  // Spans on the output lane: from, to, true for tB. GATE is OFF during them.
  std::vector<std::tuple<int, int, bool>> spans;
};

// In every picture tA lasts 20 time steps and tB 12, except the flashers
// (I, J), whose tA is 12 and tB 8. Each trace follows the mode's rules: the
// output edges are where the device would switch, a phase frozen by GATE
// ending later by the GATE's length.
const std::array<ModeTrace, kTimerModeCount>& modeTraces() {
  static const std::array<ModeTrace, kTimerModeCount> traces = {{
      // A: ON tA after START rises, OFF with START or RESET.
      {100, {10, 55, 65, 95}, {42, 48}, {70, 76}, {30, 42, 91, 95}, {{10, 30, false}}},
      // B: a START pulse turns it ON tA later; further pulses wait for RESET.
      {100, {5, 9, 40, 44, 62, 66}, {50, 54}, {68, 74}, {25, 50, 88}, {{5, 25, false}}},
      // C: ON at START, OFF tA later; a new pulse restarts tA.
      {120, {10, 14, 34, 38, 52, 56, 60, 64, 88, 92}, {40, 44}, {94, 100}, {10, 30, 34, 40, 52, 80, 88, 114}, {{10, 30, false}, {60, 80, false}}},
      // D: as C, but a pulse while ON is ignored.
      {110, {10, 14, 20, 24, 50, 54, 75, 79}, {60, 64}, {80, 86}, {10, 30, 50, 60, 75, 101}, {{10, 30, false}}},
      // E: ON tA after power ON; START and RESET unused.
      {100, {}, {}, {}, {30}, {{10, 30, false}}},
      // F: ON with START, OFF tA after START falls.
      {110, {10, 30, 56, 62, 86, 90}, {96, 100}, {66, 72}, {10, 50, 56, 96}, {{30, 50, false}}},
      // G: ON when START falls, OFF tA later or when START rises.
      {110, {10, 30, 56, 60, 74, 78}, {64, 68}, {82, 88}, {30, 50, 60, 64, 78, 104}, {{30, 50, false}}},
      // H: ON at each START edge for tA, restarted by the next edge.
      {140, {10, 40, 75, 85, 115}, {122, 126}, {46, 52}, {10, 30, 40, 66, 75, 105, 115, 122}, {{10, 30, false}, {85, 105, false}}},
      // I: flashes ON tA, OFF tB while START is ON.
      {110, {10, 66, 78}, {92, 98}, {34, 40}, {10, 22, 30, 48, 56, 66, 78, 90, 98, 110}, {{10, 22, false}, {22, 30, true}}},
      // J: a START pulse starts flashing, RESET stops it.
      {120, {10, 16, 96, 100}, {76, 84}, {34, 40}, {10, 22, 30, 48, 56, 68, 96, 108, 116}, {{10, 22, false}, {22, 30, true}}},
      // K: START falling starts tA, then ON for tB; no retrigger meanwhile.
      {110, {5, 15, 55, 60, 65, 70}, {96, 100}, {64, 70}, {35, 47, 86, 96}, {{15, 35, false}, {35, 47, true}}},
      // L: ON tA after START rises, OFF tB after it falls; a short START
      // turns it ON only when its length plus tB exceeds tA.
      {134, {10, 45, 66, 80, 98}, {126, 130}, {102, 106}, {30, 57, 86, 92, 122, 126}, {{10, 30, false}, {45, 57, true}}},
  }};
  return traces;
}

} // namespace

bool levelAt(const TimingLane& lane, int time) {
  const auto passed = std::upper_bound(lane.edges.begin(), lane.edges.end(), time) - lane.edges.begin();
  return passed % 2 == 1;
}

TimingPicture timerTimingPicture(int32_t mode) {
  const ModeTrace* trace = at1(modeTraces(), mode + 1);
  if (!trace) return {};
  TimingPicture picture;
  picture.size = timerPictureSize(mode);
  picture.duration = trace->duration;
  constexpr int kModeE = 4;
  if (mode == kModeE) {
    picture.lanes.push_back(lane(TimingPictureText::PowerOn, {10}));
  } else {
    picture.lanes.push_back(lane(TimingPictureText::Start, trace->start));
    picture.lanes.push_back(lane(TimingPictureText::Reset, trace->reset));
    picture.lanes.push_back(lane(TimingPictureText::Gate, trace->gate));
  }
  picture.lanes.push_back(lane(TimingPictureText::TimerOutput, trace->output));
  const int output = static_cast<int>(picture.lanes.size()) - 1;
  for (const auto& [from, to, isB] : trace->spans) {
    picture.spans.push_back({output, from, to, word(isB ? TimingPictureText::PresetB : TimingPictureText::PresetA)});
  }
  return picture;
}

TimingPicture counterTimingPicture() {
  TimingPicture picture;
  picture.size = kCounterPictureSize;
  picture.duration = 120;
  const auto inputs = counterInputTexts();
  // Count pulses at 10, 22, 34, 46 and 58 count up to 4; the direction
  // input turns the fifth back to 3; the reset input clears to 0.
  picture.lanes.push_back({inputs[0], {10, 16, 22, 28, 34, 40, 46, 52, 58, 64, 96, 102}, {}});
  picture.lanes.push_back({inputs[2], {54, 70}, {}});
  picture.lanes.push_back({inputs[1], {80, 88}, {}});
  picture.lanes.push_back({word(TimingPictureText::CounterValue),
                           {},
                           {{0, "0"}, {10, "1"}, {22, "2"}, {34, "3"}, {46, "4"}, {58, "3"}, {80, "0"}, {96, "1"}}});
  picture.lanes.push_back({word(TimingPictureText::CounterOutput), {34, 80}, {}});
  picture.notes = {word(TimingPictureText::CounterUpNote), word(TimingPictureText::CounterInputsNote),
                   word(TimingPictureText::CounterDownNote)};
  return picture;
}

} // namespace ladder
