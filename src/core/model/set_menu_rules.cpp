/*
 * Holds the rules behind the SET-menu and info-screen designer: checked 1-based access to the menu
 * records and info screens, the text of each table cell, two-line LCD previews, the commits of
 * passwords and durations, and the consistency checks of the menu entries. An item of -1 marks an
 * empty entry everywhere. Cell texts, previews and checks pass over such entries, and deleting a
 * line only sets that mark. Texts stay in the model as CP1254 bytes. They become UTF-8 for the
 * tables, or go through ConvertToLCDText and kLcdTurkishLetters to show what the device displays.
 */
#include "core/model/set_menu_rules.hpp"

#include <algorithm>
#include <string>

#include "core/text/lcd_text.hpp"
#include "core/model/checked_index.hpp"

namespace ladder {
namespace {


// Pads with spaces or cuts to exactly kLcdColumns bytes, so every preview line has the display's
// width and later writes by index into it stay inside the line.
std::string fitLine(std::string line) {
  line.resize(kLcdColumns, ' ');
  return line;
}

// An empty entry's cells stay blank even when old text remains in its fields.
std::string fieldText(std::string_view cp1254, bool shown) { return shown ? cp1254ToUtf8(cp1254) : std::string(); }

// The bottom line: the parameter's name and ":*****", centred in 16 cells.
std::string parameterLine(int32_t item) {
  // An unknown item shows "?". A 5-character name makes an 11-character line, which gets (16 - 11)
  // / 2 = 2 leading spaces here and 3 trailing spaces from fitLine.
  const std::string_view name = setMenuParameterName(item);
  std::string line = std::string(name.empty() ? "?" : name) + ":*****";
  if (line.size() < kLcdColumns) line.insert(0, (kLcdColumns - line.size()) / 2, ' ');
  return fitLine(line);
}

// The top line and the label shared by menu records and info screens.
LcdScreen textScreen(int number, std::string_view textA, std::string_view textB, MenuColumn column,
                     Language language) {
  // Only LanguageB selects the second text; every other column, No and Comment included, previews
  // textA and takes the LanguageA header.
  const bool showB = column == MenuColumn::LanguageB;
  LcdScreen screen;
  screen.lines[0] = fitLine(std::string(showB ? textB : textA));
  screen.label = "No " + std::to_string(number) + ": " +
                 menuHeaderText(showB ? MenuColumn::LanguageB : MenuColumn::LanguageA, language);
  return screen;
}


} // namespace

MenuParameter* menuRecord(ProgramModel& model, int record) { return at1(model.menuParameters, record); }
const MenuParameter* menuRecord(const ProgramModel& model, int record) { return at1(model.menuParameters, record); }
InfoScreen* infoScreen(ProgramModel& model, int screen) { return at1(model.infoScreens, screen); }
const InfoScreen* infoScreen(const ProgramModel& model, int screen) { return at1(model.infoScreens, screen); }

// Gives an empty view for -1 or any item outside the parameter list; the callers show that as "?".
std::string_view setMenuParameterName(int32_t item) {
  return item >= 0 && item < kSetMenuParameterCount ? setMenuParameterNames()[static_cast<std::size_t>(item)]
                                                    : std::string_view();
}

// Moves one record to position to and shifts the records in between by one place, keeping their
// order. From 2 to 5 rotates indices 1..4, so record 2 ends at index 4 and records 3..5 move up
// one. Both numbers must be valid records or nothing moves; from == to is accepted and changes
// nothing.
bool MoveMenuRecord(ProgramModel& model, int from, int to) {
  if (!menuRecord(model, from) || !menuRecord(model, to)) return false;
  auto& records = model.menuParameters;
  const auto first = records.begin();
  if (from < to) {
    std::rotate(first + (from - 1), first + from, first + to);
  } else if (from > to) {
    std::rotate(first + (to - 1), first + (from - 1), first + from);
  }
  return true;
}

// Only marks the record empty; its texts, level and comment stay in the model and are hidden by
// the table and the preview.
bool DeleteMenuLine(ProgramModel& model, int record) {
  MenuParameter* entry = menuRecord(model, record);
  if (entry) entry->item = -1;
  return entry != nullptr;
}

bool DeleteInfoScreenLine(ProgramModel& model, int screen) {
  InfoScreen* entry = infoScreen(model, screen);
  if (entry) entry->item = -1;
  return entry != nullptr;
}

std::string menuHeaderText(MenuColumn column, Language language) {
  const int c = static_cast<int>(column);
  if (c < 0 || c >= kMenuColumnCount) return {};
  return std::string(lcdDesignerHeaders()[static_cast<std::size_t>(c)].in(language));
}

std::string infoScreenHeaderText(MenuColumn column, Language language) {
  // Info screens reuse the menu headers except for the level column, which takes a header of its
  // own from the same table for the duration.
  if (column == MenuColumn::Level) return std::string(lcdDesignerHeaders()[6].in(language));
  return menuHeaderText(column, language);
}

namespace {

// The columns both tables share: number, parameter name, the two texts and
// the comment. The level column differs (password level, or duration).
template <typename Entry>
std::string sharedCellText(const Entry& entry, int number, MenuColumn column) {
  // Each caller handles Level itself, so that column yields an empty string here.
  const bool named = entry.item != -1;
  switch (column) {
    case MenuColumn::No: return std::to_string(number);
    case MenuColumn::Parameter: {
      if (!named) return "---";
      const std::string_view name = setMenuParameterName(entry.item);
      return name.empty() ? "?" : std::string(name);
    }
    case MenuColumn::LanguageA: return fieldText(entry.textA.bytes(), named);
    case MenuColumn::LanguageB: return fieldText(entry.textB.bytes(), named);
    case MenuColumn::Comment: return fieldText(entry.comment.bytes(), named);
    case MenuColumn::Level: break;
  }
  return {};
}

} // namespace

std::string menuCellText(const ProgramModel& model, int record, MenuColumn column, Language language) {
  (void)language;  // the SET-menu table has no words of its own
  const MenuParameter* entry = menuRecord(model, record);
  if (!entry) return {};
  if (column != MenuColumn::Level) return sharedCellText(*entry, record, column);
  // The level is stored 0-based and shown 1-based; widening to int64 keeps a stored maximum int32
  // from overflowing when 1 is added.
  return entry->item != -1 ? std::to_string(int64_t{entry->level} + 1) : std::string();
}

std::string infoScreenCellText(const ProgramModel& model, int screen, MenuColumn column, Language language) {
  const InfoScreen* entry = infoScreen(model, screen);
  if (!entry) return {};
  if (column != MenuColumn::Level) return sharedCellText(*entry, screen, column);
  if (entry->item == -1) return {};
  // A duration of 0 shows the latch word; any other duration shows its number followed by the
  // seconds word.
  return entry->duration == 0 ? message(Message::Latch, language)
                              : std::to_string(entry->duration) + message(Message::Seconds, language);
}

LcdScreen menuRecordPreview(const ProgramModel& model, int record, MenuColumn column, Language language) {
  const MenuParameter* entry = menuRecord(model, record);
  // An invalid number or an empty entry gives a default LcdScreen.
  if (!entry || entry->item == -1) return {};
  LcdScreen screen = textScreen(record, entry->textA.bytes(), entry->textB.bytes(), column, language);
  screen.lines[1] = parameterLine(entry->item);
  // The first two cells of the parameter line are overwritten with 'L' and the level digit, which
  // replaces centring spaces, or name characters when the line is full. A level other than 0 or 1
  // shows '?'.
  screen.lines[1][0] = 'L';
  screen.lines[1][1] = entry->level == 0 ? '1' : entry->level == 1 ? '2' : '?';
  return screen;
}

LcdScreen infoScreenPreview(const ProgramModel& model, int screen, MenuColumn column, Language language) {
  const InfoScreen* entry = infoScreen(model, screen);
  if (!entry || entry->item == -1) return {};
  LcdScreen shown = textScreen(screen, entry->textA.bytes(), entry->textB.bytes(), column, language);
  shown.lines[1] = parameterLine(entry->item);
  return shown;
}

LcdScreen passwordPromptPreview(std::string_view cp1254) {
  LcdScreen screen;
  // The prompt is cut to the display width before it is padded; the second line is a fixed row of
  // mask characters.
  screen.lines[0] = fitLine(std::string(cp1254.substr(0, kLcdColumns)));
  screen.lines[1] = "      ****      ";
  return screen;
}

std::string deviceLcdLine(std::string_view cp1254) {
  // Each of the 16 device codes that falls below the table's size is replaced by the character the
  // table gives for it; any other code passes through unchanged as a character.
  const std::array<uint8_t, 16> codes = ConvertToLCDText(cp1254);
  std::string line(kLcdColumns, ' ');
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const uint8_t code = codes[i];
    line[i] = static_cast<char>(code < kLcdTurkishLetters.size() ? kLcdTurkishLetters[code] : code);
  }
  return line;
}

// Only the top line is converted; the second line stays as typed.
LcdScreen devicePreview(const LcdScreen& typed) {
  LcdScreen shown = typed;
  shown.lines[0] = deviceLcdLine(typed.lines[0]);
  return shown;
}

// Compares the padded typed line with its device rendering cell by cell; a set bit marks a cell
// that the device shows differently.
std::bitset<kLcdColumns> cellsChangedOnDevice(std::string_view cp1254) {
  const std::string typed = fitLine(std::string(cp1254));
  const std::string device = deviceLcdLine(cp1254);
  std::bitset<kLcdColumns> changed;
  for (std::size_t i = 0; i < kLcdColumns; ++i) changed[i] = typed[i] != device[i];
  return changed;
}

// Keeps the digits at their positions and turns every other character, and every position beyond
// the text, into '0': "1a3" with width 4 gives "1030".
std::string digitsByPosition(std::string_view shown, std::size_t width) {
  std::string digits(width, '0');
  for (std::size_t i = 0; i < width && i < shown.size(); ++i) {
    if (shown[i] >= '0' && shown[i] <= '9') digits[i] = shown[i];
  }
  return digits;
}

std::optional<Message> reservedPasswordMessage(std::string_view password) {
  if (password == "0471") return Message::ReservedForDownload;
  if (password == "0832") return Message::ReservedForLanguage;
  return std::nullopt;
}

// Returns true when the password is neither of the reserved ones.
bool CheckForReservedPassword(std::string_view password) { return !reservedPasswordMessage(password); }

// Level 1 is stored without the reserved-password check that level 2 gets.
void commitLevel1Password(ProgramModel& model, std::string_view shown) {
  model.level1Password.assign(digitsByPosition(shown, 4));
}

std::optional<Message> commitLevel2Password(ProgramModel& model, std::string_view shown) {
  const std::string password = digitsByPosition(shown, 4);
  const std::optional<Message> refused = reservedPasswordMessage(password);
  // A reserved level-2 password is replaced by kDefaultPassword, and the message is returned for
  // the caller to show.
  model.level2Password.assign(refused ? kDefaultPassword : std::string_view(password));
  return refused;
}

bool commitInfoScreenDuration(ProgramModel& model, int screen, std::string_view shown) {
  InfoScreen* entry = infoScreen(model, screen);
  // digitsByPosition always yields three digits, so stoi gets a number 0..999 and cannot throw.
  if (entry) entry->duration = std::stoi(digitsByPosition(shown, 3));
  return entry != nullptr;
}

std::string infoScreenDurationText(int32_t duration) {
  // The value is clamped to 0..999 and padded to three digits, the width the commit reads back: 5
  // gives "005" and 1500 gives "999".
  const int32_t d = std::clamp<int32_t>(duration, 0, 999);
  std::string text = std::to_string(d);
  return std::string(3 - text.size(), '0') + text;
}

ListPlacement popupListPlacement(int cellLeft, int cellTop, int listHeight, int windowHeight, bool keepInside) {
  // The list opens 10 to the right of and 5 below the cell. With keepInside, a list that would end
  // within 30 of the window's bottom is lifted to end 35 above it and moved 10 further right. For
  // a window 400 high, a list 100 high and a cell top of 300, 405 > 370, so top becomes 265.
  ListPlacement at{cellLeft + 10, cellTop + 5};
  if (keepInside && at.top + listHeight > windowHeight - 30) {
    at.top = windowHeight - (listHeight + 35);
    at.left += 10;
  }
  return at;
}

std::array<MenuEntryCheck, kMenuEntryCount> checkMenuEntries(const ProgramModel& model) {
  std::array<MenuEntryCheck, kMenuEntryCount> checks{};
  // Uses of every valid item are counted first so that the per-record pass can flag duplicates;
  // empty and unknown items are not counted.
  std::array<int, kSetMenuParameterCount> uses{};
  for (const MenuParameter& entry : model.menuParameters) {
    if (entry.item >= 0 && entry.item < kSetMenuParameterCount) ++uses[static_cast<std::size_t>(entry.item)];
  }
  for (std::size_t r = 0; r < checks.size(); ++r) {
    const MenuParameter& entry = model.menuParameters[r];
    MenuEntryCheck& check = checks[r];
    // An empty entry keeps an all-false check.
    if (entry.item == -1) continue;
    check.emptyTextA = entry.textA.empty();
    check.emptyTextB = entry.textB.empty();
    // An unknown item skips the duplicate and resource checks, which both need a valid index.
    if (entry.item < 0 || entry.item >= kSetMenuParameterCount) {
      check.unknownParameter = true;
      continue;
    }
    check.duplicate = uses[static_cast<std::size_t>(entry.item)] > 1;
    // Items below 2 * kTimerCount come in pairs per timer, and after them one per counter. Item 7
    // is timer 4 (7 / 2 + 1), and with 16 timers item 35 is counter 4 (35 - 32 + 1).
    check.unusedResource = entry.item < 2 * kTimerCount
                               ? !usedInDiagram(model, ElementKind::Timer, entry.item / 2 + 1)
                               : !usedInDiagram(model, ElementKind::Counter, entry.item - 2 * kTimerCount + 1);
  }
  return checks;
}

std::string menuEntryCheckText(const MenuEntryCheck& check, MenuColumn column, Language language) {
  std::string text;
  // Joins the problems found with newlines in a fixed order; a column that has no checks gives an
  // empty string.
  auto add = [&](bool found, Message name) {
    if (!found) return;
    if (!text.empty()) text += '\n';
    text += message(name, language);
  };
  switch (column) {
    case MenuColumn::Parameter:
      add(check.unknownParameter, Message::UnknownParameter);
      add(check.duplicate, Message::DuplicateParameter);
      add(check.unusedResource, Message::UnusedResource);
      break;
    case MenuColumn::LanguageA: add(check.emptyTextA, Message::EmptyText); break;
    case MenuColumn::LanguageB: add(check.emptyTextB, Message::EmptyText); break;
    default: break;
  }
  return text;
}

} // namespace ladder
