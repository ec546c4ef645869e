// The Structured Text export, compiled by a real IEC 61131-3 compiler
// (MatIEC's iec2c, in ../shared/tools/matiec) and run tick by tick: its
// outputs must be those of the simulation at every tick. Skipped where the
// compiler is not there.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>

#include "common/temporary_folder.hpp"
#include "core/iec/st_export.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "core/sim/scan_engine.hpp"
#include "core/sim/test_script.hpp"
#include "diagram_builder.hpp"
#include "tools/ladder_tool/project_json.hpp"
#include "tool_run.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;
using testing_tool::readText;
using testing_tool::shell;
using namespace testing_diagram;

const fs::path kMatiec = fs::path(LADDER_SOURCE_DIR) / ".." / "shared" / "tools" / "matiec";



// Presses and releases of inputs I1..I6 at random ticks, a few a tick at most.
std::string randomEvents(unsigned seed, int ticks) {
  std::mt19937 random(seed);
  std::string events;
  std::array<bool, 6> on{};
  for (int t = 0; t <= ticks; ++t) {
    if (random() % 4 != 0) continue;
    const int n = static_cast<int>(random() % 6);
    on[static_cast<std::size_t>(n)] = !on[static_cast<std::size_t>(n)];
    events += std::to_string(t) + (on[static_cast<std::size_t>(n)] ? " press I" : " release I") +
              std::to_string(n + 1) + "\n";
  }
  return events;
}

// What the runner prints after the outputs: the auxiliary coils, then the
// outputs of the timers and the counters.
std::string probe(const ProgramModel& model) {
  std::string text = "static void print_state(void) {\n";
  for (int n = 1; n <= kAuxCoilCount; ++n) text += "  printf(\",%d\", RES__INST.A" + std::to_string(n) + ".value ? 1 : 0);\n";
  for (int n = 1; n <= kTimerCount; ++n) {
    if (timerExported(model, n)) text += "  printf(\",%d\", RES__INST.T" + std::to_string(n) + ".Q.value ? 1 : 0);\n";
  }
  for (int n = 1; n <= kCounterCount; ++n) {
    if (counterExported(model, n)) text += "  printf(\",%d\", RES__INST.C" + std::to_string(n) + ".Q.value ? 1 : 0);\n";
  }
  return text + "}\n";
}

// The simulation's states after each tick, as the runner prints them.
std::string simulated(const ProgramModel& model, const std::string& events, int ticks) {
  std::istringstream in(events);
  const ParsedScript script = parseScript(in, kMaxScriptTime);
  EXPECT_TRUE(script.ok()) << script.error;
  SimulationState state;
  EnterSimulation(state, model);
  ScriptRunner runner(model, state, script.events);
  runner.begin();
  std::string rows;
  for (int tick = 0; tick <= ticks; ++tick) {
    if (tick > 0) runner.step();
    rows += std::to_string(tick);
    for (int q = 1; q <= kOutputCount; ++q) rows += state.output(q)->state ? ",1" : ",0";
    for (int a = 1; a <= kAuxCoilCount; ++a) rows += state.aux(a)->state ? ",1" : ",0";
    // The timers and counters not exported must stay off all along.
    for (int t = 1; t <= kTimerCount; ++t) {
      if (timerExported(model, t)) {
        rows += state.timer(t)->output ? ",1" : ",0";
      } else {
        EXPECT_EQ(state.timer(t)->output, 0) << "T" << t << " at tick " << tick;
      }
    }
    for (int c = 1; c <= kCounterCount; ++c) {
      if (counterExported(model, c)) {
        rows += state.counter(c)->output ? ",1" : ",0";
      } else {
        EXPECT_EQ(state.counter(c)->output, 0) << "C" << c << " at tick " << tick;
      }
    }
    rows += "\n";
  }
  return rows;
}

class StExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kMatiec / "iec2c")) GTEST_SKIP() << "no IEC compiler at " << kMatiec.string();
  }

  // Exports, compiles and runs the program; the rows it printed.
  std::string plc(const ProgramModel& model, const std::string& events, int ticks) {
    const StExport exported = exportStructuredText(model);
    EXPECT_TRUE(exported.ok()) << exported.error;
    const fs::path dir = folder_.path() / std::to_string(++runs_);
    fs::create_directories(dir);
    std::ofstream(dir / "program.st") << exported.text;
    std::ofstream(dir / "events") << events;
    std::ofstream(dir / "probe.h") << probe(model);
    const std::string in = "cd '" + dir.string() + "' && ";
    EXPECT_EQ(shell(in + "'" + (kMatiec / "iec2c").string() + "' -I '" + (kMatiec / "lib").string() +
                    "' program.st > compile.log 2>&1"),
              0)
        << readText(dir / "compile.log") << exported.text;
    EXPECT_EQ(shell(in + "gcc -w -I '" + (kMatiec / "lib" / "C").string() + "' -I . -o run '" +
                    std::string(LADDER_SOURCE_DIR) + "/tests/fixtures/iec/runner.c' config.c res.c > build.log 2>&1"),
              0)
        << readText(dir / "build.log");
    EXPECT_EQ(shell(in + "./run " + std::to_string(ticks) + " events > rows"), 0);
    return readText(dir / "rows");
  }

  testing_files::TemporaryFolder folder_{"ladder-st-export"};
  int runs_ = 0;
};

TEST_F(StExportTest, CompiledTheProgramGivesTheSimulationsOutputsAtEveryTick) {
  // Every coil type, two coils on one relay, a branch down and one up, normally
  // closed contacts and contacts of outputs and auxiliary coils.
  ProgramModel coils = emptyModel();
  rung(coils, 1, {I(1), I(2, true)}, coilQ(1));
  *coils.contact(1, 2) = Q(1);
  *coils.link(1, 1) = static_cast<int32_t>(LinkShape::LeftRightDown);
  *coils.link(1, 2) = static_cast<int32_t>(LinkShape::LeftUp);
  rung(coils, 3, {I(3)}, coilQ(2, CoilType::TogglePulse));
  rung(coils, 4, {I(4)}, coilA(1, CoilType::SetLatch));
  rung(coils, 5, {I(5)}, coilA(1, CoilType::ResetLatch));
  rung(coils, 6, {A(1)}, coilQ(3));
  rung(coils, 7, {I(6)}, coilQ(4, CoilType::SetPulse));
  rung(coils, 8, {I(1), I(6)}, coilQ(4, CoilType::ResetPulse));
  rung(coils, 9, {Q(4, true), A(1)}, coilQ(5));
  *coils.contact(2, 10) = I(3);
  *coils.link(2, 10) = static_cast<int32_t>(LinkShape::UpDownRight);
  *coils.link(2, 9) = static_cast<int32_t>(LinkShape::LeftRightDown);
  rung(coils, 11, {Q(2), Q(5, true)}, coilA(2, CoilType::TogglePulse));
  rung(coils, 12, {A(2)}, coilQ(6));

  // Every timer mode A..L in every time base (one project a time base),
  // started, gated and reset by I1..I6; a counter up with reset, one down
  // with its direction input.
  const auto timersIn = [](int32_t unit) {
    ProgramModel timers = emptyModel();
    for (int mode = 0; mode < kTimerModeCount; ++mode) {
      const int n = mode + 1;
      const int line = 3 * mode + 1;
      rung(timers, line, {I(mode % 4 + 1)}, coilT(n));
      rung(timers, line + 1, {I(5)}, coilT(n, TimerInput::Reset));
      rung(timers, line + 2, {I(6), I(mode % 4 + 1, true)}, coilT(n, TimerInput::Gate));
      TimerSetting& t = *timers.timer(n);
      t.function = mode;
      t.unit = unit;
      const int32_t presets[kTimeUnitCount][2] = {{70, 40}, {9, 5}, {2, 1}, {1, 1}};
      t.presetA = presets[unit][0] + mode % 3;
      t.presetB = presets[unit][1];
    }
    for (int n = 1; n <= 8; ++n) rung(timers, 40 + n, {T(n)}, coilQ(n));
    rung(timers, 50, {I(1)}, coilC(1));
    rung(timers, 51, {I(5)}, coilC(1, CounterInput::Reset));
    rung(timers, 52, {I(2)}, coilC(2));
    rung(timers, 53, {I(3)}, coilC(2, CounterInput::Direction));
    rung(timers, 54, {I(4)}, coilC(2, CounterInput::Reset));
    timers.counter(1)->preset = 3;
    timers.counter(2)->direction = 1;
    timers.counter(2)->preset = 2;
    rung(timers, 55, {C(1), C(2, true)}, coilA(20));
    return timers;
  };

  // Notes and comments that would break a careless export: quotes, comment
  // marks, line breaks, Turkish letters and IEC keywords.
  ProgramModel notes = emptyModel();
  rung(notes, 1, {I(1)}, coilQ(1));
  notes.lineComment(1)->assignUtf8("END_PROGRAM (* \"yük\" *) İş\nbitti");
  notes.note(ElementKind::Input, 1)->comment.assignUtf8("VAR END_VAR *) şalter 'x'");
  notes.note(ElementKind::Output, 1)->comment.assignUtf8("(*(*(* çıkış");
  notes.timer(1)->comment.assignUtf8("FUNCTION_BLOCK ğ *)*)");
  notes.menuParameters[0] = {0, 0, {}, {}, {}};
  notes.menuParameters[0].textA.assignUtf8("Süre *)");

  std::vector<std::pair<std::string, ProgramModel>> projects = {
      {"every coil type", coils}, {"hostile notes", notes}, {"an empty diagram", emptyModel()}};
  for (int32_t unit = 0; unit < kTimeUnitCount; ++unit) {
    projects.emplace_back("every timer mode in time base " + std::to_string(unit) + ", counters", timersIn(unit));
  }
  {
    std::ifstream in(std::string(LADDER_SOURCE_DIR) + "/bench/full_diagram.json");
    ProgramModel full;
    ASSERT_TRUE(projectFromJson(nlohmann::json::parse(in), full).ok);
    projects.emplace_back("the full 120-line diagram", full);
  }
  for (const char* name : {"start-stop", "staircase-light", "star-delta", "alternating-pumps", "traffic-light",
                           "tank-filling", "car-park-counter", "blinking-alarm"}) {
    ProgramModel example;
    Initialize_All(example);
    ASSERT_TRUE(openProject(std::string(LADDER_SOURCE_DIR) + "/examples/en/" + name + ".ldr", example).ok());
    projects.emplace_back(name, example);
  }

  constexpr int kTicks = 2500;  // more than the longest step (h:m, 600 ticks)
  int compared = 0;
  for (const auto& [name, model] : projects) {
    for (unsigned seed : {1u, 2u}) {
      SCOPED_TRACE(name + ", events " + std::to_string(seed));
      const std::string events = randomEvents(seed, kTicks);
      const std::string expected = simulated(model, events, kTicks), got = plc(model, events, kTicks);
      EXPECT_EQ(got, expected);
      if (got != expected) {
        // The first tick that differs, for the reader.
        std::istringstream a(got), b(expected);
        for (std::string x, y; std::getline(a, x) && std::getline(b, y);) {
          if (x != y) {
            ADD_FAILURE() << "exported: " << x << "\nsimulated: " << y;
            break;
          }
        }
      }
      compared += kTicks + 1;
    }
  }
  RecordProperty("ticks_compared", compared);
  std::printf("ticks compared: %d\n", compared);
}

// The PLCopen project of every example, of the full diagram and of hostile
// notes validates against the official TC6 XML 2.01 schema.
TEST(PlcOpenExportTest, EveryProjectValidatesAgainstTheSchema) {
  const fs::path schema = fs::path(LADDER_SOURCE_DIR) / ".." / "shared" / "tools" / "plcopen" / "tc6_xml_v201.xsd";
  if (!fs::exists(schema)) GTEST_SKIP() << "no PLCopen schema at " << schema.string();
  if (shell("xmllint --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
  testing_files::TemporaryFolder folder("ladder-plcopen");
  std::vector<fs::path> projects;
  for (const char* language : {"en", "tr"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(LADDER_SOURCE_DIR) / "examples" / language)) {
      if (entry.path().extension() == ".ldr") projects.push_back(entry.path());
    }
  }
  ProgramModel notes = emptyModel();
  rung(notes, 1, {I(1)}, coilQ(1));
  notes.note(ElementKind::Input, 1)->comment.assignUtf8("<&\"]]> şalter *)");
  notes.lineComment(1)->assignUtf8("]]> END_PROGRAM");
  for (const fs::path& path : projects) {
    SCOPED_TRACE(path.string());
    ProgramModel model;
    Initialize_All(model);
    ASSERT_TRUE(openProject(path.string(), model).ok());
    const StExport xml = exportPlcOpen(model, {path.stem().string(), "Ayşe", "2026-12-14T10:00:00", "1.1"});
    ASSERT_TRUE(xml.ok()) << xml.error;
    const fs::path file = folder.path() / (path.parent_path().filename().string() + "-" + path.stem().string() + ".xml");
    std::ofstream(file) << xml.text;
    EXPECT_EQ(shell("xmllint --noout --schema '" + schema.string() + "' '" + file.string() + "' 2> /dev/null"), 0)
        << xml.text.substr(0, 2000);
    EXPECT_NE(xml.text.find("<pou name=\"relay\" pouType=\"program\">"), std::string::npos);
    EXPECT_NE(xml.text.find("<task name=\"tick\" interval=\"T#100ms\""), std::string::npos);
  }
  // As a user makes it: ladder-tool export --format plcopen.
  const fs::path made = folder.path() / "made by the tool.xml";
  const std::string example = std::string(LADDER_SOURCE_DIR) + "/examples/tr/car-park-counter.ldr";
  const testing_tool::ToolRun run = testing_tool::tool({"export", example, "--format", "plcopen", "-o", made.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(shell("xmllint --noout --schema '" + schema.string() + "' '" + made.string() + "' 2> /dev/null"), 0);
  EXPECT_NE(readText(made).find("<contentHeader name=\"car-park-counter\">"), std::string::npos) << readText(made);

  const StExport hostile = exportPlcOpen(notes, {"notes", "", "2026-12-14T10:00:00", "1.1"});
  const fs::path file = folder.path() / "notes.xml";
  std::ofstream(file) << hostile.text;
  EXPECT_EQ(shell("xmllint --noout --schema '" + schema.string() + "' '" + file.string() + "' 2> /dev/null"), 0)
      << hostile.text;
  // The note comes through as the variable's documentation.
  EXPECT_NE(hostile.text.find("<variable name=\"I1\" address=\"%IX0.0\">"), std::string::npos);
  EXPECT_NE(hostile.text.find("şalter"), std::string::npos);
}

TEST(StExportTextTest, CommentsCannotEndEarly) {
  EXPECT_EQ(stCommentText("a (*b*) c\nd"), "a ( *b* ) c d");
  EXPECT_EQ(stCommentText("(*)"), "( * )");
}

// The window and ladder-tool name the project and the time alike.
TEST(StExportTextTest, ThePlcOpenHeaderNamesTheFileWithoutItsSuffix) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"/home/u/pump.ldr", "pump"}, {"C:\\Proje\\su pompası.v2.ldr", "su pompası.v2"}, {"", ""}};
  for (const auto& c : cases) {
    const PlcOpenHeader header = plcOpenHeader(c.path, 86400 + 3661);
    EXPECT_EQ(header.projectName, c.name) << c.path;
    EXPECT_EQ(header.creationDateTime, "1970-01-02T01:01:01");
    EXPECT_EQ(header.productVersion, kProgramVersion);
  }
}

} // namespace
} // namespace ladder
