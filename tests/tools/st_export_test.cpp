// The Structured Text export, compiled by a real IEC 61131-3 compiler
// (MatIEC's iec2c, in ../shared/tools/matiec) and run tick by tick: its
// outputs must be those of the simulation at every tick. Skipped where the
// compiler is not there.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <vector>
#include <sstream>

#include "common/temporary_folder.hpp"
#include "core/iec/st_export.hpp"
#include "core/sim/scan_engine.hpp"
#include "core/sim/test_script.hpp"
#include "iec_projects.hpp"
#include "tool_run.hpp"

namespace ladder {
namespace {

namespace fs = std::filesystem;
using testing_tool::readText;
using testing_tool::shell;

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

// The ticks that have events: the simulation takes them at once, a PLC at
// its next cycle.
std::set<int> eventTicks(const std::string& events) {
  std::set<int> ticks;
  std::istringstream lines(events);
  for (int tick; lines >> tick;) {
    ticks.insert(tick);
    lines.ignore(1 << 20, '\n');
  }
  return ticks;
}

// The first row that differs, leaving out the rows of the ticks skipped;
// empty when none does.
std::string firstDifference(const std::string& got, const std::string& expected, const std::set<int>& skipped) {
  const auto rowsOf = [](const std::string& text) {
    std::vector<std::string> rows;
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    return rows;
  };
  const std::vector<std::string> a = rowsOf(got), b = rowsOf(expected);
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i] && !skipped.count(static_cast<int>(i))) return "exported: " + a[i] + "\nsimulated: " + b[i];
  }
  return a.size() == b.size() ? std::string()
                              : std::to_string(a.size()) + " rows exported, " + std::to_string(b.size()) + " simulated";
}

class StExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kMatiec / "iec2c")) GTEST_SKIP() << "no IEC compiler at " << kMatiec.string();
  }

  // Exports and compiles the program with the runner; the folder it is in.
  fs::path compiled(const ProgramModel& model) {
    const StExport exported = exportStructuredText(model);
    EXPECT_TRUE(exported.ok()) << exported.error;
    const fs::path dir = folder_.path() / std::to_string(++programs_);
    fs::create_directories(dir);
    std::ofstream(dir / "program.st") << exported.text;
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
    return dir;
  }

  // The rows the compiled program printed: the events as panel actions, or
  // as a PLC's inputs changing between cycles.
  std::string run(const fs::path& dir, const std::string& events, int ticks, bool asPlc) {
    std::ofstream(dir / "events") << events;
    EXPECT_EQ(shell("cd '" + dir.string() + "' && ./run " + std::to_string(ticks) + " events" +
                    (asPlc ? " plc" : "") + " > rows"),
              0);
    return readText(dir / "rows");
  }

  testing_files::TemporaryFolder folder_{"ladder-st-export"};
  int programs_ = 0;
};

// Each project with two series of random panel actions, every row equal;
// and with a third series as a PLC sees it (the inputs change between
// cycles and nothing sets panel_scan), every row equal but those of the
// ticks with a change, which the PLC sees one cycle later.
TEST_F(StExportTest, CompiledTheProgramGivesTheSimulationsOutputsAtEveryTick) {
  const std::vector<testing_iec::NamedProject> projects = testing_iec::comparisonProjects();
  constexpr int kTicks = 2500;  // more than the longest step (h:m, 600 ticks)
  int compared = 0, comparedOnPlc = 0;
  for (const auto& [name, model] : projects) {
    const fs::path program = compiled(model);
    for (unsigned seed : {1u, 2u, 3u}) {
      const bool asPlc = seed == 3;
      SCOPED_TRACE(name + ", events " + std::to_string(seed) + (asPlc ? " on a PLC" : ""));
      const std::string events = randomEvents(seed, kTicks);
      const std::set<int> skipped = asPlc ? eventTicks(events) : std::set<int>();
      const std::string difference =
          firstDifference(run(program, events, kTicks, asPlc), simulated(model, events, kTicks), skipped);
      EXPECT_EQ(difference, "");
      (asPlc ? comparedOnPlc : compared) += kTicks + 1 - static_cast<int>(skipped.size());
    }
  }
  RecordProperty("ticks_compared", compared);
  RecordProperty("ticks_compared_on_a_plc", comparedOnPlc);
  std::printf("ticks compared: %d with panel actions, %d as on a PLC\n", compared, comparedOnPlc);
}

TEST(StExportTextTest, CommentsCannotEndEarly) {
  EXPECT_EQ(stCommentText("a (*b*) c\nd"), "a ( *b* ) c d");
  EXPECT_EQ(stCommentText("(*)"), "( * )");
}

} // namespace
} // namespace ladder
