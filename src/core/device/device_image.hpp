#pragma once
// The device image: the program area (2048 words) and the parameter area
// (128 words) of the relay's memory, built from the program model, and the
// arrays the transfer reads them back into. The layout is the device's:
// every word index and bit position here is fixed by its firmware.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/model/program_model.hpp"

namespace ladder {

inline constexpr int kProgramWords = 2048;
inline constexpr int kParameterWords = 128;
inline constexpr int kValidityMarkerWord = 2044;  // words 2044..2047
inline constexpr std::array<uint16_t, 4> kValidMarker = {0xA5, 0x55, 0xAA, 0x5A};
inline constexpr std::array<uint16_t, 4> kInvalidMarker = {0, 0, 0, 0};

// Word regions of the program area.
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

// The LCD character set: Turkish letters to the display's own codes, other
// characters outside 32..127 to a space; padded with spaces to 16.
std::array<uint8_t, 16> ConvertToLCDText(std::string_view cp1254);
// 16 words: 128 x (character of text B) + (character of text A).
std::array<uint16_t, 16> lcdTextWords(std::string_view textA, std::string_view textB);

// A four-character password as the device reads it: its digits as a decimal
// number (anything else counts as the digit 0).
uint16_t passwordValue(std::string_view password);

} // namespace ladder
