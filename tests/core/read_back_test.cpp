// What becomes of a program read out of a device: the read-back areas
// decoded into the work, the problems box's lines, and the comparison's
// verdict and lines.

#include "core/device/read_back.hpp"

#include <gtest/gtest.h>

#include "core/text/ui_texts.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

ProgramModel project() {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1), T(2, true)}, coilQ(1));
  rung(m, 2, {Q(1)}, coilT(2));
  m.timer(2)->presetA = 55;
  return m;
}

// The image a device holds after a download of the model.
TransferImage deviceHolding(const ProgramModel& model) {
  ProgramModel copy = model;
  TransferImage built;
  (void)PrepareDownload(copy, built);
  TransferImage image;
  image.imageReadBack = built.deviceImage;
  std::copy(kValidMarker.begin(), kValidMarker.end(), image.imageReadBack.begin() + kValidityMarkerWord);
  image.parametersReadBack = built.deviceParameters;
  return image;
}

TEST(ReadBackTest, TheReadAreasAreDecodedAndTheSessionSettingsStay) {
  // The project's own image arrays are left empty: only what was read counts.
  const TransferImage image = deviceHolding(project());
  DecodedImage decoded = DecodeReadBack(image);
  EXPECT_TRUE(decoded.complete());
  EXPECT_EQ(decoded.marker, MarkerState::Valid);

  struct Case {
    const char* name;
    int32_t languageTurkish, port, symbols;
  };
  for (const Case& c : {Case{"English, COM3, electrical", 0, 3, 1}, Case{"Turkish, COM1, ladder", 1, 1, 0}}) {
    SCOPED_TRACE(c.name);
    ProgramModel work = emptyModel();
    rung(work, 7, {A(3)}, coilA(4));
    work.languageTurkish = c.languageTurkish;
    work.commPortNumber = c.port;
    work.diagramMode = c.symbols;
    work.projectFileName = "/tmp/old.ldr";
    AdoptReadProgram(work, decoded.model);

    ProgramModel expected = project();
    expected.languageTurkish = c.languageTurkish;
    expected.commPortNumber = c.port;
    expected.diagramMode = c.symbols;
    expected.projectFileName.clear();
    EXPECT_EQ(work, expected);  // line 7 is gone, the device's lines are there, unnamed
  }
}

TEST(ReadBackTest, ProblemLinesAreCappedWithTheirCount) {
  struct Case {
    std::size_t problems, limit;
    std::size_t listed;     // problems listed one by one
    std::string moreCount;  // the count of the last line, empty when there is none
  };
  const Case cases[] = {
      {0, 20, 0, ""}, {3, 20, 3, ""}, {20, 20, 20, ""},
      {21, 20, 21, ""},  // one more problem takes the place its count would take
      {22, 20, 20, "2"}, {300, 20, 20, "280"},
  };
  for (const Language language : {Language::English, Language::Turkish}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.problems) + " problems, limit " + std::to_string(c.limit));
      std::vector<ImageProblem> problems;
      for (std::size_t i = 0; i < c.problems; ++i) {
        problems.push_back({ImageArea::Parameters, static_cast<int>(i), ImageFault::UnusedWordNotZero});
      }
      const std::vector<std::string> lines = imageProblemLines(problems, language, c.limit);
      ASSERT_EQ(lines.size(), c.listed + (c.moreCount.empty() ? 0 : 1));
      for (std::size_t i = 0; i < c.listed; ++i) EXPECT_EQ(lines[i], imageProblemText(problems[i], language)) << i;
      if (!c.moreCount.empty()) {
        std::string more(ui_text::kMoreProblems.in(language));
        more.replace(more.find("%1"), 2, c.moreCount);
        EXPECT_EQ(lines.back(), more);
      }
    }
  }
  EXPECT_EQ(imageProblemLines(std::vector<ImageProblem>(50), Language::English).size(), 50u);  // no limit given
}

TEST(ReadBackTest, TheProjectsImageIsComparedWithWhatWasRead) {
  const ProgramModel original = project();
  TransferImage image = deviceHolding(original);
  ProgramModel model = original;
  TransferImage built;
  (void)PrepareDownload(model, built);
  image.deviceImage = built.deviceImage;
  image.deviceParameters = built.deviceParameters;

  const ComparisonResult same = CompareReadBack(image, Language::English);
  EXPECT_TRUE(same.equal);
  EXPECT_EQ(comparisonSummary(same, Language::English), "The device holds this program.");
  EXPECT_EQ(comparisonSummary(same, Language::Turkish), "Cihaz bu programı içeriyor.");

  // The device's line 1 starts with I2 and its T2 counts to 56: the project
  // says I1 and 55.
  ProgramModel changed = original;
  *changed.contact(1, 1) = I(2);
  changed.timer(2)->presetA = 56;
  const TransferImage device = deviceHolding(changed);
  image.imageReadBack = device.imageReadBack;
  image.parametersReadBack = device.parametersReadBack;
  for (const Language language : {Language::English, Language::Turkish}) {
    SCOPED_TRACE(language == Language::English ? "English" : "Turkish");
    const ComparisonResult result = CompareReadBack(image, language);
    ASSERT_EQ(result.differences.size(), 2u);
    EXPECT_FALSE(result.equal);
    std::string summary(ui_text::kDeviceDiffers.in(language));
    summary.replace(summary.find("%1"), 2, "2");
    EXPECT_EQ(comparisonSummary(result, language), summary);
    ComparisonResult one = result;
    one.differences.pop_back();
    EXPECT_EQ(comparisonSummary(one, language), std::string(ui_text::kDeviceDiffersOnce.in(language)));

    const ImageDifference& contact = result.differences[0];
    EXPECT_EQ(contact.place, DifferencePlace::Contact);
    EXPECT_EQ(differenceCell(contact), (GridCell{1, 1}));
    EXPECT_NE(contact.project, contact.device);
    EXPECT_EQ(result.differences[1].place, DifferencePlace::TimerPresetA);
    EXPECT_EQ(differenceCell(result.differences[1]), GridCell{});
    // Place, then the project's value, then the device's, in the language's words.
    const Text kWords[] = {{": project ", ": proje "}, {", device ", ", cihaz "}};
    for (const ImageDifference& d : result.differences) {
      EXPECT_EQ(differenceLine(d, language),
                differencePlaceText(d, language) + std::string(kWords[0].in(language)) + d.project +
                    std::string(kWords[1].in(language)) + d.device);
    }
  }
}

} // namespace
} // namespace ladder
