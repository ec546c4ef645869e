/*
 * Checks ProgramModel and the edit operations from model_operations. It covers what Initialize_All
 * and InitializeLadder leave behind, how contact, link and coil operations change cells, and how
 * out-of-range positions are ignored. Accessors such as contact(column, line), link, coil and
 * timer take one-based numbers and return nullptr outside the model, and the operations then write
 * nothing. Label, number-character and link-set helpers are checked against tables of cases.
 */
#include "core/model/program_model.hpp"

#include <gtest/gtest.h>

#include "core/model/model_operations.hpp"

namespace ladder {
namespace {

ProgramModel freshModel() {
  ProgramModel model;
  Initialize_All(model);
  return model;
}

TEST(ProgramModelTest, ResetEmptiesTheDiagram) {
  ProgramModel model = freshModel();
  for (int line = 1; line <= kLineCount; ++line) {
    for (int column = 1; column <= kContactColumnCount; ++column) {
      ASSERT_EQ(*model.contact(column, line), ContactCell{});
      ASSERT_EQ(*model.link(column, line), 0);
    }
    ASSERT_EQ(*model.coil(line), CoilCell{});
    ASSERT_TRUE(model.lineComment(line)->empty());
  }
}

// Every timer gets mode 0, unit 1, preset A 10 and preset B 0; counters get preset 10 counting in
// direction 0. Both password levels are "4826" and Turkish is the language.
TEST(ProgramModelTest, ResetGivesTheDefaultRecords) {
  const ProgramModel model = freshModel();
  for (int k = 1; k <= kTimerCount; ++k) {
    SCOPED_TRACE(k);
    const TimerSetting& t = *model.timer(k);
    EXPECT_EQ(t.function, 0);
    EXPECT_EQ(t.unit, 1);
    EXPECT_EQ(t.presetA, 10);
    EXPECT_EQ(t.presetB, 0);
    EXPECT_EQ(t.showLadderComment, 0);
    EXPECT_TRUE(t.ladderComment.empty() && t.comment.empty());
  }
  for (int k = 1; k <= kCounterCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(model.counter(k)->preset, 10);
    EXPECT_EQ(model.counter(k)->direction, 0);
  }
  EXPECT_EQ(model.menuCodeEnabled, 0);
  EXPECT_EQ(model.level1Password.bytes(), "4826");
  EXPECT_EQ(model.level2Password.bytes(), "4826");
  EXPECT_EQ(model.passwordMessageA.utf8(), "     Şifre:");
  EXPECT_EQ(model.passwordMessageB.utf8(), "    Password:");
  EXPECT_EQ(model.languageTurkish, 1);
  EXPECT_EQ(model.commPortNumber, 1);
  EXPECT_EQ(model.diagramMode, 0);
  EXPECT_TRUE(model.projectFileName.empty());
}

// menuParameters and infoScreens are zero-based, so entry 1 is index 0. Each record holds two
// texts, an item of -1 and a zero level or duration.
TEST(ProgramModelTest, ResetNamesMenuEntriesAndInfoScreens) {
  const ProgramModel model = freshModel();
  const struct {
    int entry;
    const char* textA;
    const char* textB;
  } menu[] = {{1, "Parametre 1", "Parameter 1"}, {9, "Parametre 9", "Parameter 9"},
              {12, "Parametre 12", "Parameter 12"}, {32, "Parametre 32", "Parameter 32"}};
  for (const auto& c : menu) {
    SCOPED_TRACE(c.entry);
    const MenuParameter& p = model.menuParameters[c.entry - 1];
    EXPECT_EQ(p.textA.bytes(), c.textA);
    EXPECT_EQ(p.textB.bytes(), c.textB);
    EXPECT_EQ(p.item, -1);
    EXPECT_EQ(p.level, 0);
  }
  EXPECT_EQ(model.infoScreens[0].textA.bytes(), "Bilgi Notu:1");
  EXPECT_EQ(model.infoScreens[7].textA.bytes(), "Bilgi Notu:8");
  EXPECT_EQ(model.infoScreens[7].textB.bytes(), "Info Note: 8");
  EXPECT_EQ(model.infoScreens[7].item, -1);
  EXPECT_EQ(model.infoScreens[7].duration, 0);
}

// Initialize_All keeps fileVersion and deviceCode, while language, port, diagram mode and file
// name go back to their reset values.
TEST(ProgramModelTest, NewWorkKeepsTheHeaderVersionButResetsLanguagePortAndStyle) {
  ProgramModel model = freshModel();
  model.fileVersion = 10;
  model.deviceCode = 1;
  model.languageTurkish = 0;
  model.commPortNumber = 3;
  model.diagramMode = 1;
  model.projectFileName = "/tmp/pump.ldr";
  Initialize_All(model);
  EXPECT_EQ(model.fileVersion, 10);
  EXPECT_EQ(model.deviceCode, 1);
  EXPECT_EQ(model.languageTurkish, 1);
  EXPECT_EQ(model.commPortNumber, 1);
  EXPECT_EQ(model.diagramMode, 0);
  EXPECT_TRUE(model.projectFileName.empty());
}

// ContactCell compares as kind, number and normally-closed flag. SetContact changes the element
// but keeps the flag set by NormallyClosedClick, and NormallyOpenClick clears it.
TEST(ProgramModelTest, ContactOperationsKeepTheNormallyClosedFlag) {
  ProgramModel model = freshModel();
  SetContact(model, 2, 5, ElementKind::Input, 3);
  NormallyClosedClick(model, 2, 5);
  SetContact(model, 2, 5, ElementKind::Counter, 4);
  EXPECT_EQ(*model.contact(2, 5), (ContactCell{6, 4, 1}));

  NormallyOpenClick(model, 2, 5);
  EXPECT_EQ(model.contact(2, 5)->normallyClosed, 0);

  // Normally closed on an empty position leaves the flag at 0.
  NormallyClosedClick(model, 3, 5);
  EXPECT_EQ(model.contact(3, 5)->normallyClosed, 0);

  // LinkContactClick gives the empty cell {1, 0, 0}: number 0 with the flag clear.
  LinkContactClick(model, 3, 5);
  EXPECT_EQ(*model.contact(3, 5), (ContactCell{1, 0, 0}));

  DeleteContact(model, 2, 5);
  EXPECT_EQ(*model.contact(2, 5), ContactCell{});

  // Cross is stored as link code 7. ClearContact_Link then clears both the contact and the link at
  // that position.
  SetLink(model, 4, 7, LinkShape::Cross);
  EXPECT_EQ(*model.link(4, 7), 7);
  SetContact(model, 4, 7, ElementKind::Output, 1);
  ClearContact_Link(model, 4, 7);
  EXPECT_EQ(*model.contact(4, 7), ContactCell{});
  EXPECT_EQ(*model.link(4, 7), 0);
}

TEST(ProgramModelTest, CoilOperations) {
  ProgramModel model = freshModel();
  SetCoil(model, 10, ElementKind::Output, 2);
  // CoilCell compares as kind, number and coil type.
  SetCoilType(model, 10, ElementKind::Output, static_cast<int32_t>(CoilType::SetPulse));
  EXPECT_EQ(*model.coil(10), (CoilCell{3, 2, 4}));

  // A new coil element starts with coil type 0.
  SetCoil(model, 10, ElementKind::Timer, 5);
  EXPECT_EQ(*model.coil(10), (CoilCell{5, 5, 0}));

  // A counter input type chosen while the coil is a timer changes nothing.
  SetCoilType(model, 10, ElementKind::Counter, static_cast<int32_t>(CounterInput::Direction));
  EXPECT_EQ(model.coil(10)->coilType, 0);
  // A coil type is accepted only together with the kind that matches the coil's element.
  SetCoilType(model, 10, ElementKind::Timer, static_cast<int32_t>(TimerInput::Gate));
  EXPECT_EQ(model.coil(10)->coilType, 2);

  model.lineComment(10)->assign("Motor");
  // ClearCoil_Comment empties the coil and the line comment together, while DeleteCoil clears only
  // the coil.
  ClearCoil_Comment(model, 10);
  EXPECT_EQ(*model.coil(10), CoilCell{});
  EXPECT_TRUE(model.lineComment(10)->empty());

  SetCoil(model, 11, ElementKind::AuxCoil, 32);
  DeleteCoil(model, 11);
  EXPECT_EQ(*model.coil(11), CoilCell{});
}

TEST(ProgramModelTest, PositionsOutsideTheDiagramChangeNothing) {
  ProgramModel model = freshModel();
  const ProgramModel before = model;
  const struct {
    int column;
    int line;
  } outside[] = {{0, 1}, {6, 1}, {1, 0}, {1, 121}, {-1, -1}};
  for (const auto& p : outside) {
    SCOPED_TRACE(testing::Message() << p.column << "," << p.line);
    EXPECT_EQ(model.contact(p.column, p.line), nullptr);
    EXPECT_EQ(model.link(p.column, p.line), nullptr);
    SetContact(model, p.column, p.line, ElementKind::Input, 1);
    NormallyClosedClick(model, p.column, p.line);
    SetLink(model, p.column, p.line, LinkShape::Cross);
    ClearContact_Link(model, p.column, p.line);
    SetCoil(model, p.line, ElementKind::Output, 1);
    SetCoilType(model, p.line, ElementKind::Output, 1);
    ClearCoil_Comment(model, p.line);
  }
  EXPECT_EQ(model, before);
  // Timers run 1..16. note() only returns input, output and aux records, so a timer number gives
  // nullptr.
  EXPECT_EQ(model.timer(0), nullptr);
  EXPECT_EQ(model.timer(17), nullptr);
  EXPECT_NE(model.timer(16), nullptr);
  EXPECT_EQ(model.counter(17), nullptr);
  EXPECT_EQ(model.note(ElementKind::Input, 13), nullptr);
  EXPECT_EQ(model.note(ElementKind::Output, 9), nullptr);
  EXPECT_NE(model.note(ElementKind::AuxCoil, 32), nullptr);
  EXPECT_EQ(model.note(ElementKind::Timer, 1), nullptr);
}

// InitializeLadder empties a line comment by its length alone, so raw[1] still holds 'L' from the
// old text.
TEST(ProgramModelTest, ResetKeepsRemnantsAfterTheLength) {
  ProgramModel model = freshModel();
  model.lineComment(3)->assign("Long comment text");
  InitializeLadder(model);
  EXPECT_TRUE(model.lineComment(3)->empty());
  EXPECT_EQ(model.lineComment(3)->raw[1], 'L');
}

TEST(ProgramModelTest, NumberCharactersAndLabels) {
  const struct {
    ElementKind kind;
    int32_t number;
    const char* label;
  } cases[] = {
      {ElementKind::Input, 9, "I9"},     {ElementKind::Input, 12, "IC"},   {ElementKind::AuxCoil, 32, "AW"},
      {ElementKind::AuxCoil, 10, "AA"},  {ElementKind::Timer, 16, "TG"},   {ElementKind::Counter, 1, "C1"},
      {ElementKind::Output, 8, "Q8"},    {ElementKind::Input, 36, "I?"},   {ElementKind::Input, 0, "I?"},
      {ElementKind::Wire, 0, "??"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(elementLabel(c.kind, c.number), c.label);
  }
  EXPECT_EQ(numberChar(32), 'W');
  EXPECT_EQ(numberChar(10), 'A');
  EXPECT_EQ(numberChar(35), 'Z');
}

TEST(ProgramModelTest, LinkDirectionSetsFollowTheShapes) {
  // Sides of each shape: right, left, up, down.
  const struct {
    LinkShape shape;
    bool right, left, up, down;
  } shapes[] = {
      {LinkShape::None, false, false, false, false},       {LinkShape::LeftRight, true, true, false, false},
      {LinkShape::LeftRightDown, true, true, false, true}, {LinkShape::LeftRightUp, true, true, true, false},
      {LinkShape::UpDownRight, true, false, true, true},   {LinkShape::UpDownLeft, false, true, true, true},
      {LinkShape::UpDown, false, false, true, true},       {LinkShape::Cross, true, true, true, true},
      {LinkShape::LeftDown, false, true, false, true},     {LinkShape::RightDown, true, false, false, true},
      {LinkShape::LeftUp, false, true, true, false},       {LinkShape::RightUp, true, false, true, false},
  };
  for (const auto& s : shapes) {
    const auto code = static_cast<int32_t>(s.shape);
    SCOPED_TRACE(code);
    EXPECT_EQ(linkInSet(kLinkRightSet, code), s.right);
    EXPECT_EQ(linkInSet(kLinkLeftSet, code), s.left);
    EXPECT_EQ(linkInSet(kLinkUpSet, code), s.up);
    EXPECT_EQ(linkInSet(kLinkDownSet, code), s.down);
  }
  // Codes -1, 12 and larger belong to no set, including values past 31.
  for (int32_t code : {-1, 12, 31, 32, 1000}) {
    EXPECT_FALSE(linkInSet(kLinkRightSet | kLinkLeftSet | kLinkUpSet | kLinkDownSet, code)) << code;
  }
}

// Number 0 is valid only for Wire. toElementKind and toLinkShape return empty for codes outside
// their enums, and isValidCoilType depends on the order of its two arguments.
TEST(ProgramModelTest, RangeHelpers) {
  EXPECT_TRUE(isValidNumber(ElementKind::Input, 12));
  EXPECT_FALSE(isValidNumber(ElementKind::Input, 13));
  EXPECT_FALSE(isValidNumber(ElementKind::Output, 9));
  EXPECT_TRUE(isValidNumber(ElementKind::AuxCoil, 32));
  EXPECT_FALSE(isValidNumber(ElementKind::Timer, 0));
  EXPECT_TRUE(isValidNumber(ElementKind::Wire, 0));
  EXPECT_FALSE(isValidNumber(ElementKind::Wire, 1));
  EXPECT_FALSE(toElementKind(7).has_value());
  EXPECT_FALSE(toElementKind(-1).has_value());
  EXPECT_FALSE(toLinkShape(12).has_value());
  EXPECT_FALSE(isValidCoilKind(2));
  EXPECT_TRUE(isValidCoilType(3, 5));
  EXPECT_FALSE(isValidCoilType(5, 3));
  EXPECT_FALSE(isValidCoilType(0, 1));
}

} // namespace
} // namespace ladder
