#pragma once
// The shape of a JUnit report: read as a tree and held against what the
// Jenkins xUnit plugin's junit-10.xsd, the strictest common reader, allows.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ladder {

struct Element {
  QString name;
  std::map<QString, QString> attributes;
  std::vector<Element> children;
  QString text;
};

inline Element readElement(QXmlStreamReader& xml) {
  Element e{xml.name().toString(), {}, {}, {}};
  for (const auto& a : xml.attributes()) e.attributes[a.name().toString()] = a.value().toString();
  while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
    if (xml.isStartElement()) e.children.push_back(readElement(xml));
    if (xml.isCharacters()) e.text += xml.text();
  }
  return e;
}

// What the Jenkins xUnit plugin's junit-10.xsd, the strictest common reader,
// allows on each element.
inline const std::map<QString, std::set<QString>> kAllowedAttributes = {
    {"testsuites", {"name", "time", "tests", "failures", "errors"}},
    {"testsuite",
     {"name", "tests", "failures", "errors", "group", "time", "skipped", "timestamp", "hostname", "id", "package",
      "file", "log", "url"}},
    {"properties", {}},
    {"property", {"name", "value"}},
    {"testcase", {"name", "time", "classname", "group"}},
    {"failure", {"type", "message"}},
    {"error", {"type", "message"}},
    {"skipped", {"type", "message"}},
    {"system-out", {}},
    {"system-err", {}},
};
inline const std::map<QString, std::set<QString>> kRequiredAttributes = {
    {"testsuite", {"name", "tests", "failures", "errors"}}, {"testcase", {"name"}}, {"property", {"name", "value"}}};

inline void expectSchemaShape(const Element& e) {
  SCOPED_TRACE(e.name.toStdString());
  const auto allowed = kAllowedAttributes.find(e.name);
  ASSERT_NE(allowed, kAllowedAttributes.end()) << "element not in the schema";
  for (const auto& [name, value] : e.attributes) EXPECT_TRUE(allowed->second.count(name)) << name.toStdString();
  if (const auto required = kRequiredAttributes.find(e.name); required != kRequiredAttributes.end()) {
    for (const QString& name : required->second) EXPECT_TRUE(e.attributes.count(name)) << name.toStdString();
  }
  for (const Element& child : e.children) expectSchemaShape(child);
}

// The report's root element; an empty element when it cannot be read.
inline Element readReport(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  while (!xml.isStartElement() && !xml.atEnd()) xml.readNext();
  Element root = readElement(xml);
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return root;
}

} // namespace ladder
