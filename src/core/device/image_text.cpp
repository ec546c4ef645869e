/*
 * Converts the two device memory areas to and from a text with one word per line. Writing formats
 * every line into one string and hands it to the stream once. Reading splits each line into area,
 * decimal index and hex word, and stores the word in a RelayMemory, stopping at the first line
 * that does not fit.
 */
#include "core/device/image_text.hpp"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace ladder {

void writeImageText(std::ostream& out, const std::array<uint16_t, kProgramWords>& program,
                    const std::array<uint16_t, kParameterWords>& parameters) {
  std::string text;
  // 22 characters per word is more than the longest line needs ("parameter 127 ffff" plus the
  // newline is 19), so the string is not reallocated while it grows.
  text.reserve(22 * (kProgramWords + kParameterWords));
  char line[40];
  for (int i = 0; i < kProgramWords; ++i) {
    const int n = std::snprintf(line, sizeof line, "program %d %04x\n", i, program[i]);
    text.append(line, static_cast<std::size_t>(n));
  }
  for (int i = 0; i < kParameterWords; ++i) {
    const int n = std::snprintf(line, sizeof line, "parameter %d %04x\n", i, parameters[i]);
    text.append(line, static_cast<std::size_t>(n));
  }
  out << text;
}

bool readImageText(std::istream& in, RelayMemory& memory, std::string& error) {
  std::string text;
  for (int lineNumber = 1; std::getline(in, text); ++lineNumber) {
    std::istringstream words(text);
    std::string area, index, value, extra;
    // Blank lines are skipped but still counted, so the line number in an error matches the text.
    if (!(words >> area)) continue;
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(lineNumber) + ": " + what;
      return false;
    };
    if (!(words >> index >> value) || (words >> extra)) return fail("expected \"<area> <index> <hex>\"");
    int i = 0;
    unsigned word = 0;
    const auto [indexEnd, indexError] = std::from_chars(index.data(), index.data() + index.size(), i);
    const auto [valueEnd, valueError] = std::from_chars(value.data(), value.data() + value.size(), word, 16);
    if (indexError != std::errc{} || indexEnd != index.data() + index.size()) return fail("bad index " + index);
    // Both tokens must be consumed whole: "12x" or "0x1f" stops early and fails, and a value such
    // as 10000 is above 0xFFFF.
    if (valueError != std::errc{} || valueEnd != value.data() + value.size() || word > 0xFFFF) {
      return fail("bad word " + value);
    }
    // A repeated index overwrites the earlier value, and words stored before a failing line stay
    // in memory.
    if (area == "program" && i >= 0 && i < kProgramWords) {
      memory.program[i] = static_cast<uint16_t>(word);
    } else if (area == "parameter" && i >= 0 && i < kParameterWords) {
      memory.parameters[i] = static_cast<uint16_t>(word);
    } else {
      return fail("no word " + area + " " + index);
    }
  }
  return true;
}

} // namespace ladder
