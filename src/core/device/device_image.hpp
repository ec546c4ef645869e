#pragma once
// The device image: the program area (2048 words) and the parameter area
// (128 words) of the relay's memory, built from the program model, and the
// arrays the transfer reads them back into. The layout is the device's:
// every word index and bit position here is fixed by its firmware.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/model/program_model.hpp"
#include "core/text/lcd_text.hpp"

namespace ladder {

inline constexpr int kProgramWords = 2048;
inline constexpr int kParameterWords = 128;
inline constexpr int kValidityMarkerWord = 2044;  // words 2044..2047
inline constexpr std::array<uint16_t, 4> kValidMarker = {0xA5, 0x55, 0xAA, 0x5A};
inline constexpr std::array<uint16_t, 4> kInvalidMarker = {0, 0, 0, 0};

// Word regions of the program area. A map holds one bit per line (or
// counter) in the low byte of each word: word start + (i - 1) div 8, bit
// (i - 1) mod 8.
inline constexpr int kLineMapWords = kLineCount / 8;  // 15
inline constexpr int kNormallyClosedMaps = 0;     // 15 words per contact column
inline constexpr int kLinkDownMaps = 75;          // + 30 (c - 1)
inline constexpr int kLinkUpMaps = 90;            // + 30 (c - 1)
inline constexpr std::array<int, kContactColumnCount> kContactOperandBase = {255, 375, 511, 631, 767};  // + line
inline constexpr int kCoilOperandBase = 887;      // + line
inline constexpr int kTimerModeBase = 1023;       // + timer
inline constexpr int kCounterDirectionMap = 1040;
inline constexpr int kCoilTypeMaps = 1056;
inline constexpr int kMenuCodeEnabledWord = 1088;
inline constexpr int kLevel1PasswordWord = 1089;
inline constexpr int kLevel2PasswordWord = 1090;
inline constexpr int kLevel2ListStartWord = 1091;
inline constexpr int kPasswordPromptWords = 1280;
inline constexpr int kMenuTextWords = 1296;       // + 16 (record - 1)

// Contact operands that name no resource.
inline constexpr uint16_t kEmptyContactCode = 0x0001;
inline constexpr uint16_t kWireContactCode = 0x0002;
// A timer's mode word: its mode + 32 x its unit.
inline constexpr int kTimerUnitFactor = 32;

// The coil-type maps: one group of 5 words per coil type (the outputs' bits
// in the first word, the auxiliary coils' map in the other four), the
// groups in this order (SET pulse before RESET latch).
inline constexpr int kCoilTypeGroupWords = 5;
inline constexpr std::array<CoilType, kCoilTypeCount> kCoilTypeGroups = {
    CoilType::Coil,     CoilType::TogglePulse, CoilType::SetLatch,
    CoilType::SetPulse, CoilType::ResetLatch,  CoilType::ResetPulse};
constexpr int coilTypeGroupWord(int group) { return kCoilTypeMaps + kCoilTypeGroupWords * group; }

// Word regions of the parameter area: tA and tB of each timer, then the
// counter presets, then three words the device expects fixed.
constexpr int timerPresetWord(int timer, bool presetB) { return 2 * (timer - 1) + (presetB ? 1 : 0); }
constexpr int counterPresetWord(int counter) { return 31 + counter; }
inline constexpr std::array<std::pair<int, uint16_t>, 3> kFixedParameterWords = {{{100, 0}, {101, 0}, {102, 1}}};

// A block of the device's bit memory: resources 1..count from startByte.
struct OperandBlock {
  int startByte;
  int count;
  ElementKind kind;
  int32_t coilType;  // what a coil operand in this block drives (-1: contacts, or outputs and auxiliary coils)
  bool resets;       // a RESET-side block of outputs or auxiliary coils
};

// What contacts read.
inline constexpr std::array<OperandBlock, 5> kContactBlocks = {{
    {1, kInputCount, ElementKind::Input, -1, false},
    {3, kAuxCoilCount, ElementKind::AuxCoil, -1, false},
    {7, kOutputCount, ElementKind::Output, -1, false},
    {8, kTimerCount, ElementKind::Timer, -1, false},
    {10, kCounterCount, ElementKind::Counter, -1, false},
}};

// What coils drive: outputs and auxiliary coils on their SET and RESET
// sides, and each input of the timers and counters.
inline constexpr std::array<OperandBlock, 10> kCoilBlocks = {{
    {1, kOutputCount, ElementKind::Output, -1, false},
    {2, kOutputCount, ElementKind::Output, -1, true},
    {3, kAuxCoilCount, ElementKind::AuxCoil, -1, false},
    {7, kAuxCoilCount, ElementKind::AuxCoil, -1, true},
    {11, kTimerCount, ElementKind::Timer, static_cast<int32_t>(TimerInput::Start), false},
    {13, kTimerCount, ElementKind::Timer, static_cast<int32_t>(TimerInput::Reset), false},
    {15, kCounterCount, ElementKind::Counter, static_cast<int32_t>(CounterInput::Reset), false},
    {17, kCounterCount, ElementKind::Counter, static_cast<int32_t>(CounterInput::Direction), false},
    {19, kCounterCount, ElementKind::Counter, static_cast<int32_t>(CounterInput::Count), false},
    {21, kTimerCount, ElementKind::Timer, static_cast<int32_t>(TimerInput::Gate), false},
}};


// The arrays of one transfer (DeviceImage, ImageReadBack, DeviceParameters,
// ParametersReadBack).
struct TransferImage {
  std::array<uint16_t, kProgramWords> deviceImage{};
  std::array<uint16_t, kProgramWords> imageReadBack{};
  std::array<uint16_t, kParameterWords> deviceParameters{};
  std::array<uint16_t, kParameterWords> parametersReadBack{};
};

struct [[nodiscard]] PrepareResult {
  bool menuArranged = true;  // false: message 101 is due; the records were left as they were
};

// Builds both areas from the model (markers 0) and fills the read-back
// arrays with 0xFFFF. Puts the SET-menu records in order by level first.
PrepareResult PrepareDownload(ProgramModel& model, TransferImage& image);

// A resource's bit in the device's bit memory: high byte the byte index
// (block start + (n - 1) div 8), low byte the mask. Number 0 (or below) gives 0.
uint16_t OperandCode(int blockStartByte, int32_t number);
uint16_t contactOperandCode(const ContactCell& cell);
uint16_t coilOperandCode(const CoilCell& coil);

// 16 words: 128 x (character of text B) + (character of text A).
std::array<uint16_t, 16> lcdTextWords(std::string_view textA, std::string_view textB);

// A four-character password as the device reads it: its digits as a decimal
// number (anything else counts as the digit 0).
uint16_t passwordValue(std::string_view password);

} // namespace ladder
