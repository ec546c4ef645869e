#pragma once
// Texts between the core and Qt: the language tables and the core's texts
// are UTF-8, the model keeps Windows-1254 bytes, Qt shows QString. The
// editor, the drawing and the tools convert here and nowhere else.

#include <QString>
#include <string>
#include <string_view>

#include "core/text/cp1254.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

inline QString qs(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString qs(const Text& text, Language language) { return qs(text.in(language)); }

// A model text (Windows-1254 bytes) for a window.
inline QString fromCodePage(std::string_view cp1254) { return qs(cp1254ToUtf8(cp1254)); }

} // namespace ladder
