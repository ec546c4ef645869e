/*
 * Converts between the single-byte Windows-1254 code page and UTF-8. A 128-entry table covers
 * bytes 0x80 and up, while bytes below 0x80 map to themselves. Decoding goes through decodeOne,
 * which reports a bad sequence as U+FFFD after consuming one byte. Encoding a code point searches
 * the table and falls back to '?'.
 */
#include "core/text/cp1254.hpp"

#include <array>
#include <cstdint>

namespace ladder {
namespace {

// Code points of bytes 0x80..0xFF. Undefined bytes keep their own value.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF,  // F8
};

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // Writes at most three bytes, so it only encodes code points below 0x10000; for example U+00E9
    // becomes 0xC3 0xA9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

char encodeOne(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  // A linear search over all 128 entries; the byte returned is 0x80 plus the position of the first
  // match.
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns
// U+FFFD for a malformed, overlong or truncated sequence (one byte consumed).
char32_t decodeOne(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1F; minimum = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0F; minimum = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07; minimum = 0x10000; }
  else { ++pos; return 0xFFFD; }
  // The last continuation byte must lie inside the text. A lone 0xC3 as the final byte has pos 0,
  // extra 1 and size 1, so it is rejected here.
  if (pos + extra >= text.size()) {  // truncated at the end
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const uint8_t b = byte(pos + i);
    if ((b & 0xC0) != 0x80) { ++pos; return 0xFFFD; }
    c = (c << 6) | (b & 0x3F);
  }
  // Rejects overlong forms such as 0xC0 0x80, which decodes to 0 and is below the minimum 0x80. It
  // also rejects values past U+10FFFF and UTF-16 surrogates. Because only the lead byte is
  // consumed, each following continuation byte becomes an error of its own.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += extra + 1;
  return c;
}

} // namespace

std::string cp1254ToUtf8(std::string_view cp1254) {
  std::string out;
  // Twice the input size is only a starting size; three-byte characters make the string grow past
  // it.
  out.reserve(cp1254.size() * 2);
  for (char ch : cp1254) {
    const auto b = static_cast<uint8_t>(ch);
    appendUtf8(out, b < 0x80 ? char32_t{b} : kHighHalf[b - 0x80]);
  }
  return out;
}

std::string utf8ToCp1254(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    out.push_back(encodeOne(decodeOne(utf8, pos)));
  }
  return out;
}

std::size_t utf8Length(std::string_view utf8) {
  std::size_t n = 0;
  // Each decodeOne call consumes at least one byte, so the loop ends, and n counts one per call,
  // whether the sequence was valid or not.
  for (std::size_t pos = 0; pos < utf8.size(); ++n) decodeOne(utf8, pos);
  return n;
}

} // namespace ladder
