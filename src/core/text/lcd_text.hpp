#pragma once
// The device's LCD character set: the Turkish letters it has glyphs for are
// codes 0..8, the rest of 32..127 is ASCII.

#include <array>
#include <cstdint>
#include <string_view>

namespace ladder {

// The display's own codes 0..8: Ğ ğ Ş ş Ç ç ı Ü Ö (Windows-1254). The LCD
// has one glyph each for Ü/ü and Ö/ö.
inline constexpr std::array<uint8_t, 9> kLcdTurkishLetters = {208, 240, 222, 254, 199, 231, 253, 220, 214};

// Turkish letters to the display's own codes, other characters outside
// 32..127 to a space; padded with spaces to 16.
std::array<uint8_t, 16> ConvertToLCDText(std::string_view cp1254);

} // namespace ladder
