/*
 * Table-driven checks of CheckWarnings: each case draws rungs on a fresh empty model with the
 * diagram builder, and the whole returned warning list, in order, must equal the expected one.
 * Each warning is a triple whose second number is the element drawn; for example, Q(4) read as a
 * contact gives a warning carrying 4. In the mode B, C and J cases the third number repeats the
 * function set with timerMode; in the other cases it is -1. A second test turns a warning list
 * into memo lines in English and Turkish, and a third writes raw out-of-range entries into the
 * model.
 */
#include "core/check/warnings_check.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// One table row: name labels failures through SCOPED_TRACE, draw fills the empty model, and
// expected is compared as a whole vector, so both count and order matter.
struct WarningCase {
  const char* name;
  std::function<void(ProgramModel&)> draw;
  std::vector<Warning> expected;
};

// The case names show the function index follows the mode letter: 1 is B, 2 is C, 4 is E and 9 is
// J. Timers never passed here are treated as mode A.
void timerMode(ProgramModel& m, int timer, int mode) { m.timer(timer)->function = mode; }

TEST(WarningsCheckTest, WarningsOfEachResource) {
  const WarningCase cases[] = {
      {"empty diagram", [](ProgramModel&) {}, {}},
      {"output only as a coil", [](ProgramModel& m) { rung(m, 1, {I(1)}, coilQ(1)); }, {}},
      {"output only as a contact", [](ProgramModel& m) { rung(m, 1, {Q(4)}, coilA(1)); },
       {{1, 4, -1}, {5, 1, -1}}},
      {"output set by a SET pulse only", [](ProgramModel& m) { rung(m, 1, {I(1)}, coilQ(2, CoilType::SetPulse)); },
       {{2, 2, -1}}},
      {"output set and reset",
       [](ProgramModel& m) {
         rung(m, 1, {I(1)}, coilQ(2, CoilType::SetPulse));
         rung(m, 2, {I(2)}, coilQ(2, CoilType::ResetLatch));
       },
       {}},
      {"output reset only", [](ProgramModel& m) { rung(m, 1, {I(1)}, coilQ(8, CoilType::ResetPulse)); },
       {{3, 8, -1}}},
      {"auxiliary coil as contact only, and set only",
       [](ProgramModel& m) {
         // A10 is only read, A11 is set and read, and A12 is only reset. A10 and A11 each give one
         // warning, while A12 gives two.
         rung(m, 1, {A(10)}, coilA(11, CoilType::SetLatch));
         rung(m, 2, {A(11)}, coilA(12, CoilType::ResetLatch));
       },
       {{4, 10, -1}, {6, 11, -1}, {5, 12, -1}, {7, 12, -1}}},
      {"timer as contact only", [](ProgramModel& m) { rung(m, 1, {T(3)}, coilQ(1)); }, {{8, 3, -1}}},
      {"mode A timer with only a START coil", [](ProgramModel& m) { rung(m, 1, {I(1)}, coilT(1)); }, {{9, 1, -1}}},
      {"mode A timer with START coil and contact",
       [](ProgramModel& m) {
         rung(m, 1, {I(1)}, coilT(1));
         rung(m, 2, {T(1)}, coilQ(1));
       },
       {}},
      {"mode C timer with RESET but no START",
       [](ProgramModel& m) {
         // Timer 2 has a RESET coil and a contact but no START coil, and mode C flags that.
         timerMode(m, 2, 2);
         rung(m, 1, {I(1)}, coilT(2, TimerInput::Reset));
         rung(m, 2, {T(2)}, coilQ(1));
       },
       {{10, 2, 2}}},
      {"mode B timer with only a START coil",
       [](ProgramModel& m) {
         timerMode(m, 2, 1);
         rung(m, 1, {I(1)}, coilT(2));
         rung(m, 2, {T(2)}, coilQ(1));
       },
       {{13, 2, 1}}},
      {"mode J timer with GATE only",
       [](ProgramModel& m) {
         timerMode(m, 4, 9);
         rung(m, 1, {I(1)}, coilT(4, TimerInput::Gate));
         rung(m, 2, {T(4)}, coilQ(1));
       },
       {{11, 4, 9}}},
      {"mode B timer with RESET only",
       [](ProgramModel& m) {
         timerMode(m, 5, 1);
         rung(m, 1, {I(1)}, coilT(5, TimerInput::Reset));
         rung(m, 2, {T(5)}, coilQ(1));
       },
       {{12, 5, 1}}},
      {"mode E timer used only as a RESET coil",
       [](ProgramModel& m) {
         timerMode(m, 16, 4);
         rung(m, 1, {I(1)}, coilT(16, TimerInput::Reset));
       },
       {{15, 16, -1}}},
      {"mode E timer used only as a START coil",
       [](ProgramModel& m) {
         timerMode(m, 16, 4);
         rung(m, 1, {I(1)}, coilT(16));
       },
       {{14, 16, -1}}},
      {"counter as contact only, and as coil only",
       [](ProgramModel& m) {
         // C1 is only read, C2 is counted and read, C3 is only reset and C4 only gets a direction
         // input. The expected list holds one warning each for C1 and C2 and two each for C3 and
         // C4, grouped by counter number.
         rung(m, 1, {C(1)}, coilC(2, CounterInput::Count));
         rung(m, 2, {C(2)}, coilQ(1));
         rung(m, 3, {I(1)}, coilC(3, CounterInput::Reset));
         rung(m, 4, {I(1)}, coilC(4, CounterInput::Direction));
       },
       {{16, 1, -1}, {20, 2, -1}, {17, 3, -1}, {19, 3, -1}, {17, 4, -1}, {18, 4, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh model per case keeps one case's rungs out of the next.
    ProgramModel m = emptyModel();
    c.draw(m);
    EXPECT_EQ(CheckWarnings(m), c.expected);
  }
}

TEST(WarningsCheckTest, MemoTextInBothLanguages) {
  ProgramModel m = emptyModel();
  timerMode(m, 2, 1);
  // Q1 is only read, A10 is only driven, mode B timer 2 has no RESET, and T16 is only driven. That
  // makes four warnings, which are memo items 1 to 4 after the total line and a blank line.
  rung(m, 1, {Q(1)}, coilA(10));
  rung(m, 2, {I(1)}, coilT(2));
  rung(m, 3, {T(2)}, coilT(16));
  const auto warnings = CheckWarnings(m);

  const std::vector<std::string> expected = {
      "Total 4 Warning(s)...",
      "",
      "1. Discrete Output (Q1) is used in \"Contact\" section but not in \"Coil\" section...",
      "2. Auxiliary Coil (AA) is used in \"Coil\" section but not in \"Contact\" section...",
      "3. Timer (T2) (Function B) RESET input is not used...",
      "4. Timer (TG) is used in \"Coil\" section but not in \"Contact\" section...",
  };
  // Numbers past 9 show as letters in the memo: A10 appears as AA and T16 as TG.
  EXPECT_EQ(warningsMemoLines(warnings, Language::English), expected);

  const std::vector<std::string> turkish = {
      "Toplam 4 uyarı...",
      "",
      "1. Sayısal Çıkış (Q1), \"kontak\" kısmında var, \"çıkış\" kısmında yok...",
      "2. Yardımcı Kontak (AA), \"çıkış\" kısmında var, \"kontak\" kısmında yok...",
      "3. Zaman Rölesi (T2) (Fonksiyon B), RESET girişi kullanılmamış...",
      "4. Zaman Rölesi (TG), \"çıkış\" kısmında var, \"kontak\" kısmında yok...",
  };
  EXPECT_EQ(warningsMemoLines(warnings, Language::Turkish), turkish);

  // An empty list still yields the total line and the blank line.
  EXPECT_EQ(warningsMemoLines({}, Language::English), (std::vector<std::string>{"Total 0 Warning(s)...", ""}));
}

TEST(WarningsCheckTest, NumbersOutOfRangeAreSkipped) {
  ProgramModel m = emptyModel();
  *m.contact(1, 1) = {3, 9, 0};
  *m.contact(2, 1) = {4, -1, 0};
  *m.coil(1) = {5, 17, 0};
  *m.coil(2) = {6, 0, 0};
  m.timer(1)->function = 99;
  rung(m, 3, {I(1)}, coilT(1));
  // The only warning left is the one a mode A timer with only a START coil gives, so neither the
  // raw contact and coil entries nor function 99 add warnings of their own.
  EXPECT_EQ(CheckWarnings(m), (std::vector<Warning>{{9, 1, -1}}));
}

} // namespace
} // namespace ladder
