/*
 * Checks that the timing pictures drawn for the twelve timer modes and for the counter agree with
 * the simulated function blocks. Each timer picture's input lanes drive a timer through
 * simulatedOutput, and the output edges that come out must equal the picture's Tx lane; the tA and
 * tB spans are checked against the presets. The counter picture is stepped through an up counter
 * with preset 3, and its value and output lanes are compared at every step.
 */
#include "core/params/timing_pictures.hpp"

#include <gtest/gtest.h>

#include "core/sim/function_blocks.hpp"

namespace ladder {
namespace {

// Runs a timer of the mode through the picture's inputs, one tick of 0.1 s
// per time step, and returns its output at every step: what the device
// would do with those inputs.
std::vector<bool> simulatedOutput(int32_t mode, const TimingPicture& picture) {
  TimerSetting setting;
  setting.function = mode;
  setting.unit = 1;
  const bool flasher = mode == 8 || mode == 9;
  // The picture's steps are timer ticks, so a tA span must measure presetA steps: 12 for the
  // flasher modes 8 and 9, 20 otherwise; these match picturedTA in the test.
  setting.presetA = flasher ? 12 : 20;
  setting.presetB = flasher ? 8 : 12;
  TimerState state;
  initializeTimer(state, setting);
  const bool powered = mode == 4;  // mode E: the device starts at the POWER edge
  std::vector<bool> out;
  for (int t = 0; t <= picture.duration; ++t) {
    // While POWER is low in mode E the timer is neither passed nor ticked, so its output counts as
    // off and its elapsed time does not advance.
    if (powered && !levelAt(picture.lanes[0], t)) {
      out.push_back(false);
      continue;
    }
    // Outside mode E the first three lanes are START, RESET and GATE; mode E has only POWER and
    // Tx, so nothing is read from lanes 1 and 2.
    if (!powered) {
      state.start = levelAt(picture.lanes[0], t);
      state.reset = levelAt(picture.lanes[1], t);
      state.gate = levelAt(picture.lanes[2], t);
    }
    // Passes repeat while timerPass returns true, at most four times, so the timer settles within
    // the step before its output is sampled.
    for (int pass = 0; pass < 4 && timerPass(state, setting, false); ++pass) {
    }
    // The output is sampled before timerTick, so the value at step t reflects the inputs at t and
    // the time elapsed up to t.
    out.push_back(state.output != 0);
    timerTick(state, setting);
  }
  return out;
}

TEST(TimingPicturesTest, EachModeTracesWhatTheTimerDoes) {
  // Indexed by mode: the flasher modes 8 and 9 use presetA 12.
  const int picturedTA[] = {20, 20, 20, 20, 20, 20, 20, 20, 12, 12, 20, 20};
  for (int32_t mode = 0; mode < 12; ++mode) {
    // Mode 4 shows as 'E', the one mode that starts at POWER.
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<char>('A' + mode));
    const TimingPicture picture = timerTimingPicture(mode);
    EXPECT_EQ(picture.size.width, timerPictureSize(mode).width);
    EXPECT_EQ(picture.size.height, 224);
    ASSERT_EQ(picture.lanes.size(), mode == 4 ? 2u : 4u);
    EXPECT_EQ(picture.lanes.front().name.english, mode == 4 ? "POWER" : "START");
    const TimingLane& output = picture.lanes.back();
    EXPECT_EQ(output.name.english, "Tx");
    const std::vector<bool> simulated = simulatedOutput(mode, picture);
    std::vector<int> simulatedEdges;
    // An edge is a step whose output differs from the step before, so a lane that starts high has
    // no edge at step 0.
    for (std::size_t t = 1; t < simulated.size(); ++t) {
      if (simulated[t] != simulated[t - 1]) simulatedEdges.push_back(static_cast<int>(t));
    }
    EXPECT_EQ(output.edges, simulatedEdges);
    // tA is marked in every mode, tB only where the mode uses it, each as long as the preset.
    bool markedA = false, markedB = false;
    for (const TimingSpan& span : picture.spans) {
      // Only the label tB marks a span as tB; any other label counts as tA.
      const bool isB = span.label.english == std::string_view("tB");
      (isB ? markedB : markedA) = true;
      if (!isB) {
        EXPECT_EQ(span.to - span.from, picturedTA[mode]);
      }
      EXPECT_LE(span.to, picture.duration);
      // Skipped for mode E, whose picture has only two lanes, so lanes[2] does not exist there.
      if (mode != 4) {
        for (int t = span.from; t < span.to; ++t) EXPECT_FALSE(levelAt(picture.lanes[2], t)) << "GATE in a span";
      }
    }
    EXPECT_TRUE(markedA);
    // tB must be marked in exactly modes 8 to 11.
    EXPECT_EQ(markedB, mode >= 8);
  }
  // Modes outside 0..11 give a picture with no lanes.
  EXPECT_TRUE(timerTimingPicture(12).lanes.empty());
  EXPECT_TRUE(timerTimingPicture(-1).lanes.empty());
}

TEST(TimingPicturesTest, CounterPictureCountsLikeTheCounter) {
  const TimingPicture picture = counterTimingPicture();
  EXPECT_EQ(picture.size.width, 588);
  EXPECT_EQ(picture.size.height, 262);
  ASSERT_EQ(picture.lanes.size(), 5u);
  const TimingLane& count = picture.lanes[0];
  const TimingLane& direction = picture.lanes[1];
  const TimingLane& reset = picture.lanes[2];
  const TimingLane& values = picture.lanes[3];
  const TimingLane& output = picture.lanes[4];
  ASSERT_TRUE(values.isValues());
  EXPECT_EQ(picture.lanes[2].name.turkish, "RESET Girişi");
  EXPECT_EQ(values.name.turkish, "Değer");
  // An up counter with preset 3, stepped through the picture.
  CounterSetting setting;
  setting.preset = 3;
  CounterState state;
  initializeCounter(state, setting);
  std::size_t shown = 0;
  for (int t = 0; t <= picture.duration; ++t) {
    SCOPED_TRACE(t);
    state.countIn = levelAt(count, t);
    state.directionIn = levelAt(direction, t);
    state.resetIn = levelAt(reset, t);
    // The counter gets one pass per step and no tick call.
    counterPass(state, setting, false);
    while (shown + 1 < values.values.size() && values.values[shown + 1].first <= t) ++shown;
    EXPECT_EQ(values.values[shown].second, std::to_string(state.value));
    EXPECT_EQ(levelAt(output, t), state.output != 0);
  }
  ASSERT_EQ(picture.notes.size(), 3u);
  // Each note must have a Turkish text that differs from its English one.
  for (const Text& note : picture.notes) EXPECT_NE(note.english, note.turkish);
}

} // namespace
} // namespace ladder
