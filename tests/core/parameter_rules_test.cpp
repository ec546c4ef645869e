/*
 * Checks the parameter-table rules behind the editing grid. cellText renders a cell in English or
 * Turkish, cellEditor picks the editor kind, and editorSetup prefills that editor. commitEditor,
 * commitChoice and toggleCell write the result back into a ProgramModel. Each test starts from a
 * model reset by Initialize_All, so unit 1, preset A 10 and counter preset 10 are the baseline;
 * row 0 of every table is the header and column 0 the element label, and positions outside a table
 * give empty text, editor None and no change.
 */
#include "core/params/parameter_rules.hpp"

#include <gtest/gtest.h>

#include "core/model/model_limits.hpp"
#include "core/model/model_operations.hpp"

namespace ladder {
namespace {

constexpr auto EN = Language::English;
constexpr auto TR = Language::Turkish;
using PT = ParameterTable;

// Every test builds its own model through Initialize_All, so no state carries over between tests
// and the reset defaults hold.
ProgramModel freshModel() {
  ProgramModel model;
  Initialize_All(model);
  return model;
}

// Timer columns run label, mode, tA, tB, unit, ladder comment, LC shown and comment; counters run
// label, type, preset, ladder comment, LC shown and comment. Labels use one number character, so
// timer 16 is "TG", input 12 is "IC" and aux 32 is "MW".
TEST(ParameterRulesTest, CellTextsInBothLanguages) {
  ProgramModel model = freshModel();
  // Unit 1 with preset 10 shows as "001.0", so the stored value counts tenths and 10 is one
  // second.
  model.timer(1)->unit = 1;
  model.timer(1)->presetA = 10;
  model.timer(10)->function = 8;  // mode I uses tB
  // Unit 2 is Min:Sec, so 150 shows as "02:30" and 5999 as "99:59", the largest minute-second
  // value.
  model.timer(10)->unit = 2;
  model.timer(10)->presetA = 150;
  model.timer(10)->presetB = 5999;
  // Unit 0 counts hundredths, so 5 shows as "00.05" and an unused tB as "--.--", the same shape
  // filled with dashes.
  model.timer(16)->unit = 0;
  model.timer(16)->presetA = 5;
  model.timer(16)->showLadderComment = 1;
  model.timer(16)->ladderComment.assignUtf8("pump");
  model.counter(2)->direction = 1;
  model.counter(2)->preset = 7;
  // inputNotes is zero-based, so index 11 is row 12 of the input table, just as auxNotes[31] is
  // row 32.
  model.inputNotes[11].comment.assignUtf8("Şalter");
  model.auxNotes[31].showLadderComment = 1;

  const struct {
    PT table;
    int row, column;
    const char* english;
    const char* turkish;
  } cases[] = {
      {PT::Timers, 0, 1, "Function", "Fonksiyon"},
      {PT::Timers, 0, 5, "Ladder Comment (LC)", "Çizim Açıklaması (ÇA)"},
      {PT::Timers, 1, 0, "T1", "T1"},
      {PT::Timers, 16, 0, "TG", "TG"},
      {PT::Timers, 1, 1, "A:ON delay", "A:ON ile gecikme"},
      {PT::Timers, 1, 2, "001.0", "001.0"},
      {PT::Timers, 1, 3, "---.-", "---.-"},  // mode A does not use tB
      {PT::Timers, 1, 4, "Sec", "San"},
      {PT::Timers, 1, 6, "No", "Yok"},
      {PT::Timers, 10, 2, "02:30", "02:30"},
      {PT::Timers, 10, 3, "99:59", "99:59"},
      {PT::Timers, 10, 4, "Min:Sec", "Dak:San"},
      {PT::Timers, 16, 2, "00.05", "00.05"},
      {PT::Timers, 16, 3, "--.--", "--.--"},
      {PT::Timers, 16, 4, "sec", "san"},
      {PT::Timers, 16, 5, "pump", "pump"},
      {PT::Timers, 16, 6, "Yes", "Var"},
      {PT::Counters, 0, 1, "Type", "Tip"},
      {PT::Counters, 1, 0, "C1", "C1"},
      {PT::Counters, 1, 1, "Up", "İleri"},
      {PT::Counters, 2, 1, "Down", "Geri"},
      {PT::Counters, 2, 2, "7", "7"},
      {PT::Counters, 16, 0, "CG", "CG"},
      {PT::InputNotes, 0, 2, "LC", "ÇA"},
      {PT::InputNotes, 12, 0, "IC", "IC"},
      {PT::InputNotes, 12, 3, "Şalter", "Şalter"},
      {PT::OutputNotes, 8, 0, "Q8", "Q8"},
      {PT::AuxNotes, 1, 0, "M1", "M1"},
      {PT::AuxNotes, 32, 0, "MW", "MW"},
      {PT::AuxNotes, 32, 2, "Yes", "Var"},
      // Outside the tables: nothing.
      {PT::OutputNotes, 9, 0, "", ""},
      {PT::Timers, 17, 1, "", ""},
      {PT::Timers, 1, 8, "", ""},
      {PT::Counters, -1, 1, "", ""},
  };
  // All cases share one loop, so SCOPED_TRACE names the table, row and column of a failing case.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "table " << static_cast<int>(c.table) << " row " << c.row << " column "
                                    << c.column);
    EXPECT_EQ(cellText(model, c.table, c.row, c.column, EN), c.english);
    EXPECT_EQ(cellText(model, c.table, c.row, c.column, TR), c.turkish);
  }
}

// Stored codes outside their lists display "?" and leave the list editors with no current choice
// (-1).
TEST(ParameterRulesTest, StoredValuesOutsideTheirRangesShowWithoutFailing) {
  ProgramModel model = freshModel();
  model.timer(3)->function = 40;
  model.timer(3)->unit = -2;
  model.counter(3)->direction = 9;
  EXPECT_EQ(cellText(model, PT::Timers, 3, 1, EN), "?");
  EXPECT_EQ(cellText(model, PT::Timers, 3, 4, EN), "?");
  EXPECT_EQ(cellText(model, PT::Counters, 3, 1, EN), "?");
  // Function 40 is no mode, so nothing marks tB as used and its cell gets no editor.
  EXPECT_EQ(cellEditor(model, PT::Timers, 3, 3), CellEditor::None);  // no mode, no tB
  EXPECT_EQ(editorSetup(model, PT::Timers, 3, 1, EN).current, -1);
  EXPECT_EQ(editorSetup(model, PT::Timers, 3, 4, EN).current, -1);
}

TEST(ParameterRulesTest, EditorsByColumn) {
  ProgramModel model = freshModel();
  model.timer(2)->function = 8;  // mode I
  const struct {
    PT table;
    int row, column;
    CellEditor editor;
  } cases[] = {
      {PT::Timers, 1, 0, CellEditor::None},         {PT::Timers, 0, 2, CellEditor::None},
      {PT::Timers, 1, 1, CellEditor::ModeList},     {PT::Timers, 1, 2, CellEditor::TimeDigits},
      {PT::Timers, 1, 3, CellEditor::None},         {PT::Timers, 2, 3, CellEditor::TimeDigits},
      {PT::Timers, 1, 4, CellEditor::UnitList},     {PT::Timers, 1, 5, CellEditor::LadderComment},
      {PT::Timers, 1, 6, CellEditor::Toggle},       {PT::Timers, 1, 7, CellEditor::Comment},
      {PT::Counters, 1, 1, CellEditor::Toggle},     {PT::Counters, 1, 2, CellEditor::PresetDigits},
      {PT::Counters, 16, 3, CellEditor::LadderComment}, {PT::Counters, 1, 5, CellEditor::Comment},
      {PT::Counters, 17, 2, CellEditor::None},      {PT::AuxNotes, 32, 1, CellEditor::LadderComment},
      {PT::AuxNotes, 33, 1, CellEditor::None},      {PT::InputNotes, 1, 2, CellEditor::Toggle},
      {PT::OutputNotes, 1, 4, CellEditor::None},    {PT::OutputNotes, 1, -1, CellEditor::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "table " << static_cast<int>(c.table) << " row " << c.row << " column "
                                    << c.column);
    EXPECT_EQ(cellEditor(model, c.table, c.row, c.column), c.editor);
  }
}

// The time editor shows four digit places without the separator. Unit 2 value 150 (2:30) therefore
// prefills " 230", and unit 3 value 90 (1:30) prefills " 130". Committing that text unchanged must
// give back the stored value.
TEST(ParameterRulesTest, EditorsArePrefilledSoThatLeavingThemKeepsTheValue) {
  const struct {
    int32_t unit, value;
    const char* places;
  } cases[] = {
      {0, 150, " 150"}, {1, 10, "  10"}, {2, 150, " 230"}, {3, 90, " 130"},
      {2, 5999, "9959"}, {0, 0, "   0"}, {1, 9999, "9999"},
      {1, -4, "    "},   // a crafted negative time has no places: leaving it stores 0
      {1, 123456, "    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " value " << c.value);
    ProgramModel model = freshModel();
    model.timer(5)->unit = c.unit;
    model.timer(5)->presetA = c.value;
    const EditorSetup setup = editorSetup(model, PT::Timers, 5, 2, EN);
    EXPECT_EQ(setup.text, c.places);
    // Width 45 and four places hold for every unit, including the minute units.
    EXPECT_EQ(setup.width, 45);
    EXPECT_EQ(setup.digits.places, 4);
    ASSERT_TRUE(commitEditor(model, PT::Timers, 5, 2, setup.text).stored());
    // Values that do not fit four places prefill as blanks, and blanks commit as zero, so those
    // cases end at 0.
    EXPECT_EQ(model.timer(5)->presetA, c.value < 0 || c.value > 9999 ? 0 : c.value);
  }
  ProgramModel model = freshModel();
  model.counter(4)->preset = 7;
  const EditorSetup preset = editorSetup(model, PT::Counters, 4, 2, EN);
  // The counter preset uses five places, right-aligned with spaces, and no separator literal.
  EXPECT_EQ(preset.text, "    7");
  EXPECT_EQ(preset.digits.places, 5);
  EXPECT_EQ(preset.digits.literal, 0);
  EXPECT_TRUE(commitEditor(model, PT::Counters, 4, 2, preset.text).stored());
  EXPECT_EQ(model.counter(4)->preset, 7);
}

// The separator goes after the given count of digits: after three for unit 1 and after two for
// unit 0 and the minute units. Unit 4 is no unit and gets no separator.
TEST(ParameterRulesTest, TimeDigitsFieldsByUnit) {
  const struct {
    int32_t unit;
    char literal;
    int after;
  } cases[] = {{0, '.', 2}, {1, '.', 3}, {2, ':', 2}, {3, ':', 2}, {4, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const DigitsField f = timeDigitsField(c.unit);
    EXPECT_EQ(f.places, 4);
    EXPECT_EQ(f.literal, c.literal);
    EXPECT_EQ(f.literalAfter, c.after);
  }
}

// Entry reads four places where any non-digit counts as zero, so unit 1 "1 5 " is 1050 and unit 2
// "1 5 " is 10:50, stored as 10*60+50 = 650. For the minute units the last two digits must be
// 0..59, so "1275" and "0060" are refused. Unit 3 "  99" is 99 minutes, also refused, and "9959"
// becomes 99*60+59 = 5999.
TEST(ParameterRulesTest, TimeEntry) {
  const struct {
    int32_t unit;
    const char* places;
    int32_t stored;  // -1: refused with message 9, the old value (77) kept
  } cases[] = {
      {0, "9999", 9999}, {1, "  10", 10},  {1, "", 0},        {0, "    ", 0},
      {1, "1 5 ", 1050}, {2, "1 5 ", 650}, {2, "1275", -1},   {2, "9959", 5999},
      {3, "9959", 5999}, {2, "0060", -1},  {3, "  99", -1},   {2, "0059", 59},
      {3, " 130", 90},   {2, "0230", 150}, {0, "12:3", 1203},  // anything but a digit is a blank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " places '" << c.places << "'");
    // tA and tB follow the same rule; a mode using tB is needed for column 3 to be editable.
    for (int column : {2, 3}) {
      ProgramModel model = freshModel();
      TimerSetting& t = *model.timer(9);
      t.function = 11;  // mode L uses tB
      t.unit = c.unit;
      t.presetA = t.presetB = 77;
      const CommitResult result = commitEditor(model, PT::Timers, 9, column, c.places);
      // The reference reads the field that the column under test wrote.
      const int32_t& field = column == 2 ? t.presetA : t.presetB;
      if (c.stored < 0) {
        EXPECT_EQ(result.refusedMessage, Message::WrongTime);
        EXPECT_EQ(field, 77);
      } else {
        EXPECT_TRUE(result.stored());
        EXPECT_EQ(field, c.stored);
      }
    }
  }
}

// Five places are read with blanks as zero, so " 1 2 " is 01020 = 1020. Values above 32767 are
// refused and the reset preset 10 is left.
TEST(ParameterRulesTest, CounterPresetEntry) {
  const struct {
    const char* places;
    int32_t stored;  // -1: refused with message 8, old preset (10) kept
  } cases[] = {{"32767", 32767}, {"32768", -1}, {"99999", -1}, {"", 0}, {"     ", 0}, {"    7", 7}, {" 1 2 ", 1020}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.places);
    ProgramModel model = freshModel();
    const CommitResult result = commitEditor(model, PT::Counters, 16, 2, c.places);
    if (c.stored < 0) {
      EXPECT_EQ(result.refusedMessage, Message::ValidRange);
      EXPECT_EQ(model.counter(16)->preset, 10);
    } else {
      EXPECT_TRUE(result.stored());
      EXPECT_EQ(model.counter(16)->preset, c.stored);
    }
  }
  // message() returns the user text for a Message code in the given language.
  EXPECT_EQ(message(Message::ValidRange, EN), "Valid range: 0..32767");
  EXPECT_EQ(message(Message::WrongTime, TR), "Hatalı giriş...");
}

// Both times are zeroed only when commitChoice gets a valid unit that differs from the current
// one. The same unit, 4 or -1 leave everything as it was.
TEST(ParameterRulesTest, UnitChangeZeroesBothTimesOnlyOnARealChange) {
  ProgramModel model = freshModel();
  TimerSetting& t = *model.timer(1);
  t.function = 9;
  t.presetA = 55;
  t.presetB = 44;
  commitChoice(model, PT::Timers, 1, 4, 1);  // the same unit again
  EXPECT_EQ(t.presetA, 55);
  EXPECT_EQ(t.presetB, 44);
  commitChoice(model, PT::Timers, 1, 4, 4);  // not a unit
  commitChoice(model, PT::Timers, 1, 4, -1);
  EXPECT_EQ(t.unit, 1);
  EXPECT_EQ(t.presetA, 55);
  commitChoice(model, PT::Timers, 1, 4, 2);
  EXPECT_EQ(t.unit, 2);
  EXPECT_EQ(t.presetA, 0);
  EXPECT_EQ(t.presetB, 0);
  t.presetA = 30;
  commitChoice(model, PT::Timers, 1, 4, 1);  // back again: zeroed again
  EXPECT_EQ(t.unit, 1);
  EXPECT_EQ(t.presetA, 0);
}

// A mode change keeps both times. The stored tB of 12 now shows as "001.2" because mode 11 uses tB
// and unit 1 counts tenths.
TEST(ParameterRulesTest, ModeChangeKeepsBothTimes) {
  ProgramModel model = freshModel();
  TimerSetting& t = *model.timer(4);
  t.presetA = 25;
  t.presetB = 12;
  commitChoice(model, PT::Timers, 4, 1, 11);
  EXPECT_EQ(t.function, 11);
  EXPECT_EQ(t.presetA, 25);
  EXPECT_EQ(t.presetB, 12);
  EXPECT_EQ(cellText(model, PT::Timers, 4, 3, EN), "001.2");
  commitChoice(model, PT::Timers, 4, 1, 12);  // not a mode
  EXPECT_EQ(t.function, 11);
  // The column's own list decides what a choice sets. 3 sent to the unit column sets the unit,
  // while 3 sent to the tA column, which has no list, changes nothing.
  commitChoice(model, PT::Timers, 4, 4, 3);   // the list of a column decides what it sets
  commitChoice(model, PT::Timers, 4, 2, 3);
  EXPECT_EQ(t.function, 11);
  EXPECT_EQ(t.unit, 3);
}

// The mode list carries all twelve names with the current mode preselected. The unit list gives
// the four unit names with the reset unit 1 as current.
TEST(ParameterRulesTest, ListEditorsOfferEveryEntryInTheLanguage) {
  ProgramModel model = freshModel();
  model.timer(7)->function = 7;
  const EditorSetup modes = editorSetup(model, PT::Timers, 7, 1, TR);
  ASSERT_EQ(modes.choices.size(), 12u);
  EXPECT_EQ(modes.choices[7], "H:ON ve OFF ile darbe");
  EXPECT_EQ(modes.current, 7);
  EXPECT_EQ(modes.width, 200);
  const EditorSetup units = editorSetup(model, PT::Timers, 7, 4, EN);
  EXPECT_EQ(units.choices, (std::vector<std::string>{"sec", "Sec", "Min:Sec", "Hr:Min"}));
  EXPECT_EQ(units.current, 1);
}

// Every table's ladder comment, comment and LC toggle follow the same rules.
TEST(ParameterRulesTest, NoteFieldsInEveryTable) {
  // Column numbers differ per table, but the ladder comment, its LC flag and the comment behave
  // the same. Committing a ladder comment, even an empty one, sets the flag, and toggleCell flips
  // the flag without touching the text.
  const struct {
    PT table;
    int row, ladderColumn, showColumn, commentColumn;
  } cases[] = {
      {PT::Timers, 16, 5, 6, 7}, {PT::Counters, 1, 3, 4, 5}, {PT::InputNotes, 12, 1, 2, 3},
      {PT::OutputNotes, 8, 1, 2, 3}, {PT::AuxNotes, 32, 1, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.table));
    ProgramModel model = freshModel();
    auto show = [&] { return cellText(model, c.table, c.row, c.showColumn, EN); };
    // Leaving the ladder comment editor empty still switches printing on.
    EXPECT_EQ(show(), "No");
    EXPECT_TRUE(commitEditor(model, c.table, c.row, c.ladderColumn, "").stored());
    EXPECT_EQ(show(), "Yes");
    // The toggle twice returns, and keeps the text.
    EXPECT_TRUE(commitEditor(model, c.table, c.row, c.ladderColumn, "Motor ön").stored());
    toggleCell(model, c.table, c.row, c.showColumn);
    EXPECT_EQ(show(), "No");
    EXPECT_EQ(cellText(model, c.table, c.row, c.ladderColumn, EN), "Motor ön");
    toggleCell(model, c.table, c.row, c.showColumn);
    EXPECT_EQ(show(), "Yes");
    // Cut to 20 and 45 after characters outside the code page became "?".
    EXPECT_TRUE(commitEditor(model, c.table, c.row, c.ladderColumn, "€ok→ 12345678901234567890").stored());
    EXPECT_EQ(cellText(model, c.table, c.row, c.ladderColumn, EN), "€ok? 123456789012345");
    const std::string longComment = "Çıkış " + std::string(50, 'x');
    EXPECT_TRUE(commitEditor(model, c.table, c.row, c.commentColumn, longComment).stored());
    // "Çıkış " is six characters in ten UTF-8 bytes, so those ten bytes plus 39 'x' make the
    // 45-character limit of a comment.
    EXPECT_EQ(cellText(model, c.table, c.row, c.commentColumn, EN), longComment.substr(0, 10 + 39));
    EXPECT_EQ(editorSetup(model, c.table, c.row, c.commentColumn, EN).capacity, 45);
    EXPECT_EQ(editorSetup(model, c.table, c.row, c.ladderColumn, EN).capacity, 20);
  }
}

// A flag of 5 counts as set, so toggling clears it to 0. Counter direction flips between 0 and 1
// from either start.
TEST(ParameterRulesTest, TogglesTreatAnyNonzeroFlagAsSet) {
  ProgramModel model = freshModel();
  model.outputNotes[0].showLadderComment = 5;
  toggleCell(model, PT::OutputNotes, 1, 2);
  EXPECT_EQ(model.outputNotes[0].showLadderComment, 0);
  for (int32_t start : {0, 1}) {
    model.counter(6)->direction = start;
    toggleCell(model, PT::Counters, 6, 1);
    EXPECT_EQ(model.counter(6)->direction, 1 - start);
    toggleCell(model, PT::Counters, 6, 1);
    EXPECT_EQ(model.counter(6)->direction, start);
  }
  // Cells that are not toggles, and rows outside the table, are left alone.
  const ProgramModel before = model;
  toggleCell(model, PT::Counters, 6, 2);
  toggleCell(model, PT::Counters, 17, 1);
  toggleCell(model, PT::AuxNotes, 0, 2);
  EXPECT_EQ(model, before);
}

// Only the 32-row aux table scrolls, and each table names its own title message.
TEST(ParameterRulesTest, TableGeometry) {
  const struct {
    PT table;
    int rows, width, height;
    bool scrolls;
    Message title;
  } cases[] = {
      {PT::Timers, 16, 779, 324, false, Message::TimerParameters},
      {PT::Counters, 16, 532, 324, false, Message::CounterParameters},
      {PT::InputNotes, 12, 443, 248, false, Message::InputNotes},
      {PT::OutputNotes, 8, 443, 172, false, Message::OutputNotes},
      {PT::AuxNotes, 32, 459, 352, true, Message::AuxNotes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.table));
    const TableSize size = tableSize(c.table);
    EXPECT_EQ(tableShape(c.table).bodyRows, c.rows);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_EQ(size.scrolls, c.scrolls);
    EXPECT_EQ(tableShape(c.table).titleMessage, c.title);
  }
}

// All mode pictures share height 224, and modes outside 0..11 fall back to the common width 354.
TEST(ParameterRulesTest, PictureSizes) {
  const int widths[] = {354, 354, 354, 354, 354, 354, 354, 525, 385, 420, 354, 354};
  for (int mode = 0; mode < 12; ++mode) {
    EXPECT_EQ(timerPictureSize(mode).width, widths[mode]) << mode;
    EXPECT_EQ(timerPictureSize(mode).height, 224) << mode;
  }
  EXPECT_EQ(timerPictureSize(12).width, 354);
  EXPECT_EQ(timerPictureSize(-1).width, 354);
}

// Timer presets stop at 9999 for the second units and at 5999 (99:59) for the minute units;
// counter presets are 0..32767.
TEST(ModelLimitsTest, TimeRangesFollowTheUnit) {
  EXPECT_EQ(timePresetRange(0).max, 9999);
  EXPECT_EQ(timePresetRange(1).max, 9999);
  EXPECT_EQ(timePresetRange(2).max, 5999);
  EXPECT_EQ(timePresetRange(3).max, 5999);
  EXPECT_TRUE(kCounterPresetRange.contains(32767));
  EXPECT_FALSE(kCounterPresetRange.contains(32768));
  EXPECT_FALSE(kCounterPresetRange.contains(-1));
  EXPECT_EQ(kParameterItemRange.max, 47);
}

} // namespace
} // namespace ladder
