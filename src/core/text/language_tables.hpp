#pragma once
// Every text the user sees, in English and Turkish, stored once and looked
// up by language at the moment it is shown. Texts are UTF-8 here; the
// windows and the tools show them as they are.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "ladder_version.hpp"

namespace ladder {

enum class Language { English, Turkish };

// LanguageTurkish of the model: nonzero is Turkish.
constexpr Language languageFromFlag(int32_t languageTurkish) {
  return languageTurkish != 0 ? Language::Turkish : Language::English;
}

struct Text {
  std::string_view english;
  std::string_view turkish;
  constexpr std::string_view in(Language language) const {
    return language == Language::Turkish ? turkish : english;
  }
};

// The main window's title, the same in both languages.
inline constexpr std::string_view kMainWindowTitle = "TEPU® Ladder Editor V" LADDER_PROGRAM_VERSION;

// Where users are sent to find the editor that fits their device (message 62).
inline constexpr std::string_view kMakerWebAddress = "https://ladder-editor.example.org";

// MessageTable entries by name; each value is the entry's index in the
// table the texts were first numbered by.
enum class Message : int {
  DiscreteInputs = 0, PermanentOperation = 1, MissingLink = 2, NoUpperConnection = 4, NoLowerConnection = 5,
  DiscreteOutputs = 6, AuxiliaryCoils = 7, ValidRange = 8, WrongTime = 9, Timers = 10, Editor = 11,
  Simulation = 12, ShowInputs = 13, ShowOutputs = 14, ShowTimers = 15, ShowAuxCoils = 16, Counters = 17,
  LineWillBeDeleted = 18, LastLineNotEmpty = 19, ConfirmExit = 20, ArrangeInOrder = 22, DeleteLine = 23, Done = 24,
  LcdMenuSettings = 25, TimerParameters = 26, CounterParameters = 27, OutputNotes = 28, InputNotes = 29,
  AuxNotes = 30, Level1Password = 31, PasswordMessage = 32, CannotOpenPort = 33, DeviceDoesNotRespond = 34,
  OutputCoilReuse = 35, Level2Password = 36, PasswordInterval = 37, ReservedForDownload = 38,
  ReservedForLanguage = 39, RuntimeScreens = 40, LcdSettings = 41, Latch = 42, Seconds = 43, DownloadingTo = 44,
  WrongFile = 47, NewWork = 52, OpenWork = 53, Warnings = 54, ReviewWarnings = 55, TimerInputReuse = 56,
  CounterInputReuse = 57, InvalidDeviceCode = 58, VersionBefore = 59, VersionAfter = 60, DownloadSuccessful = 61,
  UnsupportedDevice = 62, FirmwareMismatch = 63, ConfirmErase = 64, EraseSuccessful = 65, InvalidElement = 100,
  ArrangeError = 101, OnTheDevice = 102, MarkedCharacters = 103, DuplicateParameter = 104, UnusedResource = 105,
  EmptyText = 106, UnknownParameter = 107, LcdPreview = 108,
};

// A MessageTable entry in the given language.
std::string message(Message name, Language language);
bool hasMessage(Message name);
// Every entry of the table, in its order.
std::span<const Message> allMessages();

// A text of the editor's own with %1, %2, ... replaced by the arguments in
// order ("Line %1, contact %2").
std::string fillIn(std::string_view pattern, std::initializer_list<std::string> arguments);

struct TimerModeText {
  Text name;
  Text description;
};

// Contact popup menu, 14 entries ("-" is a separator).
std::span<const Text, 14> contactPopupTexts();
// Coil popup menu, 6 entries.
std::span<const Text, 6> coilPopupTexts();
// Coil types 0..5 of outputs and auxiliary coils.
std::span<const Text, 6> coilTypeTexts();
// Timer inputs (timer coil types 0..2): START, RESET, GATE.
std::span<const Text, 3> timerInputTexts();
// Counter inputs (counter coil types 0..2): count, reset, direction.
std::span<const Text, 3> counterInputTexts();
// Timer modes A..L: name and description.
std::span<const TimerModeText, 12> timerModeTexts();
// Timer table columns 0..7.
std::span<const Text, 8> timerTableHeaders();
// Time units 0..3.
std::span<const Text, 4> timeUnitTexts();
// The ladder-comment flag 0 and 1 ("No"/"Yes").
std::span<const Text, 2> ladderCommentFlagTexts();
// Counter direction 0 and 1 ("Up"/"Down").
std::span<const Text, 2> counterDirectionTexts();
// Counter table columns 0..5.
std::span<const Text, 6> counterTableHeaders();
// Note tables of inputs, outputs and auxiliary coils, columns 0..3.
std::span<const Text, 4> noteTableHeaders();
// LCD menu designer tables, header entries 0..6.
std::span<const Text, 7> lcdDesignerHeaders();
// The SET-menu parameter list, item codes 0..47: "T1.A", "T1.B", ...
// "TG.B", "C1", ... "CG". The same in both languages.
std::span<const std::string_view, 48> setMenuParameterNames();
// Ladder grid column headers 0..12.
std::span<const Text, 13> gridColumnHeaders();
// Warning texts 1..20 (index 0 is warning 1); "|" stands for the element's
// number character, "~" for the timer's mode letter.
std::span<const Text, 20> warningTexts();
// Words 1..4 of the blinking warning panel (index 0 is word 1).
std::span<const Text, 4> warningPanelWords();
// The first line of the warnings list: "Total 3 Warning(s)...".
std::string warningTotalLine(int count, Language language);

enum class MainMenuItem {
  File, FileNew, FileOpen, FileSave, FileSaveAs, FileExit,
  Parameters, DiscreteInputs, DiscreteOutputs, Auxiliaries, Timers, Counters, LcdMenuDesigner,
  Diagram, LadderMode, ElectricalMode,
  DataTransfer, Port, Download, EraseSoftware,
  Miscellaneous, About,
};
inline constexpr int kMainMenuItemCount = 22;
Text mainMenuCaption(MainMenuItem item);

// Buttons of message boxes: Yes, No, OK.
struct DialogButtonTexts {
  Text yes, no, ok;
};
DialogButtonTexts dialogButtonTexts();

// The About window of each language (AboutForm in English, HakkindaForm in
// Turkish): caption, product lines, the project's own lines, the request
// for feedback, the licence heading and statement, and the button.
struct AboutTexts {
  std::string_view caption;
  std::string_view product;  // "TEPU® Ladder Editor " with the version under it
  std::string_view version;
  std::span<const std::string_view> makerLines;
  std::string_view feedback;
  std::string_view licenseHeading;
  std::span<const std::string_view> licenseLines;
  std::string_view button;
};
AboutTexts aboutTexts(Language language);

// Words of the timing pictures of the timer and counter windows.
enum class TimingPictureText {
  Start, Reset, Gate, TimerOutput, PowerOn, PresetA, PresetB,
  CounterValue, CounterOutput, CounterUpNote, CounterInputsNote, CounterDownNote,
};
inline constexpr int kTimingPictureTextCount = 12;
Text timingPictureText(TimingPictureText which);

// Captions that do not change with the language.
inline constexpr std::string_view kLanguageMenuCaption = "Dil/&Language";
inline constexpr std::string_view kTurkishMenuCaption = "&Türkçe";
inline constexpr std::string_view kEnglishMenuCaption = "&English";

} // namespace ladder
