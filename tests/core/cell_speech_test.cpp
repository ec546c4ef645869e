/*
 * Checks how spokenCell puts a cell of a one-rung pump diagram into English and Turkish words, by
 * line and column, and how spokenColumn names a column. A second test runs the simulation and
 * expects "conducting" and "energised", or their Turkish forms, to be added once input 1 is
 * pressed.
 */
#include "core/sim/cell_speech.hpp"

#include <gtest/gtest.h>

#include "core/model/model_operations.hpp"
#include "core/sim/scan_engine.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

ProgramModel pump() {
  ProgramModel m = emptyModel();
  rung(m, 3, {I(1), I(2, true)}, coilQ(1));
  *m.link(1, 3) = 3;  // a link up to line 2
  m.note(ElementKind::Input, 1)->ladderComment.assignUtf8("Start");
  m.note(ElementKind::Output, 1)->ladderComment.assignUtf8("Pompa");
  m.lineComment(3)->assignUtf8("Pompa çalışır");
  return m;
}

TEST(CellSpeechTest, CellsInWords) {
  const ProgramModel m = pump();
  struct Case {
    int line, column;
    Language language;
    const char* expected;
  };
  const Case cases[] = {
      {3, 1, Language::English, "Line 3, contact 1: I1, normally open, Start"},
      {3, 3, Language::English, "Line 3, contact 2: I2, normally closed"},
      {3, 3, Language::Turkish, "Satır 3, kontak 2: I2, normalde kapalı"},
      {3, 5, Language::English, "Line 3, contact 3: wire"},
      {4, 1, Language::Turkish, "Satır 4, kontak 1: (boş)"},
      {3, 2, Language::English, "Line 3, link 1: up"},
      {3, 11, Language::English, "Line 3, coil: Q1 coil, level, Pompa"},
      {3, 12, Language::Turkish, "Satır 3, açıklama: Pompa çalışır"},
      {0, 1, Language::English, ""},
      {121, 1, Language::English, ""},
      {3, 13, Language::English, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(spokenCell(m, nullptr, c.line, c.column, c.language), c.expected) << c.line << "," << c.column;
  }
  // Column 4 is link 2 and column 9 contact 5, following the odd and even split.
  EXPECT_EQ(spokenColumn(4, Language::English), "Link 2");
  EXPECT_EQ(spokenColumn(9, Language::Turkish), "Kontak 5");
  EXPECT_EQ(spokenColumn(11, Language::English), "Coil");
}

TEST(CellSpeechTest, TheSimulationsStateIsSaid) {
  const ProgramModel m = pump();
  SimulationState s;
  EnterSimulation(s, m);
  PerformSimulation(s, m);
  // After one scan with no input pressed, the coil is said without a state.
  EXPECT_EQ(spokenCell(m, &s, 3, 11, Language::English), "Line 3, coil: Q1 coil, level, Pompa");
  PressInput(s, m, 1, false, true);
  EXPECT_EQ(spokenCell(m, &s, 3, 1, Language::English), "Line 3, contact 1: I1, normally open, Start, conducting");
  EXPECT_EQ(spokenCell(m, &s, 3, 11, Language::English), "Line 3, coil: Q1 coil, level, Pompa, energised");
  EXPECT_EQ(spokenCell(m, &s, 3, 11, Language::Turkish), "Satır 3, çıkış: Q1 bobin, seviye, Pompa, enerjili");
}

} // namespace
} // namespace ladder
