/*
 * Rules of the timer, counter and note tables, independent of any window. tableShape fixes each
 * table's rows, column widths, title and row letter; fieldOf maps a 0-based column to the field it
 * edits, and noteFields reaches the three note fields of a timer, counter or notes record.
 * cellText and editorSetup read cells through these. cellEditor decides which editor a cell opens,
 * and commitEditor, commitChoice and toggleCell write back only when it names the matching editor.
 * The number helpers convert between stored presets and the digits an editor shows.
 */
#include "core/params/parameter_rules.hpp"

#include <array>

#include "core/model/checked_index.hpp"
#include "core/model/model_limits.hpp"
#include "core/text/time_display.hpp"

namespace ladder {
namespace {

// One width per column, in column order, for the timer, counter and note tables; tableSize sums
// them and editorSetup sizes an editor from them.
constexpr std::array<int, 8> kTimerWidths = {20, 200, 45, 45, 45, 110, 25, 280};
constexpr std::array<int, 6> kCounterWidths = {20, 45, 45, 110, 25, 280};
constexpr std::array<int, 4> kNoteWidths = {23, 110, 25, 280};
// One width per timer mode, indexed by mode; every picture has the same height.
constexpr std::array<int, 12> kPictureWidths = {354, 354, 354, 354, 354, 354, 354, 525, 385, 420, 354, 354};
constexpr int kPictureHeight = 224;
// A table of more than 17 rows, header included, gets a fixed height and room for a scroll bar
// instead of growing.
constexpr int kMostRowsUnscrolled = 17;
constexpr int kScrollingTableHeight = 352;
constexpr int kScrollBarRoom = 16;

// The three note fields of whichever record a row edits.
struct NoteFields {
  // fieldsOf sets all three pointers or none, so testing show alone tells whether a row has note
  // fields.
  int32_t* show = nullptr;
  ShortString<20>* ladderComment = nullptr;
  ShortString<45>* comment = nullptr;
  explicit operator bool() const { return show != nullptr; }
};

template <typename Record>
NoteFields fieldsOf(Record* record) {
  if (!record) return {};
  return {&record->showLadderComment, &record->ladderComment, &record->comment};
}

// Only the three notes tables hold ResourceNote rows; any other table gives nullptr.
ResourceNote* notesRecord(ProgramModel& model, ParameterTable table, int row) {
  switch (table) {
    case ParameterTable::InputNotes: return at1(model.inputNotes, row);
    case ParameterTable::OutputNotes: return at1(model.outputNotes, row);
    case ParameterTable::AuxNotes: return at1(model.auxNotes, row);
    default: return nullptr;
  }
}

NoteFields noteFields(ProgramModel& model, ParameterTable table, int row) {
  switch (table) {
    // Timers and counters carry the same three note fields inside their own records.
    case ParameterTable::Timers: return fieldsOf(model.timer(row));
    case ParameterTable::Counters: return fieldsOf(model.counter(row));
    default: return fieldsOf(notesRecord(model, table, row));
  }
}

// Which field a column edits, for every table.
enum class Field { None, Number, Mode, PresetA, PresetB, Unit, Direction, Preset, LadderComment, Show, Comment };

// Every table begins with Number and ends with LadderComment, Show, Comment: timer column 4 is
// Unit, counter column 2 is Preset, note column 1 is LadderComment. The column goes in as column +
// 1, and a column past the table's end gives Field::None.
Field fieldOf(ParameterTable table, int column) {
  static constexpr std::array<Field, 8> timer = {Field::Number, Field::Mode, Field::PresetA, Field::PresetB,
                                                 Field::Unit, Field::LadderComment, Field::Show, Field::Comment};
  static constexpr std::array<Field, 6> counter = {Field::Number, Field::Direction, Field::Preset,
                                                   Field::LadderComment, Field::Show, Field::Comment};
  static constexpr std::array<Field, 4> note = {Field::Number, Field::LadderComment, Field::Show, Field::Comment};
  const Field* f = nullptr;
  switch (table) {
    case ParameterTable::Timers: f = at1(timer, column + 1); break;
    case ParameterTable::Counters: f = at1(counter, column + 1); break;
    default: f = at1(note, column + 1); break;
  }
  return f ? *f : Field::None;
}

// Row 0 is the header, so body rows run 1..bodyRows.
bool validRow(ParameterTable table, int row) { return row >= 1 && row <= tableShape(table).bodyRows; }

std::string textOf(std::span<const Text> texts, int32_t index, Language language) {
  // A stored index outside the list, as a file may hold, shows as "?".
  if (index < 0 || static_cast<std::size_t>(index) >= texts.size()) return "?";
  return std::string(texts[static_cast<std::size_t>(index)].in(language));
}

std::string showText(int32_t flag, Language language) {
  // Any non-zero flag counts as shown.
  return std::string(ladderCommentFlagTexts()[flag != 0 ? 1 : 0].in(language));
}

// Mode names in the order of the modes, as Texts for textOf.
std::span<const Text> modeNameTexts() {
  // Built once on first use, so textOf can take the mode names as one span of Text.
  static const std::array<Text, kTimerModeCount> names = [] {
    std::array<Text, kTimerModeCount> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = timerModeTexts()[i].name;
    return out;
  }();
  return names;
}

std::vector<std::string> modeNames(Language language) {
  std::vector<std::string> out;
  for (const auto& mode : timerModeTexts()) out.emplace_back(mode.name.in(language));
  return out;
}

std::vector<std::string> unitNames(Language language) {
  std::vector<std::string> out;
  for (const auto& unit : timeUnitTexts()) out.emplace_back(unit.in(language));
  return out;
}

// -1 selects no list entry when the stored value is outside the field's range.
int listIndex(int32_t value, FieldRange range) { return range.contains(value) ? value : -1; }

} // namespace

TableShape tableShape(ParameterTable table) {
  switch (table) {
    case ParameterTable::Timers: return {kTimerCount, kTimerWidths, Message::TimerParameters, 'T'};
    case ParameterTable::Counters: return {kCounterCount, kCounterWidths, Message::CounterParameters, 'C'};
    case ParameterTable::InputNotes: return {kInputCount, kNoteWidths, Message::InputNotes, 'I'};
    case ParameterTable::OutputNotes: return {kOutputCount, kNoteWidths, Message::OutputNotes, 'Q'};
    case ParameterTable::AuxNotes: return {kAuxCoilCount, kNoteWidths, Message::AuxNotes, 'M'};
  }
  // Reached only for a value outside the enum: no rows, no columns, letter '?'.
  return {0, {}, Message::TimerParameters, '?'};
}

TableSize tableSize(ParameterTable table) {
  const TableShape shape = tableShape(table);
  const int rows = shape.bodyRows + 1;
  const int columns = static_cast<int>(shape.columnWidths.size());
  // Besides the widths, the width counts one more than the column count: the note tables give
  // 23+110+25+280 = 438, plus 5 = 443.
  int width = columns + 1;
  for (int w : shape.columnWidths) width += w;
  // Above 17 rows the height is fixed at 352 and 16 is added to the width; otherwise each row
  // takes kParameterRowHeight plus one, and one more is added.
  if (rows > kMostRowsUnscrolled) return {width + kScrollBarRoom, kScrollingTableHeight, true};
  return {width, rows * kParameterRowHeight + rows + 1, false};
}

std::string headerText(ParameterTable table, int column, Language language) {
  std::span<const Text> headers;
  switch (table) {
    case ParameterTable::Timers: headers = timerTableHeaders(); break;
    case ParameterTable::Counters: headers = counterTableHeaders(); break;
    default: headers = noteTableHeaders(); break;
  }
  if (column < 0 || static_cast<std::size_t>(column) >= headers.size()) return {};
  return std::string(headers[static_cast<std::size_t>(column)].in(language));
}

std::string rowLabel(ParameterTable table, int row) {
  if (!validRow(table, row)) return {};
  // The table's row letter followed by numberChar of the row.
  return {tableShape(table).rowLetter, numberChar(row)};
}

std::string cellText(const ProgramModel& model, ParameterTable table, int row, int column, Language language) {
  if (row == 0) return headerText(table, column, language);
  if (!validRow(table, row)) return {};
  // Reading only: the shared field lookup takes a writable model.
  auto& m = const_cast<ProgramModel&>(model);
  // At most one of timer and counter is non-null, matching the table; a field case whose record is
  // null falls back to an empty text.
  const TimerSetting* timer = table == ParameterTable::Timers ? m.timer(row) : nullptr;
  const CounterSetting* counter = table == ParameterTable::Counters ? m.counter(row) : nullptr;
  const NoteFields note = noteFields(m, table, row);
  switch (fieldOf(table, column)) {
    case Field::Number: return rowLabel(table, row);
    case Field::Mode: return timer ? textOf(modeNameTexts(), timer->function, language) : std::string();
    case Field::PresetA: return timer ? TimeDisplay(timer->presetA, timer->unit) : std::string();
    case Field::PresetB: return timer ? TimeDisplay(timer->presetB, timer->unit, true, timer->function) : std::string();
    case Field::Unit: return timer ? textOf(timeUnitTexts(), timer->unit, language) : std::string();
    case Field::Direction: return counter ? textOf(counterDirectionTexts(), counter->direction, language) : std::string();
    case Field::Preset: return counter ? std::to_string(counter->preset) : std::string();
    case Field::LadderComment: return note ? note.ladderComment->utf8() : std::string();
    case Field::Show: return note ? showText(*note.show, language) : std::string();
    case Field::Comment: return note ? note.comment->utf8() : std::string();
    case Field::None: break;
  }
  return {};
}

CellEditor cellEditor(const ProgramModel& model, ParameterTable table, int row, int column) {
  if (!validRow(table, row)) return CellEditor::None;
  switch (fieldOf(table, column)) {
    case Field::Mode: return CellEditor::ModeList;
    case Field::PresetA: return CellEditor::TimeDigits;
    case Field::PresetB: {
      const TimerSetting* timer = model.timer(row);
      // Preset B opens an editor only while the timer's mode uses it, so a mode change can make
      // the cell editable or read-only.
      return timer && modeUsesPresetB(timer->function) ? CellEditor::TimeDigits : CellEditor::None;
    }
    case Field::Unit: return CellEditor::UnitList;
    // Counting direction and the ladder-comment flag have two states and flip in place instead of
    // opening an editor.
    case Field::Direction:
    case Field::Show: return CellEditor::Toggle;
    case Field::Preset: return CellEditor::PresetDigits;
    case Field::LadderComment: return CellEditor::LadderComment;
    case Field::Comment: return CellEditor::Comment;
    case Field::Number:
    case Field::None: break;
  }
  return CellEditor::None;
}

CellEditor columnEditor(ParameterTable table, int column) {
  switch (fieldOf(table, column)) {
    // For preset B the per-row answer depends on the mode, so the column always reports
    // TimeDigits.
    case Field::PresetB: return CellEditor::TimeDigits;
    default: break;
  }
  // Any valid row of a default model opens the column's editor.
  static const ProgramModel defaults;
  return cellEditor(defaults, table, 1, column);
}

DigitsField timeDigitsField(int32_t unit) {
  // Units 0 and 1 take a '.' separator, units 2 and 3 a ':'; any other unit gets none.
  switch (unit) {
    case 0: return {4, '.', 2};
    case 1: return {4, '.', 3};
    case 2:
    case 3: return {4, ':', 2};
    default: return {4, 0, 0};
  }
}

EditorSetup editorSetup(const ProgramModel& model, ParameterTable table, int row, int column, Language language) {
  EditorSetup setup;
  setup.kind = cellEditor(model, table, row, column);
  if (setup.kind == CellEditor::None) return setup;
  const auto widths = tableShape(table).columnWidths;
  setup.width = widths[static_cast<std::size_t>(column)];  // a valid column: cellEditor checked it
  auto& m = const_cast<ProgramModel&>(model);
  const NoteFields note = noteFields(m, table, row);
  const TimerSetting* timer = table == ParameterTable::Timers ? model.timer(row) : nullptr;
  // timer is dereferenced only for ModeList, UnitList and TimeDigits, which cellEditor returns
  // only for a valid row of the timers table.
  switch (setup.kind) {
    case CellEditor::ModeList:
      setup.choices = modeNames(language);
      setup.current = listIndex(timer->function, kTimerModeRange);
      break;
    case CellEditor::UnitList:
      setup.choices = unitNames(language);
      setup.current = listIndex(timer->unit, kTimeUnitRange);
      break;
    case CellEditor::TimeDigits: {
      const bool b = fieldOf(table, column) == Field::PresetB;
      setup.digits = timeDigitsField(timer->unit);
      // The editor starts from the stored preset turned into entry digits and right-aligned in the
      // editor's places.
      setup.text = rightAlignedPlaces(timeEntryNumber(b ? timer->presetB : timer->presetA, timer->unit),
                                      setup.digits.places);
      break;
    }
    case CellEditor::PresetDigits:
      setup.digits = kPresetDigitsField;
      setup.text = rightAlignedPlaces(model.counter(row)->preset, kPresetDigitsField.places);
      break;
    case CellEditor::LadderComment:
      setup.capacity = kLadderCommentCapacity;
      setup.text = note.ladderComment->utf8();
      break;
    case CellEditor::Comment:
      setup.capacity = kCommentCapacity;
      setup.text = note.comment->utf8();
      break;
    case CellEditor::Toggle:
    case CellEditor::None: break;
  }
  return setup;
}

CommitResult commitEditor(ProgramModel& model, ParameterTable table, int row, int column, std::string_view text) {
  // The kind is recomputed from the current model, so text sent for a cell whose editor has since
  // changed or gone writes nothing.
  const CellEditor kind = cellEditor(model, table, row, column);
  switch (kind) {
    case CellEditor::TimeDigits: {
      TimerSetting& timer = *model.timer(row);
      const auto value = timeFromEntry(placesValue(text), timer.unit);
      // An entry out of range or with minutes 60 and above leaves the preset unchanged; counter
      // presets likewise return ValidRange.
      if (!value) return {Message::WrongTime};
      (fieldOf(table, column) == Field::PresetB ? timer.presetB : timer.presetA) = *value;
      return {};
    }
    case CellEditor::PresetDigits: {
      const auto value = counterPresetFromEntry(placesValue(text));
      if (!value) return {Message::ValidRange};
      model.counter(row)->preset = *value;
      return {};
    }
    case CellEditor::LadderComment: {
      const NoteFields note = noteFields(model, table, row);
      note.ladderComment->assignUtf8(text);
      *note.show = 1;
      return {};
    }
    case CellEditor::Comment:
      noteFields(model, table, row).comment->assignUtf8(text);
      return {};
    // Lists, toggles and cells without an editor take no text and report no message.
    default: return {};
  }
}

void commitChoice(ProgramModel& model, ParameterTable table, int row, int column, int choice) {
  // A choice applies only to a cell whose editor is the matching list; the choose functions then
  // ignore an out-of-range or unchanged value.
  switch (cellEditor(model, table, row, column)) {
    case CellEditor::ModeList: chooseTimerMode(*model.timer(row), choice); break;
    case CellEditor::UnitList: chooseTimeUnit(*model.timer(row), choice); break;
    default: break;
  }
}

void toggleCell(ProgramModel& model, ParameterTable table, int row, int column) {
  if (cellEditor(model, table, row, column) != CellEditor::Toggle) return;
  if (fieldOf(table, column) == Field::Direction) {
    CounterSetting& counter = *model.counter(row);
    counter.direction = toggledFlag(counter.direction);
  } else {
    int32_t& show = *noteFields(model, table, row).show;
    show = toggledFlag(show);
  }
}

int64_t placesValue(std::string_view places) {
  int64_t v = 0;
  // Reads at most the first 9 characters, each non-digit counting as 0 in its place: "1_5" gives
  // 105, and the cap keeps the value at most 999999999.
  for (char c : places.substr(0, 9)) v = v * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  return v;
}

std::string rightAlignedPlaces(int64_t v, int places) {
  std::string digits = std::to_string(v);
  // A negative value or one with more digits than places gives all blanks: (7, 4) gives "   7",
  // (12345, 4) four spaces.
  if (v < 0 || static_cast<int>(digits.size()) > places) return std::string(static_cast<std::size_t>(places), ' ');
  return std::string(static_cast<std::size_t>(places) - digits.size(), ' ') + digits;
}

int64_t timeEntryNumber(int32_t stored, int32_t unit) {
  // For units whose range tops out at the clock range, the stored total is written as two-digit
  // groups: stored 125 becomes 2*100 + 5 = 205.
  if (timePresetRange(unit).max == kClockTimeRange.max) return (int64_t{stored} / 60) * 100 + stored % 60;
  return stored;
}

std::optional<int32_t> timeFromEntry(int64_t entered, int32_t unit) {
  const FieldRange range = timePresetRange(unit);
  if (range.max == kClockTimeRange.max) {
    // Reverses that: the last two digits must be below 60, so 205 gives 2*60 + 5 = 125 and 270 is
    // refused; the result is then range-checked.
    if (entered % 100 >= 60) return std::nullopt;
    entered = (entered / 100) * 60 + entered % 100;
  }
  if (!range.contains(entered)) return std::nullopt;
  return static_cast<int32_t>(entered);
}

std::optional<int32_t> counterPresetFromEntry(int64_t entered) {
  if (!kCounterPresetRange.contains(entered)) return std::nullopt;
  return static_cast<int32_t>(entered);
}

bool chooseTimeUnit(TimerSetting& timer, int32_t unit) {
  if (!kTimeUnitRange.contains(unit) || unit == timer.unit) return false;
  timer.unit = unit;
  // Both presets go to 0 on a real unit change, because their stored numbers are read in the unit;
  // an invalid or unchanged unit returns false and keeps them.
  timer.presetA = 0;
  timer.presetB = 0;
  return true;
}

bool chooseTimerMode(TimerSetting& timer, int32_t mode) {
  if (!kTimerModeRange.contains(mode) || mode == timer.function) return false;
  // Unlike a unit change, a mode change keeps both presets.
  timer.function = mode;
  return true;
}

PictureSize timerPictureSize(int32_t mode) {
  // The mode goes in as mode + 1; a mode outside 0..11 falls back to the first width, and the
  // height never varies.
  const int* width = at1(kPictureWidths, mode + 1);
  return {width ? *width : kPictureWidths[0], kPictureHeight};
}

} // namespace ladder
