// ladder-tool test's JUnit report: only the shape the strictest CI readers
// accept, with counts that agree, written whole or not at all; and machine
// files that cannot be used.

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "common/temporary_folder.hpp"
#include "junit_shape.hpp"
#include "tools/ladder_tool/ladder_tool.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;

// Runs ladder-tool in-process with "ladder-tool" as argv[0] and returns its status. When out is
// given, it receives all of stdout followed by all of stderr, not interleaved, so one search finds
// text from either stream.
int tool(std::vector<std::string> args, std::string* out = nullptr) {
  args.insert(args.begin(), "ladder-tool");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream o, e;
  const int status = runLadderTool(static_cast<int>(argv.size()), argv.data(), o, e);
  if (out) *out = o.str() + e.str();
  return status;
}

TEST(TestCommandTest, TheJUnitReportHasOnlyWhatTheStrictestSchemaAllows) {
  const testing_files::TemporaryFolder folder("ladder-junit");
  const fs::path dir = folder.path();
  const std::string fixtures = std::string(LADDER_CLI_FIXTURES) + "/test-one-malformed";
  const std::string project = (dir / "pump.ldr").string();
  // Everything below needs the project built from the fixture's JSON by the ldr command, so a
  // failure here stops the test.
  ASSERT_EQ(tool({"ldr", fixtures + "/project.json", project}), 0);
  // The fixture's scripts, a script that names its machine file and one with
  // rules of its own: both pass only with their machine (I2 answers Q1).
  fs::create_directory(dir / "scripts");
  for (const auto& entry : fs::directory_iterator(fixtures + "/scripts")) {
    fs::copy_file(entry.path(), dir / "scripts" / entry.path().filename());
  }
  // line.machine, given on the command line below, answers with I3, not I2. These two scripts
  // therefore pass only if their own machine or rules win over --machine. Their expectations at
  // ticks 29/30 and 19/20 bracket the moment I2 answers.
  std::ofstream(dir / "scripts" / "answer.machine") << "# the valve answers\nI2 follows Q1 after 1.0 s\n";
  std::ofstream(dir / "scripts" / "with-machine.events")
      << "machine answer.machine\n0 press I1\n29 expect I2 0\n30 expect I2 1\n";
  std::ofstream(dir / "scripts" / "with-rules.events") << "rule I2 follows Q1\n0 press I1\n19 expect I2 0\n20 expect I2 1\n";
  std::ofstream(dir / "line.machine") << "I3 follows Q1\n";
  const std::string report = (dir / "report.xml").string();
  std::string out;
  // The run ends with status 2 even though some scripts pass, because the fixture folder holds a
  // failing script and a malformed one.
  EXPECT_EQ(tool({"test", project, (dir / "scripts").string(), "--junit", report, "--machine",
                  (dir / "line.machine").string()},
                 &out),
            2)
      << out;
  EXPECT_NE(out.find("with-machine.events: 2 expectations met"), std::string::npos) << out;
  EXPECT_NE(out.find("with-rules.events: 2 expectations met"), std::string::npos) << out;

  const Element root = readReport(report);
  expectSchemaShape(root);

  EXPECT_EQ(root.name, "testsuites");
  ASSERT_EQ(root.children.size(), 1u);
  const Element& suite = root.children[0];
  EXPECT_EQ(suite.name, "testsuite");
  EXPECT_EQ(suite.attributes.at("name").toStdString(), project);
  // The root and the suite must carry the same counts: 5 cases, 1 failure and 1 error.
  for (const Element* e : {&root, &suite}) {
    EXPECT_EQ(e->attributes.at("tests"), "5");
    EXPECT_EQ(e->attributes.at("failures"), "1");
    EXPECT_EQ(e->attributes.at("errors"), "1");
    EXPECT_TRUE(e->attributes.count("time"));
  }
  // Six children: the properties element first, then one testcase for each of the five scripts.
  ASSERT_EQ(suite.children.size(), 6u);
  const Element& properties = suite.children[0];
  ASSERT_EQ(properties.name, "properties");
  // The project comes first, then the machine file named on the command line.
  ASSERT_EQ(properties.children.size(), 2u);
  EXPECT_EQ(properties.children[0].attributes.at("value").toStdString(), project);
  EXPECT_EQ(properties.children[1].attributes.at("name"), "machine");
  EXPECT_EQ(properties.children[1].attributes.at("value").toStdString(), (dir / "line.machine").string());
  std::map<QString, const Element*> cases;
  for (std::size_t i = 1; i < suite.children.size(); ++i) {
    const Element& c = suite.children[i];
    EXPECT_EQ(c.name, "testcase");
    // Cases are keyed by the part of the name after the last '/', so the lookups do not depend on
    // the temporary folder's path.
    cases[c.attributes.at("name").section('/', -1)] = &c;
  }
  // Each case says where its script is and which machine it ran with.
  const auto out_of = [&](const char* name) { return cases.at(name)->children.back().text; };
  // start.events has no machine of its own, so it runs with the command-line one. The other two
  // name theirs.
  EXPECT_TRUE(out_of("start.events").startsWith("script: "));
  EXPECT_TRUE(out_of("start.events").contains("machine: " + QString::fromStdString((dir / "line.machine").string())));
  EXPECT_TRUE(out_of("with-machine.events").contains("machine: answer.machine"));
  EXPECT_TRUE(out_of("with-rules.events").contains("machine: (rules in the script)"));
  const Element& failing = *cases.at("too-early.events");
  // The failing case holds the failure first and then the element whose text out_of reads.
  ASSERT_EQ(failing.children.size(), 2u);
  EXPECT_EQ(failing.children[0].name, "failure");
  EXPECT_TRUE(failing.children[0].attributes.at("message").contains("1 of 3 expectations unmet"));
  EXPECT_EQ(failing.children[0].text.trimmed(), "tick 10: expected Q1=1, got 0");
  const Element& malformed = *cases.at("typo.events");
  // A script that cannot be parsed counts as an error, not a failure. Its message starts with the
  // line number and the unknown signal.
  EXPECT_EQ(malformed.children[0].name, "error");
  EXPECT_TRUE(malformed.children[0].attributes.at("message").startsWith("line 2: unknown signal \"Q9\""));

  // A report that cannot be written leaves nothing half-written behind.
  EXPECT_EQ(tool({"test", project, fixtures + "/scripts/start.events", "--junit", (dir / "no/such/r.xml").string()}), 2);
  // The command fails with 2, and the missing "no" folder is not created on the way.
  EXPECT_FALSE(fs::exists(dir / "no"));
  // A folder without scripts is an error of the command line.
  fs::create_directory(dir / "empty");
  // out is overwritten by this call, so the search sees only this run's text.
  EXPECT_EQ(tool({"test", project, (dir / "empty").string()}, &out), 2);
  EXPECT_NE(out.find("no test scripts (*.events)"), std::string::npos) << out;
}

// Every unusable machine file must make both simulate and test exit with 2 and its message before
// any script runs or any row is printed.
TEST(TestCommandTest, AMachineFileThatCannotBeUsedStopsBeforeAnythingRuns) {
  const testing_files::TemporaryFolder folder("ladder-machine");
  const fs::path dir = folder.path();
  const std::string fixtures = std::string(LADDER_CLI_FIXTURES) + "/test-one-malformed";
  const std::string project = (dir / "pump.ldr").string();
  ASSERT_EQ(tool({"ldr", fixtures + "/project.json", project}), 0);
  std::ofstream(dir / "empty.machine") << "# nothing but a comment\n";
  // A byte that is never valid in UTF-8 rejects the file, even inside a comment.
  std::ofstream(dir / "latin1.machine", std::ios::binary) << "I2 follows Q1 # y\xFCzde\n";
  {
    // Ten MiB of one repeated byte. The block scope closes the stream, so the file is complete
    // before the tool reads it.
    std::ofstream garbage(dir / "garbage.machine", std::ios::binary);
    std::string block(1024 * 1024, '\x9c');
    for (int i = 0; i < 10; ++i) garbage << block;
  }
  std::ofstream(dir / "bad.machine") << "I2 follows Q1\nI13 follows Q1\n";
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"missing.machine", "Cannot open machine file"},
      {"empty.machine", "holds no rules"},
      {"latin1.machine", "is not a machine file"},
      {"garbage.machine", "is not a machine file"},
      {"bad.machine", "bad.machine: line 2: unknown resource I13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    for (const char* command : {"simulate", "test"}) {
      std::string out;
      // simulate gets a short run of 10 ticks, and test gets one fixture script. Both take the
      // same --machine.
      const std::vector<std::string> args =
          std::string(command) == "simulate"
              ? std::vector<std::string>{"simulate", project, "--ticks", "10", "--machine", (dir / c.file).string()}
              : std::vector<std::string>{"test", project, fixtures + "/scripts/start.events", "--machine",
                                         (dir / c.file).string()};
      EXPECT_EQ(tool(args, &out), 2);
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
      // No "PASS" and no "tick," header show that neither a script nor a simulation produced
      // output.
      EXPECT_EQ(out.find("PASS"), std::string::npos) << out;
      EXPECT_EQ(out.find("tick,"), std::string::npos) << out;  // no CSV
    }
  }
}

} // namespace
} // namespace ladder
