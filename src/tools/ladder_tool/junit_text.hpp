#pragma once
// Texts of the JUnit reports of ladder-tool test and verify.

#include <QChar>
#include <QString>
#include <sstream>
#include <string>

#include "convert/qt_text.hpp"

namespace ladder {

// "1.250": seconds as JUnit's time attributes have them.
inline std::string junitSeconds(double value) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(3);
  text << value;
  return text.str();
}

// A text for the XML: control characters a script may hold are not allowed there.
inline QString junitText(const std::string& utf8) {
  QString text = qs(utf8);
  for (QChar& c : text) {
    if (c.unicode() < 0x20 && c != u'\n' && c != u'\t') c = u'?';
  }
  return text;
}

} // namespace ladder
