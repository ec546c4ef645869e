/*
 * Tests PrepareDownload, which turns a ProgramModel into a TransferImage holding the device's word
 * image, a parameter block and read-back buffers. It also sorts the model's menu records by level
 * and reports whether it could. The encoders for operand codes and LCD text are checked on their
 * own. The other tests build a small diagram, then read expected words at fixed indexes of
 * deviceImage and deviceParameters.
 */
#include "core/device/device_image.hpp"

#include <gtest/gtest.h>

#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// Fails the test, without stopping it, when the menu records could not be arranged.
TransferImage build(ProgramModel& m) {
  TransferImage image;
  EXPECT_TRUE(PrepareDownload(m, image).menuArranged);
  return image;
}

TEST(DeviceImageTest, EmptyProgram) {
  ProgramModel m = emptyModel();
  const TransferImage image = build(m);
  const auto& w = image.deviceImage;
  for (int c = 0; c < kContactColumnCount; ++c) {
    // An empty contact position still encodes as 0x0001, so the operand words of empty lines are
    // not zero.
    for (int line = 1; line <= kLineCount; ++line) ASSERT_EQ(w[kContactOperandBase[c] + line], 0x0001);
  }
  for (int line = 1; line <= kLineCount; ++line) ASSERT_EQ(w[kCoilOperandBase + line], 0);
  for (int i = 0; i < 225; ++i) ASSERT_EQ(w[i], 0) << i;  // normally-closed and link maps
  // The mode word is function plus 32 times unit: the default reads 32, and DiagramMaps checks
  // function 10 with unit 3 as 10 + 96 = 106.
  for (int t = 1; t <= kTimerCount; ++t) EXPECT_EQ(w[kTimerModeBase + t], 32);  // mode A, unit 1
  EXPECT_EQ(w[1088], 0);
  EXPECT_EQ(w[1089], 0);
  EXPECT_EQ(w[1090], 4826);
  EXPECT_EQ(w[1091], 2);
  EXPECT_EQ(w[1092], 0);
  EXPECT_EQ(w[1093], 0);
  for (int i = 0; i < 16 * kMenuEntryCount; ++i) ASSERT_EQ(w[kMenuTextWords + i], 0x1020) << i;
  for (int i = 2044; i < 2048; ++i) EXPECT_EQ(w[i], 0);
  // Every word outside the regions stays 0.
  for (int gap : {225, 255, 496, 511, 752, 767, 1008, 1023, 1042, 1055, 1086, 1087, 1126, 1279, 1808, 2043}) {
    EXPECT_EQ(w[gap], 0) << gap;
  }
  // The read-back buffers start at 0xFFFF at the indexes checked here.
  EXPECT_EQ(image.imageReadBack[0], 0xFFFF);
  EXPECT_EQ(image.parametersReadBack[127], 0xFFFF);

  const auto& p = image.deviceParameters;
  for (int t = 1; t <= kTimerCount; ++t) {
    // Each timer takes two parameter words, presetA then presetB; counter k sits at index 31 + k,
    // so counter 16 is at 47.
    EXPECT_EQ(p[2 * (t - 1)], 10);
    EXPECT_EQ(p[2 * (t - 1) + 1], 0);
  }
  for (int k = 1; k <= kCounterCount; ++k) EXPECT_EQ(p[31 + k], 10);
  EXPECT_EQ(p[100], 0);
  EXPECT_EQ(p[101], 0);
  EXPECT_EQ(p[102], 1);
  EXPECT_EQ(p[48], 0);
}

TEST(DeviceImageTest, OperandCodes) {
  // The codes are computed when the array is built, so the loop only compares each one with its
  // expected word. Kinds or types the encoders do not know give 0x0001 for a contact and 0 for a
  // coil.
  const struct {
    const char* name;
    uint16_t code;
    uint16_t expected;
  } cases[] = {
      {"number 9 of a block at byte 3", OperandCode(3, 9), 0x0401},
      {"number 0", OperandCode(3, 0), 0},
      {"negative number", OperandCode(3, -5), 0},
      {"empty position", contactOperandCode({0, 0, 0}), 0x0001},
      {"wire", contactOperandCode({1, 0, 0}), 0x0002},
      {"kind no editor writes", contactOperandCode({9, 1, 0}), 0x0001},
      {"input 1", contactOperandCode(I(1)), 0x0101},
      {"input 12", contactOperandCode(I(12)), 0x0208},
      {"auxiliary coil 32 contact", contactOperandCode(A(32)), 0x0680},
      {"output 8 contact", contactOperandCode(Q(8)), 0x0780},
      {"timer 16 contact", contactOperandCode(T(16)), 0x0980},
      {"counter 1 contact", contactOperandCode(C(1)), 0x0A01},
      {"Q1 coil", coilOperandCode(coilQ(1)), 0x0101},
      {"Q1 toggle", coilOperandCode(coilQ(1, CoilType::TogglePulse)), 0x0101},
      {"Q1 RESET pulse", coilOperandCode(coilQ(1, CoilType::ResetPulse)), 0x0201},
      {"A32 SET latch", coilOperandCode(coilA(32, CoilType::SetLatch)), 0x0680},
      {"A32 RESET latch", coilOperandCode(coilA(32, CoilType::ResetLatch)), 0x0A80},
      {"T1 START", coilOperandCode(coilT(1, TimerInput::Start)), 0x0B01},
      {"T9 RESET", coilOperandCode(coilT(9, TimerInput::Reset)), 0x0E01},
      {"T16 GATE", coilOperandCode(coilT(16, TimerInput::Gate)), 0x1680},
      {"C16 RESET", coilOperandCode(coilC(16, CounterInput::Reset)), 0x1080},
      {"C1 DIRECTION", coilOperandCode(coilC(1, CounterInput::Direction)), 0x1101},
      {"C1 COUNT", coilOperandCode(coilC(1, CounterInput::Count)), 0x1301},
      {"no coil", coilOperandCode({0, 0, 0}), 0},
      {"timer coil type 3", coilOperandCode({5, 1, 3}), 0},
      {"output coil type 6", coilOperandCode({3, 1, 6}), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.code, c.expected) << c.name;
}

TEST(DeviceImageTest, DiagramMaps) {
  ProgramModel m = emptyModel();
  rung(m, 10, {I(1), {1, 0, 1}, I(2, true)}, coilQ(5, CoilType::ResetLatch));
  *m.contact(1, 11) = {0, 0, 1};  // a flag on an empty position
  *m.link(2, 9) = static_cast<int32_t>(LinkShape::UpDownRight);
  *m.link(4, 120) = static_cast<int32_t>(LinkShape::RightUp);
  *m.coil(12) = coilA(10, CoilType::SetPulse);
  *m.coil(13) = coilT(2, TimerInput::Gate);
  m.timer(3)->function = 10;
  m.timer(3)->unit = 3;
  m.counter(9)->direction = 1;
  const TransferImage image = build(m);
  const auto& w = image.deviceImage;

  EXPECT_EQ(w[15 * 2 + 1], 0x02);   // I2 normally closed, column 3, line 10
  EXPECT_EQ(w[15 * 1 + 1], 0);      // the wire's flag sets nothing
  EXPECT_EQ(w[1], 0);               // nor does an empty position's
  EXPECT_EQ(w[75 + 30 + 1], 0x01);  // column 2, line 9 joins the line below
  EXPECT_EQ(w[90 + 30 + 1], 0x01);  // and the line above
  EXPECT_EQ(w[75 + 90 + 14], 0);    // column 4, line 120: up only
  EXPECT_EQ(w[90 + 90 + 14], 0x80);
  EXPECT_EQ(w[511 + 10], 0x0102);   // column 3 operand of line 10: I2
  EXPECT_EQ(w[887 + 10], 0x0210);   // Q5 RESET latch
  EXPECT_EQ(w[1076], 0x10);         // bit 4 of the RESET-latch group
  EXPECT_EQ(w[1073], 0x02);         // A10 SET pulse: bit 1 of word 1073
  EXPECT_EQ(w[1056] | w[1061] | w[1066], 0);  // timer coils set no coil-type bit
  EXPECT_EQ(w[1026], 10 + 32 * 3);
  EXPECT_EQ(w[1040], 0);
  // Counter directions are bits as well: counter 9 is bit 0 of the second word.
  EXPECT_EQ(w[1041], 0x01);
}

TEST(DeviceImageTest, MenuListsPasswordsAndTexts) {
  ProgramModel m = emptyModel();
  // Records 1..5: three level-1 items and two level-2 items, mixed.
  const struct {
    int record, level, item;
  } records[] = {{1, 1, 40}, {2, 0, 0}, {3, 0, 5}, {4, 1, 47}, {5, 0, 31}};
  for (const auto& r : records) {
    m.menuParameters[r.record - 1].level = r.level;
    m.menuParameters[r.record - 1].item = r.item;
  }
  m.menuParameters[0].textA.assignUtf8("Şifre");
  m.menuParameters[0].textB.assign("ABCDEFGHIJKLMNOPQRST");
  m.menuCodeEnabled = 1;
  m.level1Password.assign("0471");
  m.level2Password.assign("0009");
  const TransferImage image = build(m);
  const auto& w = image.deviceImage;

  // Each entry is the item plus one, and each level's list ends with 0. Level-0 records 2, 3 and 5
  // give 1, 6, 32; level-1 records 1 and 4 give 41, 48.
  const uint16_t expected[] = {1, 6, 32, 0, 41, 48, 0};  // level 1, 0, level 2, 0
  for (int i = 0; i < 7; ++i) EXPECT_EQ(w[1092 + i], expected[i]) << 1092 + i;
  EXPECT_EQ(w[1091], 5);
  // Word 1091 holds the offset from itself to the level-2 list: 1091 + 5 = 1096, where 41 is.
  EXPECT_EQ(w[1091 + w[1091]], 41);  // the first level-2 entry
  EXPECT_EQ(w[1088], 1);
  // Passwords are stored as numbers, so the leading zeros of 0471 and 0009 drop.
  EXPECT_EQ(w[1089], 471);
  EXPECT_EQ(w[1090], 9);

  // The records were put in order by level; the former record 1 is now 4.
  EXPECT_EQ(m.menuParameters[3].item, 40);
  // Records take 16 text words each, and index 3 is the former record 1. Each word is 128 times a
  // textB character plus the LCD code of the matching textA character.
  const uint16_t* text = &w[1296 + 16 * 3];
  EXPECT_EQ(text[0], 128 * 'A' + 2);    // Ş
  EXPECT_EQ(text[1], 128 * 'B' + 'i');
  EXPECT_EQ(text[4], 128 * 'E' + 'e');
  EXPECT_EQ(text[5], 128 * 'F' + ' ');
  // Past the five letters of textA, its positions read as spaces.
  EXPECT_EQ(text[15], 128 * 'P' + ' ');  // the 16th character; the rest is cut

  // MenuCodeEnabled 0: words 1088 and 1089 stay 0, 1090 still holds level 2.
  m.menuCodeEnabled = 0;
  const TransferImage plain = build(m);
  EXPECT_EQ(plain.deviceImage[1088], 0);
  EXPECT_EQ(plain.deviceImage[1089], 0);
  EXPECT_EQ(plain.deviceImage[1090], 9);
}

TEST(DeviceImageTest, LcdCharacters) {
  const struct {
    const char* utf8;
    std::array<uint8_t, 16> lcd;
  } cases[] = {
      {"Şifre", {2, 'i', 'f', 'r', 'e', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}},
      {"ĞğŞşÇçıÜüÖöİ", {0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 8, 'i', ' ', ' ', ' ', ' '}},
      {"0123456789ABCDEF", {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'}},
      {"é€\t~", {' ', ' ', ' ', '~', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}},
      {"", {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}},
  };
  // Each text is padded with spaces to 16 LCD codes. Turkish letters map to small codes, with
  // upper and lower Ü sharing one, upper and lower Ö sharing one, and İ becoming plain 'i'.
  // Characters without a code, such as é or a tab, become spaces, while ~ passes through.
  for (const auto& c : cases) EXPECT_EQ(ConvertToLCDText(utf8ToCp1254(c.utf8)), c.lcd) << c.utf8;
  // With both texts empty, each word is 128 * ' ' + ' ' = 128 * 32 + 32 = 0x1020, the value every
  // menu text word of an empty program holds.
  EXPECT_EQ(lcdTextWords("", "")[0], 0x1020);
}

TEST(DeviceImageTest, Parameters) {
  ProgramModel m = emptyModel();
  m.timer(1)->presetA = 9999;
  m.timer(16)->presetB = 5999;
  m.counter(16)->preset = 32767;
  const TransferImage image = build(m);
  EXPECT_EQ(image.deviceParameters[0], 9999);
  EXPECT_EQ(image.deviceParameters[31], 5999);
  EXPECT_EQ(image.deviceParameters[47], 32767);
}

TEST(DeviceImageTest, ArrangeMenuItemsInOrderByLevel) {
  ProgramModel m = emptyModel();
  m.menuParameters[0].item = -1;  // no parameter
  m.menuParameters[0].textA.assign("kept");
  m.menuParameters[1] = {1, 3, {}, {}, {}};
  m.menuParameters[2] = {0, 7, {}, {}, {}};
  m.menuParameters[3] = {0, 9, {}, {}, {}};
  // Records with a parameter come first, level 0 before level 1, each group in record order;
  // records with item -1 follow, so "kept" lands at index 3.
  ASSERT_TRUE(ArrangeMenuItemsInOrderByLevel(m));
  EXPECT_EQ(m.menuParameters[0].item, 7);
  EXPECT_EQ(m.menuParameters[1].item, 9);
  EXPECT_EQ(m.menuParameters[2].item, 3);
  EXPECT_EQ(m.menuParameters[3].textA.bytes(), "kept");  // first record without a parameter
  EXPECT_EQ(m.menuParameters[4].textA.bytes(), "Parametre 5");

  // A record with a parameter at a level no editor writes: refused, unchanged.
  m.menuParameters[10] = {2, 4, {}, {}, {}};
  const ProgramModel before = m;
  EXPECT_FALSE(ArrangeMenuItemsInOrderByLevel(m));
  // The refusal is all or nothing: no record moves when any record with a parameter has an unknown
  // level.
  EXPECT_EQ(m, before);
  TransferImage image;
  EXPECT_FALSE(PrepareDownload(m, image).menuArranged);  // building goes on with the records as they are
  // Word 1090 matching the empty program shows the rest of the image was still built.
  EXPECT_EQ(image.deviceImage[1090], 4826);
}

} // namespace
} // namespace ladder
