#pragma once
// The rules of the five parameter tables (timers, counters, and the notes of
// inputs, outputs and auxiliary coils): what each cell shows in a language,
// which editor a cell opens, what an editor is prefilled with, and how a
// committed editor, a chosen list entry or a toggle changes the program
// model. The windows only place widgets and call these; every row and
// column that reaches them is bounds-checked here.
//
// Texts are UTF-8 here; the model keeps Windows-1254 bytes, so characters
// the code page cannot hold become "?" and a text is then cut to its field.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

enum class ParameterTable { Timers, Counters, InputNotes, OutputNotes, AuxNotes };
inline constexpr int kParameterTableCount = 5;

// Timer table columns 0..7.
enum TimerColumn : int {
  kTimerNumberColumn, kTimerModeColumn, kTimerPresetAColumn, kTimerPresetBColumn,
  kTimerUnitColumn, kTimerLadderCommentColumn, kTimerShowColumn, kTimerCommentColumn,
};
// Counter table columns 0..5.
enum CounterColumn : int {
  kCounterNumberColumn, kCounterDirectionColumn, kCounterPresetColumn,
  kCounterLadderCommentColumn, kCounterShowColumn, kCounterCommentColumn,
};
// Note table columns 0..3.
enum NoteColumn : int { kNoteNumberColumn, kNoteLadderCommentColumn, kNoteShowColumn, kNoteCommentColumn };

inline constexpr int kParameterRowHeight = 18;
// The grids sit this far below the window's top, their title 10 pixels above.
inline constexpr int kParameterGridTop = 50;
inline constexpr int kParameterTitleGap = 10;

struct TableShape {
  int bodyRows;                    // timers or counters or notes; row 0 is the header
  std::span<const int> columnWidths;
  Message titleMessage;            // the caption and title
  char rowLetter;                  // T, C, I, Q, M
};
TableShape tableShape(ParameterTable table);
inline int columnCount(ParameterTable table) { return static_cast<int>(tableShape(table).columnWidths.size()); }

// The grid's outer size: the column widths, one pixel of line after each
// row and column and one before the first. Past 17 rows the grid is 352
// high and scrolls, 16 pixels wider for the scroll bar.
struct TableSize {
  int width;
  int height;
  bool scrolls;
};
TableSize tableSize(ParameterTable table);

// Header texts (row 0) and cell texts (rows 1..bodyRows). Empty outside the table.
std::string headerText(ParameterTable table, int column, Language language);
std::string rowLabel(ParameterTable table, int row);  // "T1", "CG", "IC", "MW"
std::string cellText(const ProgramModel& model, ParameterTable table, int row, int column, Language language);

// What a double click (or Enter) on a cell does.
enum class CellEditor {
  None,            // number column, header, a tB the mode does not use
  Toggle,          // LC flag, counter direction
  ModeList,        // list of the 12 timer modes
  UnitList,        // list of the 4 time units
  TimeDigits,      // tA or tB: four places with the unit's "." or ":"
  PresetDigits,    // counter preset: five places
  LadderComment,   // text of up to 20 characters
  Comment,         // text of up to 45 characters
};
CellEditor cellEditor(const ProgramModel& model, ParameterTable table, int row, int column);
// The editor a column's cells open when they open one (tB: when its mode uses it).
CellEditor columnEditor(ParameterTable table, int column);

// A digits editor: places digits, with literal shown after literalAfter of
// them (literal 0 = none). The literal is not part of the value.
struct DigitsField {
  int places;
  char literal;
  int literalAfter;
};
// Time editors by unit ("99.99", "999.9", "99:99", "99:99"); a unit outside
// 0..3 edits four plain places.
DigitsField timeDigitsField(int32_t unit);
inline constexpr DigitsField kPresetDigitsField{5, 0, 0};

// The editor of a cell: its width and, for texts, its capacity; for lists,
// the entries in the language and the current one (-1 for a stored value
// outside the list); for digits, the field and the places prefilled
// right-aligned with blanks, so that leaving the editor unchanged stores the
// same value; for texts, the stored text.
struct EditorSetup {
  CellEditor kind = CellEditor::None;
  int width = 0;
  int capacity = 0;
  DigitsField digits{0, 0, 0};
  std::string text;
  std::vector<std::string> choices;
  int current = -1;
};
EditorSetup editorSetup(const ProgramModel& model, ParameterTable table, int row, int column, Language language);

// The outcome of committing an editor: stored, or refused with a MessageTable
// entry to show in an error box (the model is then unchanged).
struct CommitResult {
  std::optional<Message> refusedMessage;
  bool stored() const { return !refusedMessage; }
  friend bool operator==(const CommitResult&, const CommitResult&) = default;
};

// Commits a text or digits editor. Digits editors pass their places as
// typed, blanks included; a text editor passes its UTF-8 text.
[[nodiscard]] CommitResult commitEditor(ProgramModel& model, ParameterTable table, int row, int column,
                                        std::string_view text);
// Commits a list editor with the chosen entry; an entry outside the list changes nothing.
void commitChoice(ProgramModel& model, ParameterTable table, int row, int column, int choice);
// Toggles an LC or direction cell; other cells are left alone.
void toggleCell(ProgramModel& model, ParameterTable table, int row, int column);

// ---- the rules underneath, for any record --------------------------------

// The places of a digits editor read by position: digits as they are, a
// blank (any other character) as 0; an empty text is 0.
int64_t placesValue(std::string_view places);
// v right-aligned in places with blanks in front; all blanks when v is
// negative or does not fit.
std::string rightAlignedPlaces(int64_t v, int places);

// The four-digit number a time is entered as: minutes:seconds and
// hours:minutes become mm*100 + ss.
int64_t timeEntryNumber(int32_t stored, int32_t unit);
// The stored count of an entered number, or nothing when minutes:seconds or
// hours:minutes have 60 or more in their last two digits.
std::optional<int32_t> timeFromEntry(int64_t entered, int32_t unit);
// The counter preset of an entered number, or nothing above 32767.
std::optional<int32_t> counterPresetFromEntry(int64_t entered);

// A new unit zeroes both times, but only when it differs from the stored one.
// Returns whether anything changed; a unit outside 0..3 changes nothing.
bool chooseTimeUnit(TimerSetting& timer, int32_t unit);
// A new mode keeps tA and tB. A mode outside A..L changes nothing.
bool chooseTimerMode(TimerSetting& timer, int32_t mode);

// Any record with the three note fields (timer, counter, resource note).
template <typename Record>
void commitLadderComment(Record& record, std::string_view utf8) {
  record.ladderComment.assignUtf8(utf8);
  record.showLadderComment = 1;  // writing one switches its printing on, even when empty
}
template <typename Record>
void commitComment(Record& record, std::string_view utf8) {
  record.comment.assignUtf8(utf8);
}
// Nonzero becomes 0, 0 becomes 1.
constexpr int32_t toggledFlag(int32_t flag) { return flag != 0 ? 0 : 1; }

// Timer pictures: 224 high, 354 wide except modes H (525), I (385) and J (420).
struct PictureSize {
  int width;
  int height;
};
PictureSize timerPictureSize(int32_t mode);
inline constexpr PictureSize kCounterPictureSize{588, 262};
// The timer window's mode block below the grid: name at (x, y), the
// picture 25 below it, the description 5 right of the picture and 30 below
// the name, 240 by 224.
inline constexpr int kModeDescriptionWidth = 240;
inline constexpr int kModeDescriptionHeight = 224;

} // namespace ladder
