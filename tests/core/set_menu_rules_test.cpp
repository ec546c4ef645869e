// The LCD settings window's rules: record moves, Delete Line and Arrange,
// the table and preview texts in both languages, the passwords, the pop-up
// list placement and the checks made before a download.

#include "core/model/set_menu_rules.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/device/device_image.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

constexpr Language kEn = Language::English;
constexpr Language kTr = Language::Turkish;

// Records tagged by their original number in every field, so that a move
// shows whether all fields travelled together.
ProgramModel taggedRecords() {
  ProgramModel m = emptyModel();
  // Every field is derived from the record number. Record 5, for example, gets item 4, level 1,
  // texts "A5" and "B5", and comment "c5". Any field left behind by a move therefore disagrees
  // with the others.
  for (int r = 1; r <= kMenuEntryCount; ++r) {
    MenuParameter& e = *menuRecord(m, r);
    e.item = r - 1;
    e.level = r % 2;
    e.textA.assign("A" + std::to_string(r));
    e.textB.assign("B" + std::to_string(r));
    e.comment.assign("c" + std::to_string(r));
  }
  return m;
}

// The original numbers of the records, in their present order.
std::vector<int> order(const ProgramModel& m) {
  std::vector<int> tags;
  for (const MenuParameter& e : m.menuParameters) {
    // The tag is read from the comment after its leading "c", so "c12" gives 12; the other fields
    // are then checked against that same tag.
    const int tag = std::stoi(std::string(e.comment.bytes().substr(1)));
    EXPECT_EQ(e.textA.bytes(), "A" + std::to_string(tag));
    EXPECT_EQ(e.textB.bytes(), "B" + std::to_string(tag));
    EXPECT_EQ(e.item, tag - 1);
    EXPECT_EQ(e.level, tag % 2);
    tags.push_back(tag);
  }
  return tags;
}

std::vector<int> identityWith(std::initializer_list<int> head) {
  // Fills in the untouched tail in its original order. {1, 5, 2, 3, 4}, for example, becomes 1, 5,
  // 2, 3, 4, 6, 7, and so on. The head is expected to be a reordering of 1 to its own length.
  std::vector<int> tags(head);
  for (int r = static_cast<int>(tags.size()) + 1; r <= kMenuEntryCount; ++r) tags.push_back(r);
  return tags;
}

// Items 0 to 31 are two presets per timer, A on even items and B on odd ones. Items 32 to 47 are
// the counters. Numbers above nine are written as letters, so item 18 is "TA.A". Any other item,
// including the lowest int32_t (written as an expression because 2147483648 does not fit an int),
// gives an empty name.
TEST(SetMenuRulesTest, ParameterListNamesTheDevicesPresetWords) {
  const struct {
    int32_t item;
    const char* name;
  } cases[] = {{0, "T1.A"}, {1, "T1.B"}, {17, "T9.B"}, {18, "TA.A"}, {31, "TG.B"},
               {32, "C1"},  {40, "C9"},  {41, "CA"},   {47, "CG"},   {-1, ""},
               {48, ""},    {-2147483647 - 1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(setMenuParameterName(c.item), c.name);
  }
  // Each name's index is the word the device reads that preset from.
  ProgramModel m = emptyModel();
  // Every preset gets a distinct value naming its source: 1000 plus the timer number for A, 2000
  // plus it for B, and 3000 plus the counter number. A word read from the image therefore tells
  // which preset was placed there.
  for (int t = 1; t <= kTimerCount; ++t) {
    m.timer(t)->presetA = 1000 + t;
    m.timer(t)->presetB = 2000 + t;
  }
  for (int k = 1; k <= kCounterCount; ++k) m.counter(k)->preset = 3000 + k;
  TransferImage image;
  (void)PrepareDownload(m, image);
  for (int item = 0; item < kSetMenuParameterCount; ++item) {
    const std::string name(setMenuParameterName(item));
    SCOPED_TRACE(name);
    // The second character of the name gives the timer or counter number through its position in
    // kNumberChars. For item 18, "TA.A", the word must hold 1010, so 'A' must sit tenth.
    const int number = static_cast<int>(kNumberChars.find(name[1])) + 1;
    // Counter names have no ".A" or ".B" part, so the 'C' test must come first; for timers the
    // fourth character chooses between the two presets.
    const int expected = name[0] == 'C' ? 3000 + number : (name[3] == 'A' ? 1000 : 2000) + number;
    // The item number doubles as the index into deviceParameters, which is how the device finds a
    // menu entry's value.
    EXPECT_EQ(image.deviceParameters[static_cast<std::size_t>(item)], expected);
  }
}

// A move takes the record out of its place and puts it back at the target; the records in between
// shift by one. Moving 5 to 2 gives 1, 5, 2, 3, 4. A move onto itself reports success and changes
// nothing. Any position outside 1 to 32 is refused, and the order is left as it was.
TEST(SetMenuRulesTest, MovingARecordClosesUpTheOthers) {
  const struct {
    int from, to;
    bool moved;
    std::vector<int> expected;
  } cases[] = {
      {5, 2, true, identityWith({1, 5, 2, 3, 4})},
      {2, 5, true, identityWith({1, 3, 4, 5, 2})},
      {7, 7, true, identityWith({})},
      {1, 32, true, [] {
         std::vector<int> tags;
         for (int r = 2; r <= 32; ++r) tags.push_back(r);
         tags.push_back(1);
         return tags;
       }()},
      {32, 1, true, [] {
         std::vector<int> tags{32};
         for (int r = 1; r <= 31; ++r) tags.push_back(r);
         return tags;
       }()},
      {0, 3, false, identityWith({})},
      {3, 33, false, identityWith({})},
      {-1, 1, false, identityWith({})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    ProgramModel m = taggedRecords();
    EXPECT_EQ(MoveMenuRecord(m, c.from, c.to), c.moved);
    EXPECT_EQ(order(m), c.expected);
  }
}

// Deleting a line clears only the parameter (item -1, level 0); the texts and comment stay.
// Arranging then puts stored level 0 first and level 1 next, and records with no parameter go
// last.
TEST(SetMenuRulesTest, DeletedLineGoesBehindEveryParameterWhenArranged) {
  ProgramModel m = emptyModel();
  const struct {
    int32_t item, level;
    const char* text;
  } records[] = {{4, 1, "four"}, {2, 0, "two"}, {40, 0, "forty"}, {7, 1, "seven"}};
  for (int r = 1; r <= 4; ++r) {
    MenuParameter& e = *menuRecord(m, r);
    e.item = records[r - 1].item;
    e.level = records[r - 1].level;
    e.textA.assign(records[r - 1].text);
    e.comment.assign("note");
  }
  ASSERT_TRUE(DeleteMenuLine(m, 2));
  // Record 33 is past the table, so the delete is refused.
  EXPECT_FALSE(DeleteMenuLine(m, 33));
  EXPECT_EQ(menuRecord(m, 2)->textA.bytes(), "two");  // only the parameter goes
  ASSERT_TRUE(ArrangeMenuItemsInOrderByLevel(m));
  // Level 1 first, then level 2, then the records without a parameter.
  const char* expected[] = {"forty", "four", "seven", "two"};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(menuRecord(m, r)->textA.bytes(), expected[r - 1]) << r;
  EXPECT_EQ(menuRecord(m, 4)->item, -1);
  EXPECT_EQ(menuRecord(m, 4)->level, 0);
  EXPECT_EQ(menuRecord(m, 4)->comment.bytes(), "note");
  // Record 5 was never set, so it still holds the text emptyModel gives it, and it keeps its place
  // after the arranged block.
  EXPECT_EQ(menuRecord(m, 5)->textA.bytes(), "Parametre 5");  // the untouched records follow in order
}

TEST(SetMenuRulesTest, ArrangeRefusesALevelOutOfRangeAndChangesNothing) {
  // Only levels 0 and 1 are accepted on a record that has a parameter. A refused arrange must
  // leave the whole model equal to the copy taken before it.
  for (int32_t level : {2, -1, 1000}) {
    SCOPED_TRACE(level);
    ProgramModel m = taggedRecords();
    menuRecord(m, 6)->level = level;
    const ProgramModel before = m;
    EXPECT_FALSE(ArrangeMenuItemsInOrderByLevel(m));
    EXPECT_EQ(m, before);
  }
  // A stray level on a record without a parameter does not stop the arrangement.
  ProgramModel m = emptyModel();
  // Record 1 has no parameter, so its level 7 is ignored. Record 2, which has one, moves to the
  // top.
  menuRecord(m, 1)->level = 7;
  menuRecord(m, 2)->item = 3;
  EXPECT_TRUE(ArrangeMenuItemsInOrderByLevel(m));
  EXPECT_EQ(menuRecord(m, 1)->item, 3);
  EXPECT_EQ(message(Message::ArrangeError, kEn), "Menu Items Arrange in Order Error...");
}

TEST(SetMenuRulesTest, TableTextsInBothLanguages) {
  ProgramModel m = emptyModel();
  *menuRecord(m, 3) = MenuParameter{1, 33, {}, {}, {}};
  menuRecord(m, 3)->textA.assignUtf8("Süre");
  menuRecord(m, 3)->textB.assign("Delay");
  menuRecord(m, 3)->comment.assign("pump");
  // Item 99 has no name, so the table shows "?" while the level is still shown.
  menuRecord(m, 4)->item = 99;  // no code of the list (a crafted file)
  menuRecord(m, 5)->level = 1;  // no parameter: level and texts are kept but not shown
  *infoScreen(m, 2) = InfoScreen{5, 5, {}, {}, {}};
  infoScreen(m, 2)->textA.assign("Sayi");
  *infoScreen(m, 3) = InfoScreen{40, 0, {}, {}, {}};
  // A duration on a screen with no parameter is not shown; its Level column stays empty.
  infoScreen(m, 4)->duration = 9;  // no parameter

  using C = MenuColumn;
  const struct {
    bool menu;
    int number;
    MenuColumn column;
    const char* english;
    const char* turkish;
  } cases[] = {
      {true, 3, C::No, "3", "3"},
      {true, 3, C::Level, "2", "2"},
      {true, 3, C::Parameter, "C2", "C2"},
      {true, 3, C::LanguageA, "Süre", "Süre"},
      {true, 3, C::LanguageB, "Delay", "Delay"},
      {true, 3, C::Comment, "pump", "pump"},
      {true, 4, C::Parameter, "?", "?"},
      {true, 4, C::Level, "1", "1"},
      {true, 5, C::Parameter, "---", "---"},
      {true, 5, C::Level, "", ""},
      {true, 5, C::LanguageA, "", ""},
      {true, 33, C::No, "", ""},
      {true, 0, C::Parameter, "", ""},
      {false, 2, C::Level, "5sec", "5san"},
      {false, 2, C::Parameter, "T3.B", "T3.B"},
      {false, 2, C::LanguageA, "Sayi", "Sayi"},
      {false, 3, C::Level, "Latch", "Sabit"},
      {false, 4, C::Level, "", ""},
      {false, 4, C::Parameter, "---", "---"},
      {false, 4, C::LanguageB, "", ""},
      {false, 9, C::No, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.menu ? "record " : "screen ") + std::to_string(c.number) + " column " +
                 std::to_string(static_cast<int>(c.column)));
    // Both text functions share one signature, so one table of cases covers menu records and info
    // screens. Numbers outside the table (33, 0, screen 9) give empty text.
    auto text = c.menu ? menuCellText : infoScreenCellText;
    EXPECT_EQ(text(m, c.number, c.column, kEn), c.english);
    EXPECT_EQ(text(m, c.number, c.column, kTr), c.turkish);
  }
  EXPECT_EQ(menuHeaderText(C::Level, kTr), "Seviye");
  EXPECT_EQ(infoScreenHeaderText(C::Level, kEn), "Expires");
  EXPECT_EQ(infoScreenHeaderText(C::Comment, kTr), "Açıklama");
}

TEST(SetMenuRulesTest, PreviewOfARecord) {
  ProgramModel m = emptyModel();
  *menuRecord(m, 5) = MenuParameter{0, 0, {}, {}, {}};
  menuRecord(m, 5)->textA.assignUtf8("Bekleme süresi");
  menuRecord(m, 5)->textB.assign("Waiting time");
  *menuRecord(m, 6) = MenuParameter{1, 32, {}, {}, {}};
  // Text A holds at most 16 bytes, the width of one LCD line, so the preview shows it cut.
  menuRecord(m, 6)->textA.assign("0123456789ABCDEFGH");  // stored cut to 16
  menuRecord(m, 7)->textA.assign("no parameter");
  *menuRecord(m, 8) = MenuParameter{5, 47, {}, {}, {}};

  using C = MenuColumn;
  const struct {
    int record;
    MenuColumn column;
    Language language;
    const char* top;
    const char* bottom;
    const char* label;
  } cases[] = {
      {5, C::LanguageA, kEn, "Bekleme s\xFCresi  ", "L1 T1.A:*****   ", "No 5: Language A"},
      {5, C::Comment, kTr, "Bekleme s\xFCresi  ", "L1 T1.A:*****   ", "No 5: Dil A"},
      {5, C::LanguageB, kEn, "Waiting time    ", "L1 T1.A:*****   ", "No 5: Language B"},
      {5, C::LanguageB, kTr, "Waiting time    ", "L1 T1.A:*****   ", "No 5: Dil B"},
      {6, C::No, kEn, "0123456789ABCDEF", "L2  C1:*****    ", "No 6: Language A"},
      {8, C::LanguageA, kEn, "                ", "L?  CG:*****    ", "No 8: Language A"},
      {7, C::LanguageA, kEn, "                ", "                ", ""},
      {33, C::LanguageA, kEn, "                ", "                ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    const LcdScreen screen = menuRecordPreview(m, c.record, c.column, c.language);
    EXPECT_EQ(screen.lines[0], c.top);
    EXPECT_EQ(screen.lines[1], c.bottom);
    EXPECT_EQ(screen.label, c.label);
  }

  // Info screens: the same lines without the level mark.
  *infoScreen(m, 2) = InfoScreen{33, 0, {}, {}, {}};
  infoScreen(m, 2)->textB.assign("Count");
  const LcdScreen info = infoScreenPreview(m, 2, C::LanguageB, kEn);
  EXPECT_EQ(info.lines[0], "Count           ");
  // The three cells of the level mark are left blank, so the parameter name stays in the same
  // cells as in a menu record.
  EXPECT_EQ(info.lines[1], "    C2:*****    ");
  EXPECT_EQ(info.label, "No 2: Language B");
  // Screen 1 was never given a parameter, so its preview equals a default LcdScreen.
  EXPECT_EQ(infoScreenPreview(m, 1, C::LanguageA, kEn), LcdScreen{});
}

TEST(SetMenuRulesTest, PasswordPromptPreview) {
  // The prompt fills the top line, padded or cut to 16 cells. The bottom line always shows four
  // stars, centred, and there is no label.
  const LcdScreen screen = passwordPromptPreview("     \xDE" "ifre:");
  EXPECT_EQ(screen.lines[0], "     \xDE" "ifre:     ");
  EXPECT_EQ(screen.lines[1], "      ****      ");
  EXPECT_EQ(screen.label, "");
  EXPECT_EQ(passwordPromptPreview("Password please, now").lines[0], "Password please,");
}

TEST(SetMenuRulesTest, DeviceShowsItsOwnCharacterSet) {
  const struct {
    const char* typed;
    const char* device;
    const char* changed;  // one mark per cell
  } cases[] = {
      {"\xDE" "ifre", "\xDE" "ifre           ", "................"},
      {"G\xFC" "n\xF6z", "G\xDC" "n\xD6z           ", ".x.x............"},
      {"\xDD\xE7\xFD\xF0\xFE\xC7", "i\xE7\xFD\xF0\xFE\xC7          ", "x..............."},
      {"\x80" "5\xB0" "C\t", " 5 C            ", "x.x.x..........."},
      {"0123456789ABCDEFxyz", "0123456789ABCDEF", "................"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each typed byte becomes the byte the device will show, padded or cut to 16 cells.
    // cellsChangedOnDevice marks only the cells whose byte differs, such as the tab that becomes a
    // space; padding is not marked.
    EXPECT_EQ(deviceLcdLine(c.typed), c.device);
    const auto changed = cellsChangedOnDevice(c.typed);
    for (int i = 0; i < kLcdColumns; ++i) EXPECT_EQ(changed[i], c.changed[i] == 'x') << i;
  }
  LcdScreen typed;
  typed.lines = {"G\xFC" "n", "L1 T1.A:*****   "};
  typed.label = "No 1: Language A";
  // Only the two lines are converted; the label is not an LCD text and passes through as it was.
  const LcdScreen device = devicePreview(typed);
  EXPECT_EQ(device.lines[0], "G\xDC" "n             ");
  EXPECT_EQ(device.lines[1], typed.lines[1]);
  EXPECT_EQ(device.label, typed.label);
}

// A blank position, '_' or space, is stored as '0' in that same position, so "__5_" becomes "0050"
// and an empty entry becomes "0000". Only the level 2 commit can be refused, and the check is made
// after blanks are filled, so "_471" is refused like "0471".
TEST(SetMenuRulesTest, PasswordsByPositionAndReservedCodes) {
  const struct {
    int level;
    const char* shown;
    const char* stored;
    std::optional<Message> refused;
  } cases[] = {
      {1, "0471", "0471", std::nullopt},  // level 1 is not compared with the reserved codes
      {1, "0832", "0832", std::nullopt},
      {1, "__5_", "0050", std::nullopt},
      {2, "12__", "1200", std::nullopt},
      {2, "12  ", "1200", std::nullopt},
      {2, "", "0000", std::nullopt},
      {2, "9999", "9999", std::nullopt},
      {2, "0471", "4826", Message::ReservedForDownload},
      {2, "_471", "4826", Message::ReservedForDownload},
      {2, "0832", "4826", Message::ReservedForLanguage},
      {2, "0833", "0833", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " '" + c.shown + "'");
    ProgramModel m = emptyModel();
    m.level1Password.assign("1111");
    m.level2Password.assign("2222");
    if (c.level == 1) {
      // A level 1 commit returns nothing and never touches the level 2 password.
      commitLevel1Password(m, c.shown);
      EXPECT_EQ(m.level1Password.bytes(), c.stored);
      EXPECT_EQ(m.level2Password.bytes(), "2222");
    } else {
      EXPECT_EQ(commitLevel2Password(m, c.shown), c.refused);
      EXPECT_EQ(m.level2Password.bytes(), c.stored);
      EXPECT_EQ(m.level1Password.bytes(), "1111");
    }
  }
  EXPECT_FALSE(CheckForReservedPassword("0471"));
  EXPECT_FALSE(CheckForReservedPassword("0832"));
  EXPECT_TRUE(CheckForReservedPassword("4826"));
  EXPECT_EQ(message(Message::ReservedForDownload, kEn),
            "919 is reserved for download menu entry. Select another password.");
  EXPECT_EQ(message(Message::ReservedForDownload, kTr),
            "919 veri aktarımı menü girişi için ayrılmıştır. Başka bir şifre seçiniz.");
  EXPECT_EQ(message(Message::ReservedForLanguage, kEn),
            "770 is reserved for language selection menu entry. Select another password.");
  EXPECT_EQ(message(Message::ReservedForLanguage, kTr),
            "770 dil seçimi menü girişi için ayrılmıştır. Başka bir şifre seçiniz.");
}

TEST(SetMenuRulesTest, InfoScreenDurationEdit) {
  ProgramModel m = emptyModel();
  const struct {
    const char* shown;
    int32_t duration;
  } cases[] = {{"005", 5}, {"5__", 500}, {"___", 0}, {"999", 999}, {"1_1", 101}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ASSERT_TRUE(commitInfoScreenDuration(m, 8, c.shown));
    EXPECT_EQ(infoScreen(m, 8)->duration, c.duration);
  }
  // Screen 9 is outside the table, so the commit is refused.
  EXPECT_FALSE(commitInfoScreenDuration(m, 9, "123"));
  EXPECT_EQ(infoScreenDurationText(5), "005");
  EXPECT_EQ(infoScreenDurationText(999), "999");
  // The text is clamped to 000 through 999, so a value out of range in a file still fits the
  // three-digit edit.
  EXPECT_EQ(infoScreenDurationText(-4), "000");  // a crafted value stays inside the edit
  EXPECT_EQ(infoScreenDurationText(123456), "999");
  ASSERT_TRUE(DeleteInfoScreenLine(m, 1));
  EXPECT_FALSE(DeleteInfoScreenLine(m, 0));
}

TEST(SetMenuRulesTest, PopupListStaysInsideTheWindow) {
  const struct {
    int cellLeft, cellTop, listHeight, windowHeight;
    bool keepInside;
    // The list opens 10 right of and 5 below the cell. With a 600 window and a 100 list, a bottom
    // past 570 moves the top up to 465 and the list 20 right of the cell; without keepInside it is
    // never moved.
    ListPlacement expected;
  } cases[] = {
      {100, 200, 100, 600, true, {110, 205}},
      {100, 465, 100, 600, true, {110, 470}},  // bottom at 570: just inside
      {100, 466, 100, 600, true, {120, 465}},  // 571 would pass 570: up to 600 - 135, 10 more right
      {100, 500, 100, 600, false, {110, 505}},  // the level list is not moved
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cellTop);
    EXPECT_EQ(popupListPlacement(c.cellLeft, c.cellTop, c.listHeight, c.windowHeight, c.keepInside), c.expected);
  }
}

TEST(SetMenuRulesTest, ChecksBeforeADownload) {
  ProgramModel m = emptyModel();
  // The timer coil and the counter contact below are the only uses of these resources, so timer 1
  // and counter G count as unused.
  rung(m, 1, {I(1)}, coilT(2));  // timer 2 and counter 3 are in the diagram
  *m.contact(1, 2) = C(3);
  auto set = [&](int r, int32_t item, const char* a, const char* b) {
    MenuParameter& e = *menuRecord(m, r);
    e.item = item;
    e.textA.assign(a);
    e.textB.assign(b);
  };
  set(1, 2, "a", "b");    // T2.A: fine
  set(2, 3, "a", "b");    // T2.B: fine
  set(3, 34, "a", "b");   // C3
  set(4, 34, "", "b");    // C3 again, text A empty
  set(5, 0, "a", "");     // T1.A: timer 1 not used, text B empty
  set(6, 47, "a", "b");   // CG: not used
  set(7, 48, "a", "b");   // not a parameter
  set(8, -1, "", "");     // no parameter: not checked

  // One result per record, in record order. Both records that share a parameter are marked
  // duplicate. Item 48 is only unknown, not also unused, and item -1 is not checked at all.
  const auto checks = checkMenuEntries(m);
  const struct {
    int record;
    MenuEntryCheck expected;
  } cases[] = {
      {1, {}},
      {2, {}},
      {3, {.duplicate = true}},
      {4, {.duplicate = true, .emptyTextA = true}},
      {5, {.unusedResource = true, .emptyTextB = true}},
      {6, {.unusedResource = true}},
      {7, {.unknownParameter = true}},
      {8, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(checks[static_cast<std::size_t>(c.record - 1)], c.expected);
  }
  // The text depends on the column: Parameter shows the duplicate, Language A shows the empty
  // text, and Language B, whose text is set, gets an empty string.
  EXPECT_EQ(menuEntryCheckText(checks[3], MenuColumn::Parameter, kEn), "Another entry offers the same parameter.");
  EXPECT_EQ(menuEntryCheckText(checks[3], MenuColumn::LanguageA, kTr), "Metin boş.");
  EXPECT_EQ(menuEntryCheckText(checks[3], MenuColumn::LanguageB, kEn), "");
  // When several checks apply to one column, their texts are joined by newlines in a fixed order.
  EXPECT_EQ(menuEntryCheckText(MenuEntryCheck{.duplicate = true, .unusedResource = true}, MenuColumn::Parameter, kTr),
            "Aynı parametre başka bir satırda da var.\n"
            "Bu parametrenin zaman rölesi veya sayıcısı çizimde kullanılmamış.");
}

} // namespace
} // namespace ladder
