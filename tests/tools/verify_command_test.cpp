// ladder-tool verify as a CI job uses it: every example's properties hold;
// a star-delta starter wired without its interlocks and its star-time
// opener is caught with the run that breaks it, written as a script that
// ladder-tool test replays and fails at that tick; bad inputs are refused
// with exit status 2 and nothing written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/temporary_folder.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "junit_shape.hpp"
#include "tool_run.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;
using testing_tool::tool;

const fs::path kExamples = fs::path(LADDER_SOURCE_DIR) / "examples";

// Runs verify once per .props file found in the examples folder, so a new example is covered as
// soon as its .props file is added.
TEST(VerifyCommand, EveryExamplesPropertiesHold) {
  const testing_files::TemporaryFolder folder("ladder-verify");
  // directory_iterator gives no fixed order, so SCOPED_TRACE names the example and every failure
  // points to it.
  for (const auto& entry : fs::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".props") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    // The project is looked for under the "en" folder with the same stem as the .props file, while
    // the .props file itself lies directly in the examples folder.
    std::vector<std::string> args{"verify", (kExamples / "en" / (name + ".ldr")).string(), "--props",
                                  entry.path().string(), "--runs-dir", folder.path().string()};
    // The --machine option is given only when the example has a .machine file of the same stem
    // beside its .props file.
    if (fs::exists(kExamples / (name + ".machine"))) {
      args.insert(args.end(), {"--machine", (kExamples / (name + ".machine")).string()});
    }
    const auto run = tool(args);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Status 0 alone is not enough: the summary must also report no failed property.
    EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out;
  }
}

// The star-delta example with its star contactor no longer dropped by T1
// and both interlocks left out.
std::string miswiredStarDelta(const fs::path& folder) {
  ProgramModel model;
  Initialize_All(model);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
  // returning void, and this helper returns the saved path.
  EXPECT_TRUE(openProject((kExamples / "en" / "star-delta.ldr").string(), model).ok());
  *model.contact(2, 5) = {1, 0, 0};  // [/T1]
  *model.contact(3, 5) = {1, 0, 0};  // [/Q3]
  *model.contact(2, 7) = {1, 0, 0};  // [/Q2]
  // The miswired copy goes into the temporary folder, so the example project is never overwritten.
  const std::string path = (folder / "star-delta-miswired.ldr").string();
  EXPECT_TRUE(saveProject(model, path, SaveBackup::None).ok());
  return path;
}

TEST(VerifyCommand, AMiswiredStarterIsCaughtWithARunThatFailsAsATest) {
  const testing_files::TemporaryFolder folder("ladder-verify");
  const std::string project = miswiredStarDelta(folder.path());
  const fs::path runs = folder.path() / "runs";
  const std::string report = (folder.path() / "report.xml").string();
  // --junit asks for the XML report and --vcd for a waveform beside each failing run's events
  // script.
  const auto run = tool({"verify", project, "--props", (kExamples / "star-delta.props").string(), "--runs-dir",
                         runs.string(), "--junit", report, "--vcd"});
  // Status 1 means a property was violated; refused inputs give 2, as the test below checks.
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  // Star and delta both close when the delta time is up: 6 s and 0.1 s.
  EXPECT_NE(run.out.find("never Q2 and Q3: violated at tick 61; run: " + (runs / "star-delta.line2.events").string()),
            std::string::npos)
      << run.out;
  // A violated property does not stop the others from being checked and proved.
  EXPECT_NE(run.out.find("never Q1 and I2: proved"), std::string::npos) << run.out;
  // The run files are named after the project stem and the failing line, so the events script and
  // the waveform share the name star-delta.line2.
  EXPECT_TRUE(fs::exists(runs / "star-delta.line2.vcd"));
  const std::string script = testing_tool::readText(runs / "star-delta.line2.events");
  // The script starts the starter with I1 at tick 0 and ends by expecting Q2 off at tick 61, the
  // tick where the property broke.
  EXPECT_NE(script.find("0 press I1\n"), std::string::npos) << script;
  EXPECT_NE(script.find("61 expect Q2 0\n"), std::string::npos) << script;
  // Replaying the script with the test command must fail the same way, with status 1 and the same
  // tick and value.
  const auto replayed = tool({"test", project, (runs / "star-delta.line2.events").string()});
  EXPECT_EQ(replayed.status, 1) << replayed.out;
  EXPECT_NE(replayed.out.find("tick 61: expected Q2=0, got 1"), std::string::npos) << replayed.out;
  // The report: a testcase per property, the broken one failed.
  const Element root = readReport(report);
  expectSchemaShape(root);
  ASSERT_EQ(root.children.size(), 1u);
  // The star-delta properties are six testcases in one suite, and exactly one of them failed.
  EXPECT_EQ(root.children[0].attributes.at("tests"), "6");
  EXPECT_EQ(root.children[0].attributes.at("failures"), "1");
}

TEST(VerifyCommand, TroubleIsRefusedWithExitStatusTwoAndNothingWritten) {
  const testing_files::TemporaryFolder folder("ladder-verify");
  const fs::path dir = folder.path();
  const std::string project = (kExamples / "en" / "start-stop.ldr").string();
  std::ofstream(dir / "bad.props") << "never Q1 and I2\n\nif Q1 Q2\n";
  // A file holding only a comment has no properties and is refused, not passed.
  std::ofstream(dir / "empty.props") << "# nothing\n";
  ProgramModel broken;
  Initialize_All(broken);
  *broken.contact(1, 1) = {2, 1, 0};  // a contact with no coil
  ASSERT_TRUE(saveProject(broken, (dir / "broken.ldr").string(), SaveBackup::None).ok());
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"verify", project, "--props", (dir / "bad.props").string()},
       "bad.props: line 3: expected \"then\" after \"Q1\""},
      {{"verify", project, "--props", (dir / "empty.props").string()}, "empty.props holds no properties"},
      {{"verify", project, "--prop", "never Q1 and"}, "--prop 1 \"never Q1 and\": a condition is missing after \"and\""},
      {{"verify", project, "--lang", "tr", "--prop", "never Q9"}, "bilinmeyen"},
      {{"verify", project}, "no properties: give --props FILE or --prop TEXT, or put start-stop.props beside the project"},
      {{"verify", project, "--prop", "never Q1", "--machine", (dir / "none.machine").string()}, "Cannot open machine file"},
      {{"verify", (dir / "broken.ldr").string(), "--prop", "never Q1"}, "nothing was verified"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = c.args;
    // Every case gets the same --runs-dir and --junit paths; refused input must create neither of
    // them.
    args.insert(args.end(), {"--runs-dir", (dir / "runs").string(), "--junit", (dir / "report.xml").string()});
    const auto run = tool(args);
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Checked after each case: if a run folder were left behind, every later case would also fail.
    EXPECT_FALSE(fs::exists(dir / "runs"));
    EXPECT_FALSE(fs::exists(dir / "report.xml"));
  }
}

// A resource the diagram never uses is only a warning on stderr; the property is still checked,
// proved, and the status stays 0.
TEST(VerifyCommand, APropertyNamingAnUnusedResourceIsWarnedOfAndStillChecked) {
  const testing_files::TemporaryFolder folder("ladder-verify");
  const auto run = tool({"verify", (kExamples / "en" / "start-stop.ldr").string(), "--prop", "never Q8",
                         "--runs-dir", folder.path().string()});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("warning: --prop 1: Q8 is not used in the diagram"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("never Q8: proved"), std::string::npos) << run.out;
}

} // namespace
} // namespace ladder
