/*
 * Checks the decoder that turns a device's program and parameter words back into a project model.
 * Round-trip tests build a model, encode it with imageOf and decode it. They then require that
 * encoding the result gives the same words, and that decoding it again gives the same model. Other
 * tests plant chosen shapes, texts or bad words, then check what the decoded model holds or which
 * problem is reported at which word. The last test only requires that random words decode and then
 * stay stable. problemsText renders problems in English for assertion messages.
 */
#include "core/device/image_decoder.hpp"

#include <gtest/gtest.h>

#include <random>

#include "core/check/syntax_check.hpp"
#include "core/device/image_compare.hpp"
#include "core/text/cp1254.hpp"
#include "diagram_builder.hpp"
#include "random_program.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// Decodes both areas of an encoded image, which is the starting point of most tests here.
DecodedImage decode(const TransferImage& image) { return DecodeDeviceImage(image.deviceImage, image.deviceParameters); }

std::string problemsText(const std::vector<ImageProblem>& problems) {
  std::string text;
  for (const auto& p : problems) text += imageProblemText(p, Language::English) + "\n";
  return text;
}

// Any program a user can download comes back with the same image, passes the
// check again, keeps its diagram cell for cell, and decoding it again changes
// nothing.
TEST(ImageDecoderTest, GeneratedProgramsComeBackWithTheSameImage) {
  // The fixed seed gives the same 3000 programs on every run, so a failing program number can be
  // reproduced.
  testing_program::RandomProgram programs(20261213);
  for (int i = 0; i < 3000; ++i) {
    const ProgramModel original = programs.next();
    // The generator must only produce programs that pass the check. The message, line, column and
    // number are printed so that a generator fault can be located.
    const auto error = CheckSyntax(original);
    ASSERT_FALSE(error.has_value()) << "generator, program " << i << ": message " << static_cast<int>(error->message) << " line "
                                    << error->line << " column " << error->gridColumn << " number " << error->number;
    const TransferImage image = imageOf(original);
    const DecodedImage decoded = decode(image);
    ASSERT_TRUE(decoded.complete()) << "program " << i << "\n" << problemsText(decoded.problems);
    // The decoded marker must read Invalid, as the marker test below shows for an image made by
    // imageOf.
    EXPECT_EQ(decoded.marker, MarkerState::Invalid);

    // Encoding the decoded model must reproduce both areas word for word. The diagram grids are
    // compared as well, because the image alone does not pin every link cell (see the links test).
    const TransferImage again = imageOf(decoded.model);
    ASSERT_EQ(again.deviceImage, image.deviceImage) << "program " << i;
    ASSERT_EQ(again.deviceParameters, image.deviceParameters) << "program " << i;
    ASSERT_FALSE(CheckSyntax(decoded.model).has_value()) << "program " << i;
    ASSERT_EQ(decoded.model.contactGrid, original.contactGrid) << "program " << i;
    ASSERT_EQ(decoded.model.linkGrid, original.linkGrid) << "program " << i;
    ASSERT_EQ(decoded.model.coilColumn, original.coilColumn) << "program " << i;

    // A second decode of the re-encoded image must match the first decoded model, so decoding
    // settles after one pass.
    const DecodedImage twice = decode(again);
    ASSERT_EQ(twice.model, decoded.model) << "program " << i;
  }
}

// Programs that need not pass the check (any link shape, any coil on any
// line) still keep their image, and decoding is stable.
TEST(ImageDecoderTest, UncheckedProgramsKeepTheirImage) {
  // These models skip the syntax check, so any link shape and any coil kind from the list can
  // appear on any line.
  std::mt19937 random(17);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int i = 0; i < 500; ++i) {
    ProgramModel m = emptyModel();
    for (int line = 1; line <= kLineCount; ++line) {
      for (int c = 1; c <= kContactColumnCount; ++c) {
        // Kinds run from 0 to 6. The resource number is drawn within that kind's count, and so is
        // the normally-closed flag; both stay 0 when the kind has no resources.
        const int kind = pick(0, 6);
        const int count = resourceCount(static_cast<ElementKind>(kind));
        *m.contact(c, line) = {kind, count ? pick(1, count) : 0, count ? pick(0, 1) : 0};
        *m.link(c, line) = pick(0, kLinkShapeCount - 1);
      }
      // Coils take only kinds 0, 3, 4, 5 or 6. Kinds 3 and 4 get a type from 0 to 5, other nonzero
      // kinds a type from 0 to 2, and kind 0 gets type 0.
      const int kind = std::array{0, 3, 4, 5, 6}[pick(0, 4)];
      const int count = resourceCount(static_cast<ElementKind>(kind));
      *m.coil(line) = {kind, count ? pick(1, count) : 0, kind == 3 || kind == 4 ? pick(0, 5) : kind ? pick(0, 2) : 0};
    }
    const TransferImage image = imageOf(m);
    const DecodedImage decoded = decode(image);
    // Here only the image words and a second decoding are compared, not the grids against m.
    ASSERT_TRUE(decoded.complete()) << i << "\n" << problemsText(decoded.problems);
    const TransferImage again = imageOf(decoded.model);
    ASSERT_EQ(again.deviceImage, image.deviceImage) << i;
    ASSERT_EQ(decode(again).model, decoded.model) << i;
  }
}

TEST(ImageDecoderTest, LinksTakeTheirArmsFromTheNeighbours) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1), I(2)}, coilQ(1));                          // a full rung
  *m.contact(1, 2) = I(3);                                     // a branch round I1
  *m.link(1, 1) = static_cast<int32_t>(LinkShape::LeftRightDown);
  *m.link(1, 2) = static_cast<int32_t>(LinkShape::LeftUp);
  *m.link(5, 3) = static_cast<int32_t>(LinkShape::UpDown);     // nothing beside it
  *m.link(5, 4) = static_cast<int32_t>(LinkShape::LeftRight);  // no contact, no coil: kept as a wire
  *m.link(5, 2) = static_cast<int32_t>(LinkShape::RightDown);  // no coil on line 2
  const DecodedImage decoded = decode(imageOf(m));
  ASSERT_TRUE(decoded.complete());
  EXPECT_EQ(*decoded.model.link(1, 1), static_cast<int32_t>(LinkShape::LeftRightDown));
  EXPECT_EQ(*decoded.model.link(1, 2), static_cast<int32_t>(LinkShape::LeftUp));
  EXPECT_EQ(*decoded.model.link(5, 3), static_cast<int32_t>(LinkShape::UpDown));
  EXPECT_EQ(*decoded.model.link(5, 4), static_cast<int32_t>(LinkShape::None));
  EXPECT_EQ(*decoded.model.link(5, 2), static_cast<int32_t>(LinkShape::LeftDown));  // a lone arm gets a left one
  EXPECT_EQ(*decoded.model.link(2, 1), static_cast<int32_t>(LinkShape::LeftRight));
}

// Comments, notes, language, diagram mode, port and file name are all given non-default values.
// After decoding they must equal what emptyModel holds, and so must the file version and the
// device code.
TEST(ImageDecoderTest, WhatTheDeviceNeverReceivesIsANewWork) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilQ(1));
  m.lineComments[0].assign("pump");
  m.inputNotes[0].comment.assign("start button");
  m.timer(1)->comment.assign("delay");
  m.languageTurkish = 0;
  m.diagramMode = 1;
  m.commPortNumber = 3;
  m.projectFileName = "/tmp/pump.ldr";
  const ProgramModel decoded = decode(imageOf(m)).model;
  ProgramModel fresh = emptyModel();
  EXPECT_EQ(decoded.lineComments, fresh.lineComments);
  EXPECT_EQ(decoded.inputNotes, fresh.inputNotes);
  EXPECT_EQ(decoded.timer(1)->comment, fresh.timer(1)->comment);
  EXPECT_EQ(decoded.infoScreens, fresh.infoScreens);
  EXPECT_EQ(decoded.languageTurkish, fresh.languageTurkish);
  EXPECT_EQ(decoded.diagramMode, fresh.diagramMode);
  EXPECT_EQ(decoded.commPortNumber, fresh.commPortNumber);
  EXPECT_EQ(decoded.fileVersion, fresh.fileVersion);
  EXPECT_EQ(decoded.deviceCode, fresh.deviceCode);
  EXPECT_TRUE(decoded.projectFileName.empty());
}

TEST(ImageDecoderTest, SetMenuAndLcdTextsComeBackAsTheDeviceShowsThem) {
  ProgramModel m = emptyModel();
  m.menuCodeEnabled = 1;
  m.level1Password.assign("0042");
  // A password comes back as four digits, so 12 reads as 0012 and 0042 keeps its leading zeros.
  m.level2Password.assign("12");  // the device reads 0012
  m.passwordMessageA.assignUtf8("Şifre İü");
  // A level value of 1 is level 2. Entry 0 is set at level 2 and entry 1 at level 1, so the
  // decoder has to reorder them.
  m.menuParameters[0] = {1, 3, {}, {}, {}};  // level 2, T2 tB
  m.menuParameters[1] = {0, 40, {}, {}, {}};  // level 1, C9
  m.menuParameters[0].textA.assignUtf8("Süre ö");
  m.menuParameters[0].textB.assign("Time  ");
  const DecodedImage decoded = decode(imageOf(m));
  ASSERT_TRUE(decoded.complete()) << problemsText(decoded.problems);
  const ProgramModel& d = decoded.model;
  EXPECT_EQ(d.menuCodeEnabled, 1);
  EXPECT_EQ(d.level1Password.bytes(), "0042");
  EXPECT_EQ(d.level2Password.bytes(), "0012");
  // The expected strings are the device's rendering, which differs from the assigned text in some
  // Turkish letters. cp1254ToUtf8 turns the stored bytes back into UTF-8 for comparison.
  EXPECT_EQ(cp1254ToUtf8(d.passwordMessageA.bytes()), "Şifre iÜ");
  // In the device's order: level 1 first.
  EXPECT_EQ(d.menuParameters[0].level, 0);
  EXPECT_EQ(d.menuParameters[0].item, 40);
  EXPECT_EQ(d.menuParameters[1].level, 1);
  EXPECT_EQ(d.menuParameters[1].item, 3);
  EXPECT_EQ(cp1254ToUtf8(d.menuParameters[1].textA.bytes()), "SÜre Ö");
  // The two trailing spaces assigned to textB are not kept.
  EXPECT_EQ(d.menuParameters[1].textB.bytes(), "Time");
  // The entry after the two used ones reads item -1.
  EXPECT_EQ(d.menuParameters[2].item, -1);
}

// A record without a parameter at level 2 moves the start of the (empty)
// level-2 list; it comes back so the image does too.
TEST(ImageDecoderTest, AnEmptyLevelTwoRecordKeepsTheListStart) {
  ProgramModel m = emptyModel();
  m.menuParameters[0].item = 7;
  m.menuParameters[4].level = 1;  // no parameter
  const TransferImage image = imageOf(m);
  // This check makes sure the encoded image really has the start moved, so the test exercises the
  // empty level-2 record.
  ASSERT_EQ(image.deviceImage[kLevel2ListStartWord], 6);
  const DecodedImage decoded = decode(image);
  ASSERT_TRUE(decoded.complete()) << problemsText(decoded.problems);
  EXPECT_EQ(imageOf(decoded.model).deviceImage, image.deviceImage);
}

// Several lines driving one output from the same side take the types the
// maps hold, in the device's type order.
TEST(ImageDecoderTest, CoilTypesAreSharedOutInTheMapsOrder) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilQ(2, CoilType::SetLatch));
  rung(m, 2, {I(2)}, coilQ(2, CoilType::Coil));
  rung(m, 3, {I(3)}, coilQ(2, CoilType::SetLatch));
  rung(m, 4, {I(4)}, coilA(9, CoilType::ResetPulse));
  const TransferImage image = imageOf(m);
  const DecodedImage decoded = decode(image);
  ASSERT_TRUE(decoded.complete());
  EXPECT_EQ(decoded.model.coil(1)->coilType, static_cast<int32_t>(CoilType::Coil));
  EXPECT_EQ(decoded.model.coil(2)->coilType, static_cast<int32_t>(CoilType::SetLatch));
  EXPECT_EQ(decoded.model.coil(3)->coilType, static_cast<int32_t>(CoilType::SetLatch));
  EXPECT_EQ(decoded.model.coil(4)->coilType, static_cast<int32_t>(CoilType::ResetPulse));
  EXPECT_EQ(imageOf(decoded.model).deviceImage, image.deviceImage);
}

// A fresh image's marker reads Invalid, and with the valid marker copied in it reads Valid and
// decodes with no problems. With one marker word changed it reads Corrupt, reported once at
// program word 2044.
TEST(ImageDecoderTest, TheMarkerIsReadAsValidInvalidOrCorrupt) {
  TransferImage image = imageOf(emptyModel());
  EXPECT_EQ(markerState(image.deviceImage), MarkerState::Invalid);
  std::copy(kValidMarker.begin(), kValidMarker.end(), image.deviceImage.begin() + kValidityMarkerWord);
  EXPECT_EQ(markerState(image.deviceImage), MarkerState::Valid);
  EXPECT_TRUE(decode(image).complete());
  image.deviceImage[kValidityMarkerWord + 3] = 0x5B;
  EXPECT_EQ(markerState(image.deviceImage), MarkerState::Corrupt);
  EXPECT_EQ(decode(image).problems, (std::vector<ImageProblem>{{ImageArea::Program, 2044, ImageFault::MarkerCorrupt}}));
}

// Each kind of image no project produces, planted in the image of a small
// program: reported at its word, and the rest still decodes.
TEST(ImageDecoderTest, MalformedImagesAreReportedAtTheirWord) {
  // Each case either replaces the word or ORs its value into it. It then expects its fault at
  // reportedWord, which can differ from the planted word. For example, clearing the word at 1056
  // is reported at word 888, and a bad word at 2045 is reported at 2044.
  struct Case {
    const char* what;
    ImageArea area;
    int word;
    uint16_t value;  // replaces the word (or is ORed in, see below)
    bool orIn;
    ImageFault fault;
    int reportedWord;
  };
  constexpr auto P = ImageArea::Program;
  constexpr auto R = ImageArea::Parameters;
  const Case cases[] = {
      {"contact code 0", P, 256 + 5, 0x0000, false, ImageFault::ContactWithoutResource, 261},
      {"contact with two mask bits", P, 256 + 5, 0x0103, false, ImageFault::ContactWithoutResource, 261},
      {"input 13", P, 376 + 5, 0x0210, false, ImageFault::ContactWithoutResource, 381},
      {"contact beyond the counters", P, 768 + 5, 0x0C01, false, ImageFault::ContactWithoutResource, 773},
      {"coil in byte 0", P, 887 + 6, 0x0001, false, ImageFault::CoilWithoutResource, 893},
      {"coil beyond the gate block", P, 887 + 6, 0x1701, false, ImageFault::CoilWithoutResource, 893},
      {"normally closed on a wire", P, 30, 0x0001, true, ImageFault::NormallyClosedWithoutContact, 30},
      {"normally-closed map high byte", P, 3, 0x0100, true, ImageFault::BitsOutsideMap, 3},
      {"link map high byte", P, 75 + 30, 0x8000, true, ImageFault::BitsOutsideMap, 105},
      {"level type of Q7 without a coil", P, 1056, 0x0040, true, ImageFault::CoilTypeWithoutCoil, 1056},
      {"SET pulse of A20 without a coil", P, 1071 + 3, 0x0008, true, ImageFault::CoilTypeWithoutCoil, 1074},
      {"output type word high byte", P, 1061, 0x0100, true, ImageFault::BitsOutsideMap, 1061},
      {"Q1 coil without its type", P, 1056, 0x0000, false, ImageFault::CoilWithoutType, 888},
      {"timer mode M", P, 1024, 12, false, ImageFault::TimerModeOutOfRange, 1024},
      {"fifth time unit", P, 1030, 4 * 32, false, ImageFault::TimerModeOutOfRange, 1030},
      {"counter direction high byte", P, 1041, 0x0200, true, ImageFault::BitsOutsideMap, 1041},
      {"password flag 2", P, 1088, 2, false, ImageFault::MenuFlagInvalid, 1088},
      {"level-1 password without its flag", P, 1089, 1234, false, ImageFault::MenuFlagInvalid, 1089},
      {"password 10000", P, 1090, 10000, false, ImageFault::PasswordOutOfRange, 1090},
      {"level-2 list start inside level 1", P, 1091, 2, false, ImageFault::MenuListMalformed, 1091},
      {"item 49", P, 1092, 49, false, ImageFault::MenuItemOutOfRange, 1092},
      {"LCD character 9", P, 1281, 128 * 'a' + 9, false, ImageFault::LcdCharacterInvalid, 1281},
      {"LCD word above 14 bits", P, 1296, 0x4000 | (128 * 'a' + 'b'), false, ImageFault::LcdCharacterInvalid, 1296},
      {"text on an entry without a parameter", P, 1296 + 16 * 3 + 2, 128 * 'x' + 'y', false,
       ImageFault::TextOnEmptyMenuEntry, 1346},
      {"word in the gap after the link maps", P, 230, 1, false, ImageFault::UnusedWordNotZero, 230},
      {"word after the menu lists", P, 1200, 7, false, ImageFault::UnusedWordNotZero, 1200},
      {"word after the menu texts", P, 2000, 5, false, ImageFault::UnusedWordNotZero, 2000},
      {"marker", P, 2045, 0x55, false, ImageFault::MarkerCorrupt, 2044},
      {"word 102 not 1", R, 102, 0, false, ImageFault::FixedWordWrong, 102},
      {"unused parameter word", R, 60, 1, false, ImageFault::UnusedWordNotZero, 60},
      {"counter preset 40000", R, 32, 40000, false, ImageFault::PresetOutOfRange, 32},
      {"timer time 10000 hundredths", R, 0, 10000, false, ImageFault::PresetOutOfRange, 0},
  };

  ProgramModel m = emptyModel();
  // The program has an input contact, a normally-closed A20, timer 3 driven through its gate coil,
  // timer 1 in hundredths and three menu entries, one of them at level 2. This puts in use the
  // words the cases plant next to.
  rung(m, 1, {I(1), A(20, true)}, coilQ(1));
  rung(m, 6, {T(3)}, coilT(3, TimerInput::Gate));
  m.timer(1)->unit = static_cast<int32_t>(TimeUnit::Hundredths);
  m.menuParameters[0].item = 4;
  m.menuParameters[1].item = 10;
  m.menuParameters[2].item = 33;
  m.menuParameters[2].level = 1;
  const TransferImage clean = imageOf(m);
  // The clean image must decode without problems, so any problem found below comes from the
  // planted word.
  ASSERT_TRUE(decode(clean).complete()) << problemsText(decode(clean).problems);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransferImage image = clean;
    uint16_t& word = c.area == P ? image.deviceImage[c.word] : image.deviceParameters[c.word];
    // Or-ing keeps the bits the program already set and adds the planted ones.
    word = c.orIn ? static_cast<uint16_t>(word | c.value) : c.value;
    const DecodedImage decoded = decode(image);
    ASSERT_FALSE(decoded.problems.empty());
    const ImageProblem expected{c.area, c.reportedWord, c.fault};
    // Other problems may be reported too; only the expected one is required.
    EXPECT_NE(std::find(decoded.problems.begin(), decoded.problems.end(), expected), decoded.problems.end())
        << problemsText(decoded.problems);
    // The rest is still there.
    EXPECT_EQ(*decoded.model.contact(1, 1), I(1));
    EXPECT_EQ(*decoded.model.contact(2, 1), A(20, true));
    // Timer 3's function must still equal its word in the clean image, taken modulo 32.
    EXPECT_EQ(decoded.model.timer(3)->function, clean.deviceImage[1026] % 32);
  }
}

TEST(ImageDecoderTest, ProblemsAreToldInBothLanguages) {
  const ImageProblem problem{ImageArea::Parameters, 32, ImageFault::PresetOutOfRange};
  EXPECT_EQ(imageProblemText(problem, Language::English), "parameter word 32: a preset outside its range");
  EXPECT_EQ(imageProblemText(problem, Language::Turkish), "parametre sözcüğü 32: aralığı dışında ön değer");
}

// Nothing crashes on arbitrary words, and what decodes is stable.
TEST(ImageDecoderTest, ArbitraryWordsNeverCrash) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> word(0, 0xFFFF);
  for (int i = 0; i < 200; ++i) {
    std::array<uint16_t, kProgramWords> program;
    std::array<uint16_t, kParameterWords> parameters;
    const int mask = i % 2 ? 0xFFFF : 0x0003;  // sparse images get past more checks
    for (auto& w : program) w = static_cast<uint16_t>(word(random) & mask);
    for (auto& w : parameters) w = static_cast<uint16_t>(word(random) & mask);
    const DecodedImage decoded = DecodeDeviceImage(program, parameters);
    // At least one problem is expected for random words. Whatever model comes out must re-encode
    // and decode back to itself.
    EXPECT_FALSE(decoded.problems.empty());
    TransferImage again = imageOf(decoded.model);
    EXPECT_EQ(decode(again).model, decoded.model);
  }
}

} // namespace
} // namespace ladder
