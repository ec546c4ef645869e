#pragma once
// 1-based access into a fixed array that answers nullptr outside it, for
// numbers that come from a file, a wire or the user.

#include <cstddef>

namespace ladder {

template <typename Array>
auto* at1(Array& array, int number) {
  return number >= 1 && static_cast<std::size_t>(number) <= array.size() ? &array[number - 1] : nullptr;
}

} // namespace ladder
