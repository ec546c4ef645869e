#pragma once
// The rules of the LCD settings window, without a window: moving, deleting
// and arranging SET-menu records, the texts of both tables (SET menu and
// runtime info screens), the 16 x 2 preview of what the LCD shows, the two
// level passwords, where a pop-up list goes and the checks the table flags
// before a download. Every record and screen number comes from the user or a
// file and is checked; a number outside 1..32 (1..8) changes nothing and
// reads as an empty text. Model texts stay Windows-1254; table texts and
// labels are UTF-8, ready for a window.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

inline constexpr int kSetMenuParameterCount = 48;
inline constexpr int kLcdColumns = 16;
inline constexpr int kLcdRows = 2;
inline constexpr std::string_view kDefaultPassword = "4826";

// Columns of both tables; the info screens' column 1 is the display time.
enum class MenuColumn : int { No = 0, Level = 1, Parameter = 2, LanguageA = 3, LanguageB = 4, Comment = 5 };
inline constexpr int kMenuColumnCount = 6;
inline constexpr std::array<int, kMenuColumnCount> kMenuColumnWidths = {20, 40, 55, 120, 120, 280};
// Characters the editors of the text columns take.
inline constexpr int kMenuTextLength = 16;
inline constexpr int kMenuCommentLength = 45;

// Messages of the window.

// 1-based checked access; nullptr outside 1..32 (1..8).
MenuParameter* menuRecord(ProgramModel& model, int record);
const MenuParameter* menuRecord(const ProgramModel& model, int record);
InfoScreen* infoScreen(ProgramModel& model, int screen);
const InfoScreen* infoScreen(const ProgramModel& model, int screen);

// The parameter's name ("T1.A" .. "CG"), or empty for a code outside 0..47.
std::string_view setMenuParameterName(int32_t item);

// Moves record `from` to number `to`; the records between close up, all
// fields travel. False (nothing changes) when either number is outside 1..32.
bool MoveMenuRecord(ProgramModel& model, int from, int to);
// Delete Line: the record keeps its level, texts and comment but no longer
// names a parameter.
bool DeleteMenuLine(ProgramModel& model, int record);
bool DeleteInfoScreenLine(ProgramModel& model, int screen);

// Header texts. The info screens' column 1 reads "Expires".
std::string menuHeaderText(MenuColumn column, Language language);
std::string infoScreenHeaderText(MenuColumn column, Language language);
// Cell texts, UTF-8. A record without a parameter shows "---" as its
// parameter and nothing in the level and text columns.
std::string menuCellText(const ProgramModel& model, int record, MenuColumn column, Language language);
std::string infoScreenCellText(const ProgramModel& model, int screen, MenuColumn column, Language language);

// Two lines of 16 Windows-1254 characters and the label above the preview.
struct LcdScreen {
  std::array<std::string, kLcdRows> lines{std::string(kLcdColumns, ' '), std::string(kLcdColumns, ' ')};
  std::string label;  // UTF-8
  friend bool operator==(const LcdScreen&, const LcdScreen&) = default;
};

// What the device shows for a SET-menu record while the table's current
// column is `column`: the text of language B when that column is Language
// B, else of language A; under it the parameter, centred, with ":*****",
// its first two cells "L1" or "L2". Blank with no label without a parameter.
LcdScreen menuRecordPreview(const ProgramModel& model, int record, MenuColumn column, Language language);
// The same for an info screen, without the level mark.
LcdScreen infoScreenPreview(const ProgramModel& model, int screen, MenuColumn column, Language language);
// The password prompt: the text on the top line, "****" in cells 7..10 below.
LcdScreen passwordPromptPreview(std::string_view cp1254);

// A line as the device shows it after the download's character conversion:
// the Turkish letters it has glyphs for stay, "Ü"/"ü" and "Ö"/"ö" share one
// glyph each (shown as the capital), "İ" becomes "i", anything else outside
// 32..127 a blank. 16 Windows-1254 characters.
std::string deviceLcdLine(std::string_view cp1254);
// The top line converted, the bottom (made by the device itself) unchanged.
LcdScreen devicePreview(const LcdScreen& typed);
// The cells of a line the device shows differently from how they were typed.
std::bitset<kLcdColumns> cellsChangedOnDevice(std::string_view cp1254);

// A masked edit's shown text with every position that holds no digit made
// "0": "12__" becomes "1200". Always `width` characters.
std::string digitsByPosition(std::string_view shown, std::size_t width);
// The message that refuses a reserved level-2 password ("0471", "0832"), or 0.
std::optional<Message> reservedPasswordMessage(std::string_view password);
// False when the text is one of the reserved codes.
bool CheckForReservedPassword(std::string_view password);
// Stores the level-1 password (reserved codes are fine at level 1).
void commitLevel1Password(ProgramModel& model, std::string_view shown);
// Stores the level-2 password, or, for a reserved code, the default "4826";
// returns the refusing message, or 0 when the text was taken.
[[nodiscard]] std::optional<Message> commitLevel2Password(ProgramModel& model, std::string_view shown);
// An info screen's display time from its 3-digit edit ("5__" is 500).
bool commitInfoScreenDuration(ProgramModel& model, int screen, std::string_view shown);
// The 3-digit edit's text for a display time: zero-padded.
std::string infoScreenDurationText(int32_t duration);

// Where a pop-up list goes: 10 right of and 5 below the cell's top-left
// corner. A list that keeps inside the window moves up so that its bottom is
// 35 above the window's bottom, and 10 further right, when it would reach
// below the window's height minus 30.
struct ListPlacement {
  int left = 0;
  int top = 0;
  friend bool operator==(const ListPlacement&, const ListPlacement&) = default;
};
ListPlacement popupListPlacement(int cellLeft, int cellTop, int listHeight, int windowHeight, bool keepInside);

// Checks of the SET-menu entries that a user wants before a download. None
// blocks anything; the table marks the cells.
struct MenuEntryCheck {
  bool duplicate = false;         // another entry names the same parameter
  bool unusedResource = false;    // its timer or counter is not in the diagram
  bool unknownParameter = false;  // the item is no code of the parameter list
  bool emptyTextA = false;
  bool emptyTextB = false;
  bool any() const { return duplicate || unusedResource || unknownParameter || emptyTextA || emptyTextB; }
  friend bool operator==(const MenuEntryCheck&, const MenuEntryCheck&) = default;
};
// Entries without a parameter are not checked.
std::array<MenuEntryCheck, kMenuEntryCount> checkMenuEntries(const ProgramModel& model);
// The findings that concern a column, one sentence each, separated by a
// new line; empty when nothing concerns it.
std::string menuEntryCheckText(const MenuEntryCheck& check, MenuColumn column, Language language);

} // namespace ladder
