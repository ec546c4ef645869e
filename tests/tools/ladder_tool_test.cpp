/*
 * Exercises the ladder-tool command line end to end, mostly through the in-process `tool` runner
 * and in two tests through the built binary run by a shell. Tests build a project with the model
 * operations and saveProject, or write JSON text into the fixture's temporary folder. They then
 * run a subcommand (new, json, ldr, simulate, export, --version) and check the exit status,
 * stdout, stderr and the files left behind. Status 0 means success and 2 means refused input in
 * every case checked here. Project JSON is checked both directly through
 * projectToJson/projectFromJson and as a json→ldr→json round trip that must reproduce identical
 * text.
 */
#include "tool_run.hpp"
#include "tools/ladder_tool/ladder_tool.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "ladder_version.hpp"
#include "tools/ladder_tool/project_json.hpp"
#include "common/temporary_folder.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;

using testing_tool::ToolRun;
using testing_tool::tool;

// Gives each test its own temporary folder, so files written by one test are never seen by
// another.
class LadderToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Replaces any earlier content; the temporary stream closes and flushes at the end of the
  // statement, so the file is complete before the next tool run reads it.
  void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }

  testing_files::TemporaryFolder folder_{"ladder-tool-test"};

  // Must stay declared after folder_: members are initialized in declaration order, and swapping
  // them would read the path of a folder not yet constructed.
  const fs::path dir_ = folder_.path();
};

// The project written by `new` must open back equal to a freshly initialized model, apart from
// three fields the test sets by hand: the file name, file version 11 and device code 1.
TEST_F(LadderToolTest, NewWritesADefaultProject) {
  const ToolRun run = tool({"new", path("empty.ldr")});
  ASSERT_EQ(run.status, 0) << run.err;
  ProgramModel model;
  ASSERT_TRUE(openProject(path("empty.ldr"), model).ok());
  ProgramModel expected;
  Initialize_All(expected);
  expected.projectFileName = path("empty.ldr");
  expected.fileVersion = 11;
  expected.deviceCode = 1;
  EXPECT_EQ(model, expected);
}

TEST_F(LadderToolTest, JsonShowsTheProject) {
  ProgramModel model;
  Initialize_All(model);
  SetContact(model, 1, 2, ElementKind::Input, 12);
  NormallyClosedClick(model, 1, 2);
  // LinkShape::LeftRight appears as value 1 in the line's first link slot.
  SetLink(model, 1, 2, LinkShape::LeftRight);
  SetCoil(model, 2, ElementKind::Output, 3);
  model.lineComment(2)->assignUtf8("Pompa çalışır");
  model.passwordMessageB.assign("Code:");
  ASSERT_TRUE(saveProject(model, path("p.ldr"), SaveBackup::None).ok());

  const ToolRun run = tool({"json", path("p.ldr")});
  ASSERT_EQ(run.status, 0) << run.err;
  // parse throws on malformed input, so output that is anything but one JSON document fails the
  // test here.
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["fileVersion"], 11);
  EXPECT_EQ(json["languageTurkish"], 1);
  ASSERT_EQ(json["lines"].size(), 1u);  // only lines that hold something
  const auto& line = json["lines"][0];
  EXPECT_EQ(line["line"], 2);
  EXPECT_EQ(line["contacts"][0], (nlohmann::json{{"kind", 2}, {"number", 12}, {"normallyClosed", 1}}));
  EXPECT_EQ(line["links"][0], 1);
  EXPECT_EQ(line["coil"]["number"], 3);
  EXPECT_EQ(line["comment"], "Pompa çalışır");
  EXPECT_EQ(json["timers"].size(), 16u);
  EXPECT_EQ(json["auxNotes"].size(), 32u);
  // Menu parameter 9 sits at index 8; it and the first password message keep default texts the
  // test never set.
  EXPECT_EQ(json["menuParameters"][8]["textA"], "Parametre 9");
  EXPECT_EQ(json["passwordMessageA"], "     Şifre:");
  EXPECT_EQ(json["passwordMessageB"], "Code:");
}

// Each case's export must name the current file version and import back into a model equal to its
// source. The cases are a fresh model, one made by importing JSON that sets a single field, and a
// line holding only a link, which must still be exported since empty lines are left out.
TEST(ProjectJsonTest, ExportOfAnyModelImportsAgain) {
  ProgramModel fresh;
  Initialize_All(fresh);
  ProgramModel imported;
  // Only commPortNumber is given, so every other field takes whatever projectFromJson fills in by
  // default.
  ASSERT_TRUE(projectFromJson(nlohmann::json::parse(R"({"commPortNumber": 3})"), imported).ok);
  ProgramModel linksOnly = fresh;
  *linksOnly.link(3, 7) = 2;  // a line with links and nothing else
  const struct {
    const char* name;
    ProgramModel model;
    int32_t version;
  } cases[] = {{"new work", fresh, kProjectFileVersion}, {"imported", imported, kProjectFileVersion},
                 {"links only", linksOnly, kProjectFileVersion}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The ordered export is converted to plain nlohmann::json, the type projectFromJson is given
    // here.
    const nlohmann::ordered_json json = projectToJson(c.model);
    EXPECT_EQ(json["fileVersion"], c.version);
    ProgramModel again;
    const JsonImport result = projectFromJson(nlohmann::json(json), again);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(again == c.model);
  }
  // A record given twice is refused: its texts would overlap in the model.
  ProgramModel twice;
  // The two records share number 1; the error names the index of the second one, inputNotes[1].
  const JsonImport refused = projectFromJson(
      nlohmann::json::parse(R"({"inputNotes": [{"number": 1, "comment": "Green"}, {"number": 1, "comment": "Red"}]})"),
      twice);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "inputNotes[1].number: 1 is given twice");
}

// Only the fields the JSON gives change; others keep defaults, as checked for timer 3, menu
// parameter 2's textB and the level 2 password.
TEST_F(LadderToolTest, JsonAndLdrRoundTrip) {
  write("in.json", R"({
    "languageTurkish": 0, "commPortNumber": 2, "diagramMode": 1,
    "lines": [
      {"line": 1, "contacts": [{"kind": 2, "number": 1}, {"kind": 1}], "links": [1, 2],
       "coil": {"kind": 4, "number": 32, "coilType": 5}, "comment": "Kazan sıcaklığı"},
      {"line": 120, "coil": {"kind": 5, "number": 16, "coilType": 2}}
    ],
    "timers": [{"number": 4, "function": 11, "unit": 2, "presetA": 5999, "presetB": 30, "ladderComment": "Fan"}],
    "counters": [{"number": 16, "direction": 1, "preset": 32767}],
    "inputNotes": [{"number": 12, "showLadderComment": 1, "ladderComment": "Kapı", "comment": "Ön kapı"}],
    "menuParameters": [{"number": 2, "level": 1, "item": 47, "textA": "Sayıcı 16"}],
    "infoScreens": [{"number": 8, "item": 0, "duration": 999}],
    "menuCodeEnabled": 1, "level1Password": "0000", "passwordMessageA": "Şifre?"
  })");
  ToolRun run = tool({"ldr", path("in.json"), path("out.ldr")});
  ASSERT_EQ(run.status, 0) << run.err;

  ProgramModel model;
  ASSERT_TRUE(openProject(path("out.ldr"), model).ok());
  EXPECT_EQ(model.languageTurkish, 0);
  EXPECT_EQ(*model.contact(1, 1), (ContactCell{2, 1, 0}));
  // Given only "kind": 1, the contact gets number 0 and is not normally closed.
  EXPECT_EQ(*model.contact(2, 1), (ContactCell{1, 0, 0}));
  EXPECT_EQ(*model.link(2, 1), 2);
  EXPECT_EQ(*model.coil(1), (CoilCell{4, 32, 5}));
  EXPECT_EQ(*model.coil(120), (CoilCell{5, 16, 2}));
  EXPECT_EQ(model.lineComment(1)->utf8(), "Kazan sıcaklığı");
  EXPECT_EQ(model.timer(4)->presetA, 5999);
  EXPECT_EQ(model.timer(3)->presetA, 10);  // not given: default
  EXPECT_EQ(model.counter(16)->direction, 1);
  // Notes, menu parameters and info screens are indexed from 0 in the model: input note 12 is at
  // index 11, menu parameter 2 at 1, info screen 8 at 7.
  EXPECT_EQ(model.inputNotes[11].comment.utf8(), "Ön kapı");
  EXPECT_EQ(model.menuParameters[1].item, 47);
  EXPECT_EQ(model.menuParameters[1].textB.bytes(), "Parameter 2");  // not given: default
  EXPECT_EQ(model.infoScreens[7].duration, 999);
  EXPECT_EQ(model.level1Password.bytes(), "0000");
  EXPECT_EQ(model.level2Password.bytes(), "4826");

  // json → ldr → json gives the same JSON.
  const ToolRun first = tool({"json", path("out.ldr")});
  ASSERT_EQ(first.status, 0);
  write("again.json", first.out);
  ASSERT_EQ(tool({"ldr", path("again.json"), path("again.ldr")}).status, 0);
  EXPECT_EQ(tool({"json", path("again.ldr")}).out, first.out);
}

TEST_F(LadderToolTest, LdrRefusesValuesOutOfRangeNamingTheField) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"commPortNumber": 5})", "commPortNumber: 5 is out of range 1..4"},
      {R"({"lines": [{"line": 121}]})", "lines[0].line: 121 is out of range 1..120"},
      {R"({"lines": [{"contacts": [{}, {"kind": 2, "number": 13}]}]})",
       "lines[0].contacts[1].number: 13 is out of range 1..12"},
      {R"({"lines": [{"contacts": [{"kind": 7}]}]})", "lines[0].contacts[0].kind: 7 is out of range 0..6"},
      {R"({"lines": [{"contacts": [{"kind": 1, "number": 3}]}]})", "lines[0].contacts[0].number: 3 is out of range 0..0"},
      {R"({"lines": [{"links": [12]}]})", "lines[0].links[0]: 12 is out of range 0..11"},
      {R"({"lines": [{"coil": {"kind": 2, "number": 1}}]})", "lines[0].coil.kind: 2 is not a coil kind"},
      {R"({"lines": [{"coil": {"kind": 5, "number": 1, "coilType": 3}}]})",
       "lines[0].coil.coilType: 3 is not a coil type of kind 5"},
      {R"({"lines": [{"comment": "0123456789012345678901234567890123456789"}]})",
       "lines[0].comment: text of 40 characters is longer than 38"},
      {R"({"timers": [{"number": 2, "unit": 3, "presetA": 6000}]})", "timers[0].presetA: 6000 is out of range 0..5999"},
      {R"({"timers": [{"function": 12}]})", "timers[0].function: 12 is out of range 0..11"},
      {R"({"counters": [{"preset": 32768}]})", "counters[0].preset: 32768 is out of range 0..32767"},
      {R"({"menuParameters": [{"item": 48}]})", "menuParameters[0].item: 48 is out of range -1..47"},
      {R"({"infoScreens": [{"duration": 1000}]})", "infoScreens[0].duration: 1000 is out of range 0..999"},
      {R"({"level2Password": "12a4"})", "level2Password: expected four digits"},
      {R"({"auxNotes": [{"number": 33}]})", "auxNotes[0].number: 33 is out of range 1..32"},
      {R"({"outputNotes": [{"colour": 1}]})", "outputNotes[0].colour: unknown field"},
      {R"({"deviceCode": 2})", "deviceCode: 2 is out of range 1..1"},
      {R"({"diagramMode": "1"})", "diagramMode: expected an integer"},
      {R"({"diagramMode": 1.5})", "diagramMode: expected an integer"},
      {R"({"languageTurkish": 18446744073709551615})", "languageTurkish: 18446744073709551615 is out of range 0..1"},
      {R"({"languageTurkish": 99999999999999999999})", "languageTurkish: expected an integer"},
      {R"([1, 2])", "(top level): expected an object"},
  };
  // 18446744073709551615 is the largest unsigned 64-bit value, so the parser keeps it as an
  // integer and the range check reports it; 99999999999999999999 does not fit and is parsed as a
  // floating-point number, so it is refused as not an integer, like 1.5 and "1".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    write("bad.json", c.json);
    const ToolRun run = tool({"ldr", path("bad.json"), path("bad.ldr")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Every case writes to the same name, so a file left behind by any earlier failing case would
    // also fail this check.
    EXPECT_FALSE(fs::exists(path("bad.ldr")));
  }
}

TEST_F(LadderToolTest, FilesThatFailToLoadGiveTheEditorsMessage) {
  ASSERT_EQ(tool({"new", path("p.ldr")}).status, 0);
  // A vector of kProjectFileSize zeroed bytes; a shorter file would leave the remaining bytes
  // zero.
  std::vector<char> bytes(kProjectFileSize);
  {
    std::ifstream in(path("p.ldr"), std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Toggles one bit so the copy keeps its size but no longer loads.
  bytes[100] ^= 0x10;
  std::ofstream(path("broken.ldr"), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  ToolRun run = tool({"json", path("broken.ldr")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "Wrong file or file corrupted!\n");
  EXPECT_TRUE(run.out.empty());

  // The --lang option is accepted both after and before the subcommand.
  run = tool({"json", path("broken.ldr"), "--lang", "tr"});
  EXPECT_EQ(run.err, "Yanlış dosya veya dosya bozuk!\n");
  run = tool({"--lang", "tr", "json", path("broken.ldr")});
  EXPECT_EQ(run.err, "Yanlış dosya veya dosya bozuk!\n");

  run = tool({"json", path("missing.ldr")});
  EXPECT_EQ(run.status, 2);
  // Only a substring is checked, so the message may carry the path or other text around it.
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;

  write("broken.json", "{ \"lines\": [");
  run = tool({"ldr", path("broken.json"), path("x.ldr")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("not valid JSON"), std::string::npos);

  EXPECT_EQ(tool({"json"}).status, 2);
  EXPECT_EQ(tool({"frobnicate"}).status, 2);
  EXPECT_EQ(tool({"--lang", "de", "json", path("p.ldr")}).status, 2);
}

TEST_F(LadderToolTest, EventFilesAreCheckedBeforeAnythingIsSimulated) {
  const struct {
    const char* events;
    const char* message;
  } cases[] = {
      {"1 press I1 now\n", "line 1: expected \"<time> <action> <resource>\""},
      {"\n# comment\n1 press\n", "line 3: expected \"<time> <action> <resource>\""},
      {"x press I1\n", "line 1: \"x\" is not a time"},
      {"-1 press I1\n", "line 1: \"-1\" is not a time"},
      {"11 press I1\n", "line 1: time 11 is after the last tick 10"},
      {"1 hold I1\n", "line 1: unknown action \"hold\""},
      {"1 press I13\n", "line 1: unknown resource \"I13\""},
      {"1 click A33\n", "line 1: unknown resource \"A33\""},
      {"1 click T1\n", "line 1: unknown resource \"T1\""},
      {"1 press Q1\n", "line 1: \"press\" does not apply to Q1"},
      {"1 click I1\n", "line 1: \"click\" does not apply to I1"},
      {"1 press I01x\n", "line 1: unknown resource \"I01x\""},
  };
  ASSERT_EQ(tool({"new", path("p.ldr")}).status, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.events);
    write("events.txt", c.events);
    const ToolRun run = tool({"simulate", path("p.ldr"), "--ticks", "10", "--events", path("events.txt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
  // Comments, a blank line, a trailing comment, an event exactly at the last tick and one at tick
  // 0 are all accepted; with --every 10 over 10 ticks the output has a header, tick 0 and tick 10.
  write("events.txt", "  # only comments\n\n10 click A32 # at the last tick\n0 check I12\n");
  const ToolRun ok = tool({"simulate", path("p.ldr"), "--ticks", "10", "--events", path("events.txt"), "--every", "10"});
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(std::count(ok.out.begin(), ok.out.end(), '\n'), 3);  // header, tick 0, tick 10

  EXPECT_EQ(tool({"simulate", path("p.ldr")}).status, 2);  // --ticks is required
  // A zero interval and an unknown --format are refused, as is check on a missing file.
  EXPECT_EQ(tool({"simulate", path("p.ldr"), "--ticks", "5", "--every", "0"}).status, 2);
  EXPECT_EQ(tool({"simulate", path("p.ldr"), "--ticks", "5", "--format", "json"}).status, 2);
  EXPECT_EQ(tool({"check", path("missing.ldr")}).status, 2);
}

TEST(LadderToolVersionTest, VersionIsTheBuildsVersion) {
  const ToolRun run = tool({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ladder-tool " + std::string(kProgramVersion) + "\n");
}

// Runs the built binary through a shell, so the real process exit status is checked rather than
// the in-process runner's; paths are single-quoted so a folder path with spaces still works.
TEST_F(LadderToolTest, TheRealBinary) {
  const std::string ldr = path("real.ldr");
  // && runs json only if new succeeded, and pclose returns the status of the whole command.
  const std::string command = std::string(LADDER_TOOL_BINARY) + " new '" + ldr + "' && " + LADDER_TOOL_BINARY +
                              " json '" + ldr + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  const auto json = nlohmann::json::parse(out);
  EXPECT_EQ(json["format"], "ladder-project");
  EXPECT_EQ(json["level1Password"], "4826");
}

// Forty rungs fill more than one printed page; export must render them with DISPLAY and
// WAYLAND_DISPLAY removed even when xcb is requested, and report 4 pages.
TEST_F(LadderToolTest, ExportWritesThePrintedProjectWithoutADisplay) {
  ProgramModel model;
  Initialize_All(model);
  for (int line = 1; line <= 40; ++line) {
    // line % kInputCount is 0..kInputCount-1, so adding 1 keeps input numbers in 1..kInputCount;
    // the coil number below wraps the same way.
    SetContact(model, 1, line, ElementKind::Input, 1 + line % kInputCount);
    SetCoil(model, line, ElementKind::AuxCoil, line % kAuxCoilCount + 1);
  }
  ASSERT_TRUE(saveProject(model, path("p.ldr"), SaveBackup::None).ok());
  // Even a platform that needs a display is replaced by the offscreen one.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " +
                              std::string(LADDER_TOOL_BINARY) + " export '" + path("p.ldr") + "' --pdf '" +
                              path("p.pdf") + "' --png '" + path("p.png") + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << out;
  EXPECT_NE(out.find("p.pdf: 4 pages"), std::string::npos) << out;  // 40 lines on two pages, then the tables
  std::ifstream pdf(path("p.pdf"), std::ios::binary);
  // A PDF file begins with the five bytes "%PDF-".
  std::string head(5, ' ');
  pdf.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_GT(fs::file_size(path("p.png")), 1000u);

  // Without an output option export fails with a usage line; a missing input fails with status 2
  // even when --pdf is given.
  const ToolRun missing = tool({"export", path("p.ldr")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "export: give --pdf and/or --png, or --format st|plcopen\n");
  const ToolRun unwritable = tool({"export", path("nothing.ldr"), "--pdf", path("x.pdf")});
  EXPECT_EQ(unwritable.status, 2);
}

} // namespace
} // namespace ladder
