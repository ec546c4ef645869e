/*
 * Checks the preset text of timers. Unit 0 is seconds with hundredths, 1 seconds with tenths, 2
 * minutes:seconds and 3 hours:minutes. Preset B shows dashes in modes that do not use it.
 */
#include "core/text/time_display.hpp"

#include <gtest/gtest.h>

namespace ladder {
namespace {

TEST(TimeDisplayTest, Formats) {
  const struct {
    int32_t value, unit;
    bool presetB;
    int32_t mode;
    const char* text;
  } cases[] = {
      {10, 1, false, 0, "001.0"},  {5, 0, false, 0, "00.05"},   {150, 0, false, 0, "01.50"},
      {150, 1, false, 0, "015.0"}, {125, 2, false, 0, "02:05"}, {150, 2, false, 0, "02:30"},
      {90, 3, false, 0, "01:30"},  {5999, 2, false, 0, "99:59"}, {9999, 1, false, 0, "999.9"},
      {0, 0, false, 0, "00.00"},   {7, 0, true, 0, "--.--"},    {7, 1, true, 3, "---.-"},
      {7, 2, true, 7, "--:--"},    {7, 3, true, 8, "00:07"},    {20, 1, true, 11, "002.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeDisplay(c.value, c.unit, c.presetB, c.mode), c.text) << c.value << " unit " << c.unit;
  }
}

// The panel pads the dashed form with two leading spaces, while mode 9 shows the value.
TEST(TimeDisplayTest, PanelPresetB) {
  EXPECT_EQ(panelPresetBText(0, 0, 0), "  --.--");
  EXPECT_EQ(panelPresetBText(0, 1, 4), "  ---.-");
  EXPECT_EQ(panelPresetBText(30, 1, 9), "003.0");
}

TEST(TimeDisplayTest, ModesUsingPresetB) {
  // Only modes 8 to 11 use preset B, and modes outside 0..11 give false.
  for (int mode = 0; mode < 12; ++mode) EXPECT_EQ(modeUsesPresetB(mode), mode >= 8) << mode;
  EXPECT_FALSE(modeUsesPresetB(12));
  EXPECT_FALSE(modeUsesPresetB(-1));
}

} // namespace
} // namespace ladder
