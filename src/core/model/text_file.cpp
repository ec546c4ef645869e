/*
 * Reads small files whole and accepts them only as UTF-8 text: readTextFile loads the bytes
 * through the local file system, then a size check, isUtf8 and a search for NUL decide whether
 * they count as text; on any failure the result carries a status and an empty text.
 */
#include "core/model/text_file.hpp"

#include <cstdint>
#include <vector>

#include "core/model/file_system.hpp"

namespace ladder {

bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
    // 11110xxx four; a stray continuation byte or 0xF8 and above gives 0 and fails.
    const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size() || (length == 2 && c < 0xC2)) return false;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

TextFileResult readTextFile(const std::string& path, std::size_t maxBytes) {
  TextFileResult out;
  std::vector<uint8_t> bytes;
  // Asking for one byte past the limit lets the size check below tell an over-long file from one
  // exactly at the limit.
  if (!localFileSystem().readFile(path, bytes, maxBytes + 1).ok()) {
    out.status = TextFileResult::Status::CannotOpen;
    return out;
  }
  out.text.assign(bytes.begin(), bytes.end());
  if (bytes.size() > maxBytes || !isUtf8(out.text) || out.text.find('\0') != std::string::npos) {
    out.status = TextFileResult::Status::NotText;
    out.text.clear();
  }
  return out;
}

} // namespace ladder
