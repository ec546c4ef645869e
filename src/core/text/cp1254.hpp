#pragma once
// The Windows-1254 (Turkish) code page, in which the project keeps every text.
// Conversion to and from UTF-8 happens only at the edges (windows, JSON).

#include <string>
#include <string_view>

namespace ladder {

// Each byte becomes one Unicode character. The seven bytes the code page
// leaves undefined (0x81, 0x8D..0x90, 0x9D, 0x9E) map to the C1 controls of
// the same value, so every byte string survives a round trip.
std::string cp1254ToUtf8(std::string_view cp1254);

// Characters the code page cannot hold, and invalid UTF-8 sequences, become
// '?'; the result has one byte per character.
std::string utf8ToCp1254(std::string_view utf8);

// Number of characters (code points) in a UTF-8 text; invalid bytes count one each.
std::size_t utf8Length(std::string_view utf8);

} // namespace ladder
