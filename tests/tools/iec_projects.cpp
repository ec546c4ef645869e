/*
 * Builds the projects used to check the IEC export: hand-drawn diagrams through the diagram
 * builder, the benchmark diagram read from JSON, and the example .ldr files. comparisonProjects
 * puts these in a fixed order: the coil diagram, the notes, an empty diagram, one timer project
 * per time unit, the full diagram and then the English examples. exampleFiles scans both language
 * folders and sorts the result, and openExample reads one file, with failures reported but not
 * fatal.
 */
#include "iec_projects.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "core/model/project_file.hpp"
#include "diagram_builder.hpp"
#include "tools/ladder_tool/project_json.hpp"

namespace ladder::testing_iec {

namespace fs = std::filesystem;
using namespace testing_diagram;

// Two coils on one relay, a branch down and one up, normally closed
// contacts and contacts of outputs and auxiliary coils.
ProgramModel everyCoilType() {
  ProgramModel coils = emptyModel();
  // Rung 1 ANDs I1 with normally closed I2. Q1 is then placed in a further cell, and the two link
  // shapes join it as the branch down and back up.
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
  // I3 in a second cell, joined by links, adds a parallel branch to rung 9.
  rung(coils, 9, {Q(4, true), A(1)}, coilQ(5));
  *coils.contact(2, 10) = I(3);
  *coils.link(2, 10) = static_cast<int32_t>(LinkShape::UpDownRight);
  *coils.link(2, 9) = static_cast<int32_t>(LinkShape::LeftRightDown);
  rung(coils, 11, {Q(2), Q(5, true)}, coilA(2, CoilType::TogglePulse));
  rung(coils, 12, {A(2)}, coilQ(6));
  return coils;
}

// Every timer mode A..L, started, gated and reset by I1..I6; a counter up
// with reset, one down with its direction input.
ProgramModel everyTimerModeAndCounters(int32_t unit) {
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
    // Presets are looked up by unit, so unit must be below kTimeUnitCount. presetA grows by mode %
    // 3; for example, unit 0 with mode 4 gives 71 and 40.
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
  // Counter 2 has direction 1 and a direction input on I3, unlike counter 1.
  timers.counter(2)->direction = 1;
  timers.counter(2)->preset = 2;
  // Both counters' contacts feed A20, with C2 normally closed.
  rung(timers, 55, {C(1), C(2, true)}, coilA(20));
  return timers;
}

// Quotes, comment marks, line breaks, Turkish letters, IEC keywords, and
// the marks that end or start a CDATA section in the PLCopen file.
ProgramModel hostileNotes() {
  ProgramModel notes = emptyModel();
  rung(notes, 1, {I(1)}, coilQ(1));
  notes.lineComment(1)->assignUtf8("END_PROGRAM (* \"yük\" *) İş\nbitti ]]>");
  notes.note(ElementKind::Input, 1)->comment.assignUtf8("VAR END_VAR *) şalter 'x'");
  notes.note(ElementKind::Output, 1)->comment.assignUtf8("(*(*(* çıkış");
  notes.note(ElementKind::AuxCoil, 1)->comment.assignUtf8("<![CDATA[ <&> ]]");
  notes.timer(1)->comment.assignUtf8("FUNCTION_BLOCK ğ *)*)");
  // The first menu parameter is overwritten whole before its textA is set.
  notes.menuParameters[0] = {0, 0, {}, {}, {}};
  notes.menuParameters[0].textA.assignUtf8("Süre *)");
  return notes;
}

std::vector<NamedProject> comparisonProjects() {
  std::vector<NamedProject> projects = {
      {"every coil type", everyCoilType()}, {"hostile notes", hostileNotes()}, {"an empty diagram", emptyModel()}};
  for (int32_t unit = 0; unit < kTimeUnitCount; ++unit) {
    projects.push_back(
        {"every timer mode in time base " + std::to_string(unit) + ", counters", everyTimerModeAndCounters(unit)});
  }
  std::ifstream in(std::string(LADDER_SOURCE_DIR) + "/bench/full_diagram.json");
  ProgramModel full;
  // The result is only checked non-fatally, so a parse failure still adds the partly filled model.
  EXPECT_TRUE(projectFromJson(nlohmann::json::parse(in), full).ok);
  projects.push_back({"the full 120-line diagram", full});
  for (const fs::path& path : exampleFiles()) {
    // Only the English examples are compared; exampleFiles itself lists both languages.
    if (path.parent_path().filename() == "en") projects.push_back({path.stem().string(), openExample(path)});
  }
  return projects;
}

std::vector<fs::path> exampleFiles() {
  std::vector<fs::path> files;
  for (const char* language : {"en", "tr"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(LADDER_SOURCE_DIR) / "examples" / language)) {
      if (entry.path().extension() == ".ldr") files.push_back(entry.path());
    }
  }
  // The files are sorted so the order does not depend on directory_iterator.
  std::sort(files.begin(), files.end());
  return files;
}

ProgramModel openExample(const fs::path& path) {
  ProgramModel model;
  Initialize_All(model);
  // The failure is non-fatal, so the model is returned as openProject left it.
  EXPECT_TRUE(openProject(path.string(), model).ok()) << path.string();
  return model;
}

} // namespace ladder::testing_iec
