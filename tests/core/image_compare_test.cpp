/*
 * Checks that comparing a project's transfer image with what a device holds finds no difference
 * after an unchanged download, and otherwise reports one difference per change. Each difference
 * gives its place, the project's text and the device's text, in the chosen language. A Device
 * built from a project copies the encoded program and parameter words and writes the valid marker
 * into them. Each test edits either the project or those device arrays, then compares them with
 * the image of the untouched project. The later tests cover three further cases: stray words
 * reported by number, CompareDecodedImages agreeing with CompareImages, and differenceCell turning
 * a diagram difference into a grid cell.
 */
#include "core/device/image_compare.hpp"

#include <gtest/gtest.h>

#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

ProgramModel pumpProject() {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1), I(2, true)}, coilQ(1));
  rung(m, 2, {Q(1)}, coilT(1));
  rung(m, 3, {T(1)}, coilA(5, CoilType::SetLatch));
  m.timer(1)->presetA = 500;
  m.menuParameters[0].item = 0;
  m.menuParameters[0].textA.assign("Sure");
  return m;
}

// The device's areas after a download of a project: its image, marked valid.
struct Device {
  std::array<uint16_t, kProgramWords> program;
  std::array<uint16_t, kParameterWords> parameters;
  explicit Device(const ProgramModel& project) {
    const TransferImage image = imageOf(project);
    program = image.deviceImage;
    parameters = image.deviceParameters;
    // Completes the device side as a download would leave it. The last test shows that a changed
    // marker word still compares equal.
    std::copy(kValidMarker.begin(), kValidMarker.end(), program.begin() + kValidityMarkerWord);
  }
};

TEST(ImageCompareTest, TheDeviceHoldingTheProjectIsEqual) {
  const ProgramModel project = pumpProject();
  const Device device(project);
  // The same project is on both sides, so the result must be marked equal and its difference list
  // must be empty.
  const ComparisonResult result = CompareImages(imageOf(project), device.program, device.parameters, Language::English);
  EXPECT_TRUE(result.equal);
  EXPECT_TRUE(result.differences.empty());
}

// Each change made on one side shows as one difference, in the user's words.
TEST(ImageCompareTest, DifferencesAreToldWhereTheUserSeesThem) {
  struct Case {
    const char* what;
    void (*change)(ProgramModel&);
    ImageDifference expected;
    std::string place;
  };
  const Case cases[] = {
      {"contact", [](ProgramModel& m) { *m.contact(2, 1) = I(3, true); },
       {DifferencePlace::Contact, 1, 2, 0, "I2 NC", "I3 NC"}, "Line 1, contact 2"},
      {"normally closed", [](ProgramModel& m) { m.contact(1, 1)->normallyClosed = 1; },
       {DifferencePlace::Contact, 1, 1, 0, "I1", "I1 NC"}, "Line 1, contact 1"},
      {"coil type", [](ProgramModel& m) { m.coil(3)->coilType = static_cast<int32_t>(CoilType::SetPulse); },
       {DifferencePlace::Coil, 3, 0, 0, "A5 SET, latch", "A5 SET, pulse"}, "Line 3, coil"},
      {"level coil", [](ProgramModel& m) { m.coil(1)->coilType = static_cast<int32_t>(CoilType::TogglePulse); },
       {DifferencePlace::Coil, 1, 0, 0, "Q1 coil, level", "Q1 Toggle, pulse"}, "Line 1, coil"},
      {"timer input", [](ProgramModel& m) { m.coil(2)->coilType = static_cast<int32_t>(TimerInput::Gate); },
       {DifferencePlace::Coil, 2, 0, 0, "T1 START", "T1 GATE"}, "Line 2, coil"},
      {"timer preset", [](ProgramModel& m) { m.timer(1)->presetA = 750; },
       {DifferencePlace::TimerPresetA, 0, 0, 1, "050.0", "075.0"}, "Timer 1 tA"},
      {"counter direction", [](ProgramModel& m) { m.counter(16)->direction = 1; },
       {DifferencePlace::CounterDirection, 0, 0, 16, "up", "down"}, "Counter 16 direction"},
      {"level-2 password", [](ProgramModel& m) { m.level2Password.assign("1111"); },
       {DifferencePlace::Level2Password, 0, 0, 0, "4826", "1111"}, "SET menu: level 2 password"},
      {"menu text", [](ProgramModel& m) { m.menuParameters[0].textA.assign("Time"); },
       {DifferencePlace::MenuEntry, 0, 0, 1, "level 1, T1.A, \"Sure\" / \"Parameter 1\"",
        "level 1, T1.A, \"Time\" / \"Parameter 1\""},
       "SET menu: entry 1"},
  };
  const ProgramModel project = pumpProject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes its own copy of the project, so the device differs by exactly one edit.
    ProgramModel changed = project;
    c.change(changed);
    const Device device(changed);
    const ComparisonResult result =
        CompareImages(imageOf(project), device.program, device.parameters, Language::English);
    EXPECT_FALSE(result.equal);
    // ASSERT rather than EXPECT, so that differences[0] below is never read from an empty list.
    ASSERT_EQ(result.differences.size(), 1u);
    EXPECT_EQ(result.differences[0], c.expected);
    EXPECT_EQ(differencePlaceText(result.differences[0], Language::English), c.place);
  }
}

TEST(ImageCompareTest, AWireAndAVerticalLinkAreTold) {
  const ProgramModel project = pumpProject();
  ProgramModel changed = project;
  // A branch under I1 on line 4.
  *changed.contact(1, 4) = I(7);
  *changed.link(1, 3) = static_cast<int32_t>(LinkShape::LeftRightDown);
  *changed.link(1, 4) = static_cast<int32_t>(LinkShape::LeftUp);
  const Device device(changed);
  const ComparisonResult result = CompareImages(imageOf(project), device.program, device.parameters, Language::Turkish);
  ASSERT_EQ(result.differences.size(), 3u);
  EXPECT_EQ(result.differences[0], (ImageDifference{DifferencePlace::Link, 3, 1, 0, "(yok)", "aşağı"}));
  EXPECT_EQ(result.differences[1], (ImageDifference{DifferencePlace::Contact, 4, 1, 0, "(boş)", "I7"}));
  EXPECT_EQ(result.differences[2], (ImageDifference{DifferencePlace::Link, 4, 1, 0, "(yok)", "yukarı"}));
  EXPECT_EQ(differencePlaceText(result.differences[1], Language::Turkish), "Satır 4, kontak 1");
}

// A word no project writes is listed by its number; the marker is not compared.
TEST(ImageCompareTest, WordsOutsideEveryRegionAreListedByNumber) {
  const ProgramModel project = pumpProject();
  Device device(project);
  // Both words are 0 in the project's image. Each is listed by its number with four-digit hex
  // texts, and each also counts as a problem of the device's image.
  device.program[230] = 0x0101;
  device.parameters[90] = 7;
  ComparisonResult result = CompareImages(imageOf(project), device.program, device.parameters, Language::English);
  EXPECT_FALSE(result.equal);
  ASSERT_EQ(result.differences.size(), 2u);
  EXPECT_EQ(result.differences[0], (ImageDifference{DifferencePlace::ProgramWord, 0, 0, 230, "0x0000", "0x0101"}));
  EXPECT_EQ(result.differences[1], (ImageDifference{DifferencePlace::ParameterWord, 0, 0, 90, "0x0000", "0x0007"}));
  EXPECT_EQ(differencePlaceText(result.differences[0], Language::English), "Program word 230");
  EXPECT_EQ(result.deviceProblems.size(), 2u);

  // A caller holding both decodings gets the same answer.
  const TransferImage image = imageOf(project);
  // Passing in the decodings that DecodeDeviceImage makes must give the same differences and the
  // same device problems as CompareImages.
  const ComparisonResult fromDecodings = CompareDecodedImages(
      image, DecodeDeviceImage(image.deviceImage, image.deviceParameters), device.program, device.parameters,
      DecodeDeviceImage(device.program, device.parameters), Language::English);
  EXPECT_EQ(fromDecodings.differences, result.differences);
  EXPECT_EQ(fromDecodings.deviceProblems, result.deviceProblems);

  Device marked(project);
  // Only the marker word differs, and the result is still equal.
  marked.program[kValidityMarkerWord] = 0x1234;
  EXPECT_TRUE(CompareImages(imageOf(project), marked.program, marked.parameters, Language::English).equal);
}

TEST(ImageCompareTest, DifferencesInTheDiagramSelectTheirCell) {
  const struct {
    ImageDifference difference;
    GridCell cell;
  } cases[] = {
      {{DifferencePlace::Contact, 7, 3, 0, "", ""}, {5, 7}},
      {{DifferencePlace::Link, 7, 3, 0, "", ""}, {6, 7}},
      {{DifferencePlace::Coil, 120, 0, 0, "", ""}, {11, 120}},
      {{DifferencePlace::Contact, 121, 3, 0, "", ""}, {0, 0}},
      {{DifferencePlace::Link, 7, 6, 0, "", ""}, {0, 0}},
      {{DifferencePlace::TimerPresetA, 0, 0, 4, "", ""}, {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(differenceCell(c.difference), c.cell);
}

} // namespace
} // namespace ladder
