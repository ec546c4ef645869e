#pragma once
// The language tables hold UTF-8; windows show QString.

#include <QString>
#include <string>
#include <string_view>

#include "core/text/language_tables.hpp"

namespace ladder {

inline QString qs(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString qs(const Text& text, Language language) { return qs(text.in(language)); }

} // namespace ladder
