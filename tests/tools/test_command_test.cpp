// ladder-tool test's JUnit report: the shape CI servers read (testsuites,
// testsuite, testcase, failure, error) with counts that agree, and a report
// that is written whole or not at all.

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <fstream>
#include <map>
#include <sstream>

#include "common/temporary_folder.hpp"
#include "tools/ladder_tool/ladder_tool.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;

int tool(std::vector<std::string> args, std::string* out = nullptr) {
  args.insert(args.begin(), "ladder-tool");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream o, e;
  const int status = runLadderTool(static_cast<int>(argv.size()), argv.data(), o, e);
  if (out) *out = o.str() + e.str();
  return status;
}

struct Element {
  QString name;
  std::map<QString, QString> attributes;
  std::vector<Element> children;
  QString text;
};

Element readElement(QXmlStreamReader& xml) {
  Element e{xml.name().toString(), {}, {}, {}};
  for (const auto& a : xml.attributes()) e.attributes[a.name().toString()] = a.value().toString();
  while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
    if (xml.isStartElement()) e.children.push_back(readElement(xml));
    if (xml.isCharacters()) e.text += xml.text();
  }
  return e;
}

TEST(TestCommandTest, TheJUnitReportHasTheShapeCiServersRead) {
  const testing_files::TemporaryFolder folder("ladder-junit");
  const fs::path dir = folder.path();
  const std::string fixtures = std::string(LADDER_CLI_FIXTURES) + "/test-one-malformed";
  const std::string project = (dir / "pump.ldr").string();
  ASSERT_EQ(tool({"ldr", fixtures + "/project.json", project}), 0);
  const std::string report = (dir / "report.xml").string();
  std::string out;
  EXPECT_EQ(tool({"test", project, fixtures + "/scripts", "--junit", report}, &out), 2) << out;

  QFile file(QString::fromStdString(report));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  ASSERT_EQ(xml.readNext(), QXmlStreamReader::StartDocument);
  while (!xml.isStartElement() && !xml.atEnd()) xml.readNext();
  const Element root = readElement(xml);
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

  EXPECT_EQ(root.name, "testsuites");
  ASSERT_EQ(root.children.size(), 1u);
  const Element& suite = root.children[0];
  EXPECT_EQ(suite.name, "testsuite");
  EXPECT_EQ(suite.attributes.at("name").toStdString(), project);
  for (const Element* e : {&root, &suite}) {
    EXPECT_EQ(e->attributes.at("tests"), "3");
    EXPECT_EQ(e->attributes.at("failures"), "1");
    EXPECT_EQ(e->attributes.at("errors"), "1");
    EXPECT_TRUE(e->attributes.count("time"));
  }
  ASSERT_EQ(suite.children.size(), 3u);
  std::map<QString, const Element*> cases;
  for (const Element& c : suite.children) {
    EXPECT_EQ(c.name, "testcase");
    EXPECT_TRUE(c.attributes.count("classname") && c.attributes.count("time"));
    cases[c.attributes.at("name").section('/', -1)] = &c;
  }
  EXPECT_TRUE(cases.at("start.events")->children.empty());
  const Element& failing = *cases.at("too-early.events");
  ASSERT_EQ(failing.children.size(), 1u);
  EXPECT_EQ(failing.children[0].name, "failure");
  EXPECT_TRUE(failing.children[0].attributes.at("message").contains("1 of 3 expectations unmet"));
  EXPECT_EQ(failing.children[0].text.trimmed(), "tick 10: expected Q1=1, got 0");
  const Element& malformed = *cases.at("typo.events");
  ASSERT_EQ(malformed.children.size(), 1u);
  EXPECT_EQ(malformed.children[0].name, "error");
  EXPECT_TRUE(malformed.children[0].attributes.at("message").startsWith("line 2: unknown signal \"Q9\""));

  // A report that cannot be written leaves nothing half-written behind.
  EXPECT_EQ(tool({"test", project, fixtures + "/scripts/start.events", "--junit", (dir / "no/such/r.xml").string()}), 2);
  EXPECT_FALSE(fs::exists(dir / "no"));
  // A folder without scripts is an error of the command line.
  fs::create_directory(dir / "empty");
  EXPECT_EQ(tool({"test", project, (dir / "empty").string()}, &out), 2);
  EXPECT_NE(out.find("no test scripts (*.events)"), std::string::npos) << out;
}

} // namespace
} // namespace ladder
