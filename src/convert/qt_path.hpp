#pragma once
// Paths between Qt and the core: Qt holds a path as a QString, the core's
// file layer takes UTF-8 (and makes UTF-16 of it for Windows' own calls).
// Every path the windows hand to the core, or take back from it, goes
// through these two and nothing else: QFile::encodeName and the narrow
// standard streams would give the ANSI code page on Windows, which cannot
// name a folder such as C:\Users\Şükrü on most machines.

#include <QString>
#include <string>
#include <string_view>

namespace ladder {

inline std::string corePath(const QString& path) {
  const QByteArray utf8 = path.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

inline QString qtPath(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace ladder
