/*
 * Converts Windows-1254 text to one 16-code LCD line, dropping characters past sixteen and padding
 * shorter text with spaces.
 */
#include "core/text/lcd_text.hpp"

#include <algorithm>

namespace ladder {

std::array<uint8_t, 16> ConvertToLCDText(std::string_view cp1254) {
  std::array<uint8_t, 16> lcd;
  lcd.fill(' ');
  for (std::size_t i = 0; i < lcd.size() && i < cp1254.size(); ++i) {
    const auto c = static_cast<uint8_t>(cp1254[i]);
    const auto glyph = std::find(kLcdTurkishLetters.begin(), kLcdTurkishLetters.end(), c);
    if (glyph != kLcdTurkishLetters.end()) {
      // The code is the letter's index in kLcdTurkishLetters, so its ninth entry becomes code 8.
      lcd[i] = static_cast<uint8_t>(glyph - kLcdTurkishLetters.begin());
    } else if (c == 252 || c == 246) {  // ü ö share the capitals' glyphs
      lcd[i] = c == 252 ? 7 : 8;
    } else if (c == 221) {  // İ
      lcd[i] = 'i';
    } else {
      lcd[i] = c < 32 || c > 127 ? ' ' : c;
    }
  }
  return lcd;
}

} // namespace ladder
