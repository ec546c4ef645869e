#pragma once
// ShortString<N>: a length byte followed by N character bytes (Windows-1254),
// exactly as a project file stores it. Bytes after the length are kept as
// they stand, so remnants of an earlier, longer text survive load and save.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/text/cp1254.hpp"

namespace ladder {

template <std::size_t N>
struct ShortString {
  static_assert(N > 0 && N < 256);
  static constexpr std::size_t capacity = N;
  static constexpr std::size_t storedSize = N + 1;

  // raw[0] is the length byte; a crafted file may store a length above N,
  // which is kept as it is but never read past the capacity.
  std::array<uint8_t, N + 1> raw{};

  std::size_t size() const { return std::min<std::size_t>(raw[0], N); }
  bool empty() const { return size() == 0; }

  // The significant bytes, in Windows-1254.
  std::string_view bytes() const {
    return {reinterpret_cast<const char*>(raw.data() + 1), size()};
  }
  std::string utf8() const { return cp1254ToUtf8(bytes()); }

  // Stores Windows-1254 bytes, cut to the capacity; the bytes after the new
  // length keep what they held.
  void assign(std::string_view cp1254) {
    const std::size_t n = std::min(cp1254.size(), N);
    std::memcpy(raw.data() + 1, cp1254.data(), n);
    raw[0] = static_cast<uint8_t>(n);
  }
  void assignUtf8(std::string_view utf8) { assign(utf8ToCp1254(utf8)); }
  void clear() { raw[0] = 0; }

  friend bool operator==(const ShortString&, const ShortString&) = default;
};

} // namespace ladder
