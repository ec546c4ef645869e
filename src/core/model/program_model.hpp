#pragma once
// The program model: the whole state of one project (diagram, resource
// parameters and notes, LCD menu design, header values). One instance is
// owned by the main window and passed by reference; nothing else keeps a
// copy. Fields hold the stored 32-bit values as they are, even when a
// crafted file put them out of range: readers use the checked helpers below.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/short_string.hpp"

namespace ladder {

inline constexpr int kLineCount = 120;
inline constexpr int kContactColumnCount = 5;  // also the number of link columns
inline constexpr int kInputCount = 12;
inline constexpr int kOutputCount = 8;
inline constexpr int kAuxCoilCount = 32;
inline constexpr int kTimerCount = 16;
inline constexpr int kCounterCount = 16;
inline constexpr int kMenuEntryCount = 32;
inline constexpr int kInfoScreenCount = 8;
inline constexpr int kTimerModeCount = 12;
inline constexpr int32_t kCounterPresetMax = 32767;

// A resource number n is written as the n-th character: 10 is "A", 32 is "W".
inline constexpr std::string_view kNumberChars = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

enum class ElementKind : int32_t {
  Empty = 0,
  Wire = 1,
  Input = 2,
  Output = 3,
  AuxCoil = 4,
  Timer = 5,
  Counter = 6,
};

enum class LinkShape : int32_t {
  None = 0,
  LeftRight = 1,
  LeftRightDown = 2,
  LeftRightUp = 3,
  UpDownRight = 4,
  UpDownLeft = 5,
  UpDown = 6,
  Cross = 7,
  LeftDown = 8,
  RightDown = 9,
  LeftUp = 10,
  RightUp = 11,
};
inline constexpr int kLinkShapeCount = 12;

// Coil types of discrete outputs and auxiliary coils.
enum class CoilType : int32_t {
  Coil = 0,
  TogglePulse = 1,
  SetLatch = 2,
  ResetLatch = 3,
  SetPulse = 4,
  ResetPulse = 5,
};
inline constexpr int kCoilTypeCount = 6;

// Coil types of timer coils: which input of the timer the rung drives.
enum class TimerInput : int32_t { Start = 0, Reset = 1, Gate = 2 };
// Coil types of counter coils.
enum class CounterInput : int32_t { Count = 0, Reset = 1, Direction = 2 };
inline constexpr int kFunctionInputCount = 3;

enum class TimeUnit : int32_t { Hundredths = 0, Tenths = 1, MinutesSeconds = 2, HoursMinutes = 3 };
inline constexpr int kTimeUnitCount = 4;

enum class CounterDirection : int32_t { Up = 0, Down = 1 };

// Bit sets over link-shape codes: bit k set = shape k has that side.
inline constexpr uint32_t kLinkRightSet = 2718;
inline constexpr uint32_t kLinkLeftSet = 1454;
inline constexpr uint32_t kLinkUpSet = 3320;
inline constexpr uint32_t kLinkDownSet = 1012;

// A code belongs to a set only when it is below 32 and its bit is set.
constexpr bool linkInSet(uint32_t set, int32_t code) {
  return code >= 0 && code < 32 && ((set >> code) & 1u) != 0;
}

struct ContactCell {
  int32_t kind = 0;
  int32_t number = 0;
  int32_t normallyClosed = 0;
  friend bool operator==(const ContactCell&, const ContactCell&) = default;
};

struct CoilCell {
  int32_t kind = 0;
  int32_t number = 0;
  int32_t coilType = 0;
  friend bool operator==(const CoilCell&, const CoilCell&) = default;
};

struct TimerSetting {
  int32_t function = 0;  // mode A..L as 0..11
  int32_t unit = 1;      // TimeUnit
  int32_t presetA = 10;
  int32_t presetB = 0;
  int32_t showLadderComment = 0;
  ShortString<20> ladderComment;
  ShortString<45> comment;
  uint8_t padding = 0;
  friend bool operator==(const TimerSetting&, const TimerSetting&) = default;
};

struct CounterSetting {
  int32_t direction = 0;  // CounterDirection
  int32_t preset = 10;
  int32_t showLadderComment = 0;
  ShortString<20> ladderComment;
  ShortString<45> comment;
  uint8_t padding = 0;
  friend bool operator==(const CounterSetting&, const CounterSetting&) = default;
};

struct ResourceNote {
  int32_t showLadderComment = 0;
  ShortString<20> ladderComment;
  ShortString<45> comment;
  uint8_t padding = 0;
  friend bool operator==(const ResourceNote&, const ResourceNote&) = default;
};

struct MenuParameter {
  int32_t level = 0;  // password level, 0-based
  int32_t item = -1;  // index in the SET-menu parameter list; -1 = empty entry
  ShortString<16> textA;
  ShortString<16> textB;
  ShortString<45> comment;
  friend bool operator==(const MenuParameter&, const MenuParameter&) = default;
};

struct InfoScreen {
  int32_t item = -1;
  int32_t duration = 0;  // seconds; 0 = latched
  ShortString<16> textA;
  ShortString<16> textB;
  ShortString<45> comment;
  friend bool operator==(const InfoScreen&, const InfoScreen&) = default;
};

// Arrays are indexed from 0 here; the accessors below take the 1-based
// numbers the user sees (line 1..120, column 1..5, timer 1..16, ...).
struct ProgramModel {
  // Header values.
  int32_t fileVersion = 0;
  int32_t deviceCode = 0;
  int32_t languageTurkish = 1;
  int32_t commPortNumber = 1;
  int32_t diagramMode = 0;  // 0 ladder symbols, 1 electrical symbols

  std::array<std::array<ContactCell, kLineCount>, kContactColumnCount> contactGrid{};
  std::array<std::array<int32_t, kLineCount>, kContactColumnCount> linkGrid{};
  std::array<CoilCell, kLineCount> coilColumn{};
  std::array<ShortString<38>, kLineCount> lineComments{};
  std::array<TimerSetting, kTimerCount> timerSettings{};
  std::array<CounterSetting, kCounterCount> counterSettings{};
  std::array<ResourceNote, kInputCount> inputNotes{};
  std::array<ResourceNote, kOutputCount> outputNotes{};
  std::array<ResourceNote, kAuxCoilCount> auxNotes{};
  std::array<MenuParameter, kMenuEntryCount> menuParameters{};
  std::array<InfoScreen, kInfoScreenCount> infoScreens{};
  uint8_t menuCodeEnabled = 0;
  ShortString<4> level1Password;
  ShortString<4> level2Password;
  ShortString<16> passwordMessageA;
  ShortString<16> passwordMessageB;

  // Full path of the current project; empty = untitled. Not stored in the file.
  std::string projectFileName;

  // Checked 1-based access. Each returns nullptr when the index is out of
  // range, so values read from a file can be passed straight in.
  ContactCell* contact(int column, int line);
  const ContactCell* contact(int column, int line) const;
  int32_t* link(int column, int line);
  const int32_t* link(int column, int line) const;
  CoilCell* coil(int line);
  const CoilCell* coil(int line) const;
  ShortString<38>* lineComment(int line);
  const ShortString<38>* lineComment(int line) const;
  TimerSetting* timer(int number);
  const TimerSetting* timer(int number) const;
  CounterSetting* counter(int number);
  const CounterSetting* counter(int number) const;
  // Notes of an input, output or auxiliary coil, by element kind and number.
  ResourceNote* note(ElementKind kind, int number);
  const ResourceNote* note(ElementKind kind, int number) const;

  bool turkish() const { return languageTurkish != 0; }

  friend bool operator==(const ProgramModel&, const ProgramModel&) = default;
};

constexpr bool isValidLine(int line) { return line >= 1 && line <= kLineCount; }
constexpr bool isValidColumn(int column) { return column >= 1 && column <= kContactColumnCount; }

// The element kind of a stored code, or nothing for a code outside 0..6.
std::optional<ElementKind> toElementKind(int32_t code);
// The link shape of a stored code, or nothing for a code outside 0..11.
std::optional<LinkShape> toLinkShape(int32_t code);

// How many resources of a kind exist (12 inputs, 8 outputs, ...); 0 for empty and wire.
int resourceCount(ElementKind kind);
// Whether number is valid for kind: 1..count for resources, 0 for empty and wire.
bool isValidNumber(ElementKind kind, int32_t number);
// Whether a contact or a coil of the diagram names resource (kind, number).
bool usedInDiagram(const ProgramModel& model, ElementKind kind, int32_t number);
bool isValidContactKind(int32_t kind);  // 0..6
bool isValidCoilKind(int32_t kind);     // 0, 3, 4, 5, 6
// Valid coil types: 0..5 for outputs and auxiliary coils, 0..2 for timers and
// counters, 0 for an empty coil.
bool isValidCoilType(int32_t kind, int32_t coilType);

// The number's character of NumberChars, or '?' outside 1..35.
char numberChar(int32_t number);
// The letter of a kind: I, Q, A, T, C; '?' for others.
char kindLetter(ElementKind kind);
// Label such as "I9", "IC" or "AW".
std::string elementLabel(ElementKind kind, int32_t number);

} // namespace ladder
