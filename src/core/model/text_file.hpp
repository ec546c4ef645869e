#pragma once
// Small UTF-8 text files beside a project (machine rules, properties): read
// whole, refused when they are not text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ladder {

// Whether the bytes are well-formed UTF-8.
bool isUtf8(std::string_view text);

// The text of a file (a UTF-8 path) of at most maxBytes of UTF-8 without NUL
// bytes; nothing when it cannot be read or is not such text.
struct TextFileResult {
  enum class Status { Ok, CannotOpen, NotText };
  Status status = Status::Ok;
  std::string text;
};
TextFileResult readTextFile(const std::string& path, std::size_t maxBytes);

} // namespace ladder
