// The Structured Text export, compiled by a real IEC 61131-3 compiler
// (MatIEC's iec2c, in ../shared/tools/matiec) and run tick by tick: its
// outputs must be those of the simulation at every tick. Skipped where the
// compiler is not there.

#include <gtest/gtest.h>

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

namespace ladder {
namespace {

namespace fs = std::filesystem;
using namespace testing_diagram;

const fs::path kMatiec = fs::path(LADDER_SOURCE_DIR) / ".." / "shared" / "tools" / "matiec";

int shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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

// The simulation's outputs after each tick, as the runner prints them.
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

  ProgramModel startStop;
  Initialize_All(startStop);
  ASSERT_TRUE(openProject(std::string(LADDER_SOURCE_DIR) + "/examples/en/start-stop.ldr", startStop).ok());
  ProgramModel pumps;
  Initialize_All(pumps);
  ASSERT_TRUE(openProject(std::string(LADDER_SOURCE_DIR) + "/examples/en/alternating-pumps.ldr", pumps).ok());

  constexpr int kTicks = 600;
  int compared = 0;
  for (const auto& [name, model] : {std::pair{"every coil type", &coils}, std::pair{"start-stop", &startStop},
                                    std::pair{"alternating-pumps", &pumps}}) {
    for (unsigned seed : {1u, 2u}) {
      SCOPED_TRACE(std::string(name) + ", events " + std::to_string(seed));
      const std::string events = randomEvents(seed, kTicks);
      EXPECT_EQ(plc(*model, events, kTicks), simulated(*model, events, kTicks));
      compared += kTicks + 1;
    }
  }
  RecordProperty("ticks_compared", compared);
}

TEST(StExportTextTest, CommentsCannotEndEarlyAndTimersAreNotExportedYet) {
  EXPECT_EQ(stCommentText("a (*b*) c\nd"), "a ( *b* ) c d");
  ProgramModel timers = testing_diagram::emptyModel();
  testing_diagram::rung(timers, 1, {testing_diagram::I(1)}, testing_diagram::coilT(1));
  EXPECT_FALSE(exportStructuredText(timers).ok());
}

} // namespace
} // namespace ladder
