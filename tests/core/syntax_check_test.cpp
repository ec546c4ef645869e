#include "core/check/syntax_check.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// Builds the expected error for a problem at one grid cell, leaving kind, element, number and
// input at their defaults.
SyntaxError cell(int line, int gridColumn, Message message) {
  SyntaxError e;
  e.message = message;
  e.line = line;
  e.gridColumn = gridColumn;
  return e;
}

// Builds the expected error for one output or auxiliary coil number driven by coil types that may
// not be combined; no line or column is set, because these errors name the element instead of a
// cell.
SyntaxError coilReuse(ElementKind kind, int number) {
  SyntaxError e;
  e.kind = SyntaxError::Kind::CoilReuse;
  e.message = Message::OutputCoilReuse;
  e.element = kind;
  e.number = number;
  return e;
}

// Builds the expected error for a timer or counter input coil used twice. The kind alone picks the
// timer or counter message, and input is the input's index: the cases use 0 for START or Count and
// 2 for GATE or Direction.
SyntaxError inputReuse(ElementKind kind, int number, int input) {
  SyntaxError e;
  e.kind = SyntaxError::Kind::InputReuse;
  e.message = kind == ElementKind::Timer ? Message::TimerInputReuse : Message::CounterInputReuse;
  e.element = kind;
  e.number = number;
  e.input = input;
  return e;
}

// Writes a shape straight into the link grid at (column, line), bypassing the rung builder so
// single arms can be placed.
void link(ProgramModel& m, int column, int line, LinkShape shape) { *m.link(column, line) = static_cast<int32_t>(shape); }

// One table row: the name shown by SCOPED_TRACE, a function that draws into an empty model, and
// the expected error, or nullopt when the diagram must pass.
struct SyntaxCase {
  const char* name;
  std::function<void(ProgramModel&)> draw;
  std::optional<SyntaxError> expected;
};

// Several rows draw two faults, and only the rule that runs first may be reported, so the expected
// error pins down the order of the rules.
TEST(SyntaxCheckTest, RulesInOrder) {
  const SyntaxCase cases[] = {
      {"empty diagram passes", [](ProgramModel&) {}, std::nullopt},
      {"complete rungs pass",
       [](ProgramModel& m) {
         rung(m, 1, {I(1), T(2, true)}, coilQ(1));
         // A rung with an empty contact list is still complete, wired straight to its coil.
         rung(m, 2, {}, coilA(3));
       },
       std::nullopt},
      {"an upward arm on line 1 is reported before anything else",
       [](ProgramModel& m) {
         *m.coil(50) = coilQ(1);  // a coil without a link, found only later
         // Link column 3 appears as grid column 6 in the expected error.
         link(m, 3, 1, LinkShape::UpDown);
       },
       cell(1, 6, Message::NoUpperConnection)},
      {"a downward arm on line 120",
       [](ProgramModel& m) { link(m, 2, 120, LinkShape::LeftDown); }, cell(120, 4, Message::NoLowerConnection)},
      {"column 1's border tests come before column 2's",
       [](ProgramModel& m) {
         link(m, 2, 1, LinkShape::RightUp);
         link(m, 1, 120, LinkShape::UpDown);
       },
       cell(120, 2, Message::NoLowerConnection)},
      {"an upward link without a downward link above",
       [](ProgramModel& m) { link(m, 2, 5, LinkShape::UpDown); }, cell(5, 4, Message::MissingLink)},
      {"a downward link without an upward link below",
       [](ProgramModel& m) { link(m, 1, 5, LinkShape::RightDown); }, cell(5, 2, Message::MissingLink)},
      {"a contact at position 3 whose link column 2 is empty",
       [](ProgramModel& m) {
         *m.contact(3, 7) = I(1);
         // Link column 2, grid column 4, lies between contact positions 2 and 3; because it is
         // empty, the error lands on the contact's own grid column 5.
         link(m, 3, 7, LinkShape::LeftRight);
       },
       cell(7, 5, Message::MissingLink)},
      {"a contact followed by a link with only a right arm",
       [](ProgramModel& m) {
         *m.contact(1, 3) = I(1);
         // Neither link has a left arm, so nothing takes the contact's output and the contact's
         // cell is named; the vertical pair itself matches.
         link(m, 1, 3, LinkShape::RightDown);
         link(m, 1, 4, LinkShape::RightUp);
       },
       cell(3, 1, Message::MissingLink)},
      {"a link's left arm on an empty position",
       [](ProgramModel& m) { link(m, 2, 10, LinkShape::LeftRight); }, cell(10, 4, Message::MissingLink)},
      {"a link's right arm before an empty position",
       [](ProgramModel& m) {
         *m.contact(1, 10) = I(1);
         // The right arm points at contact position 2, which is empty, and the error names the
         // link at grid column 2.
         link(m, 1, 10, LinkShape::LeftRight);
       },
       cell(10, 2, Message::MissingLink)},
      {"a right arm in link column 5 on a line without a coil",
       [](ProgramModel& m) {
         // Clearing the coil after drawing the rung leaves link column 5, grid column 10, with a
         // right arm into nothing.
         rung(m, 8, {I(2)}, coilQ(1));
         *m.coil(8) = CoilCell{};
       },
       cell(8, 10, Message::MissingLink)},
      {"a coil whose link column 5 is empty",
       [](ProgramModel& m) { *m.coil(9) = coilQ(2); }, cell(9, 11, Message::MissingLink)},
      {"a branch joins two lines through vertical links",
       [](ProgramModel& m) {
         rung(m, 1, {I(1), I(2)}, coilQ(1));
         *m.contact(1, 2) = I(3);
         link(m, 1, 1, LinkShape::LeftRightDown);
         link(m, 1, 2, LinkShape::LeftUp);
       },
       std::nullopt},
      {"SET latch with RESET pulse passes",
       [](ProgramModel& m) {
         // These two passing cases and the four failing ones after them fix which coil types may
         // share one output or auxiliary coil number.
         rung(m, 1, {I(1)}, coilQ(2, CoilType::SetLatch));
         rung(m, 2, {I(2)}, coilQ(2, CoilType::ResetPulse));
       },
       std::nullopt},
      {"SET pulse with RESET pulse passes",
       [](ProgramModel& m) {
         rung(m, 1, {I(1)}, coilA(5, CoilType::SetPulse));
         rung(m, 2, {I(2)}, coilA(5, CoilType::ResetPulse));
       },
       std::nullopt},
      {"SET latch with SET pulse",
       [](ProgramModel& m) {
         // Two set coils on one number count as reuse even when one latches and one pulses, and
         // the next case shows the same for two resets.
         rung(m, 1, {I(1)}, coilQ(2, CoilType::SetLatch));
         rung(m, 2, {I(2)}, coilQ(2, CoilType::SetPulse));
       },
       coilReuse(ElementKind::Output, 2)},
      {"RESET latch with RESET pulse",
       [](ProgramModel& m) {
         rung(m, 1, {I(1)}, coilQ(8, CoilType::ResetLatch));
         rung(m, 2, {I(2)}, coilQ(8, CoilType::ResetPulse));
       },
       coilReuse(ElementKind::Output, 8)},
      {"level with toggle",
       [](ProgramModel& m) {
         // A level coil may not share its number with a toggle, nor a toggle with a reset latch.
         rung(m, 1, {I(1)}, coilQ(1, CoilType::Coil));
         rung(m, 2, {I(2)}, coilQ(1, CoilType::TogglePulse));
       },
       coilReuse(ElementKind::Output, 1)},
      {"toggle with RESET latch",
       [](ProgramModel& m) {
         rung(m, 1, {I(1)}, coilQ(3, CoilType::TogglePulse));
         rung(m, 2, {I(2)}, coilQ(3, CoilType::ResetLatch));
       },
       coilReuse(ElementKind::Output, 3)},
      {"two level coils of auxiliary coil 10",
       [](ProgramModel& m) {
         rung(m, 1, {I(1)}, coilA(10));
         rung(m, 2, {I(2)}, coilA(10));
       },
       coilReuse(ElementKind::AuxCoil, 10)},
      {"outputs are checked before auxiliary coils",
       [](ProgramModel& m) {
         // Auxiliary coil 1 is reused on earlier lines, yet Q8 is reported, so all outputs are
         // checked before any auxiliary coil.
         rung(m, 1, {I(1)}, coilA(1));
         rung(m, 2, {I(2)}, coilA(1));
         rung(m, 3, {I(1)}, coilQ(8));
         rung(m, 4, {I(2)}, coilQ(8));
       },
       coilReuse(ElementKind::Output, 8)},
      {"two START coils of T1",
       [](ProgramModel& m) {
         rung(m, 1, {I(1)}, coilT(1, TimerInput::Start));
         rung(m, 2, {I(2)}, coilT(1, TimerInput::Start));
       },
       inputReuse(ElementKind::Timer, 1, 0)},
      {"two GATE coils of T16 with single START and RESET",
       [](ProgramModel& m) {
         // START and RESET each appear once, so only the doubled GATE is reported, with input
         // index 2.
         rung(m, 1, {I(1)}, coilT(16, TimerInput::Start));
         rung(m, 2, {I(2)}, coilT(16, TimerInput::Reset));
         rung(m, 3, {I(3)}, coilT(16, TimerInput::Gate));
         rung(m, 4, {I(4)}, coilT(16, TimerInput::Gate));
       },
       inputReuse(ElementKind::Timer, 16, 2)},
      {"two count coils of counter 11",
       [](ProgramModel& m) {
         rung(m, 1, {I(1)}, coilC(11, CounterInput::Count));
         rung(m, 2, {I(2)}, coilC(11, CounterInput::Count));
       },
       inputReuse(ElementKind::Counter, 11, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh empty model, so no earlier drawing leaks into it.
    ProgramModel m = emptyModel();
    c.draw(m);
    // The copy taken before the check lets the next line prove that CheckSyntax leaves the model
    // unchanged.
    const ProgramModel before = m;
    // Comparing optionals covers both outcomes: nullopt for a passing diagram, and otherwise the
    // exact first error.
    EXPECT_EQ(CheckSyntax(m), c.expected);
    EXPECT_EQ(m, before);
  }
}

// Cells are written as raw triples: the kind first, the number second, and the flag or coil type
// third, as the case names show. Each out-of-range field must yield InvalidElement at that cell's
// grid column.
TEST(SyntaxCheckTest, CodesNoEditorWritesAreReportedAtTheirCell) {
  const SyntaxCase cases[] = {
      {"contact kind 7", [](ProgramModel& m) { *m.contact(2, 4) = {7, 1, 0}; }, cell(4, 3, Message::InvalidElement)},
      {"input 13", [](ProgramModel& m) { *m.contact(1, 4) = {2, 13, 0}; }, cell(4, 1, Message::InvalidElement)},
      {"wire with a number", [](ProgramModel& m) { *m.contact(5, 1) = {1, 3, 0}; }, cell(1, 9, Message::InvalidElement)},
      {"normally-closed flag 2", [](ProgramModel& m) { *m.contact(1, 1) = {2, 1, 2}; }, cell(1, 1, Message::InvalidElement)},
      {"link code 12", [](ProgramModel& m) { *m.link(3, 120) = 12; }, cell(120, 6, Message::InvalidElement)},
      {"negative link code", [](ProgramModel& m) { *m.link(1, 1) = -5; }, cell(1, 2, Message::InvalidElement)},
      {"coil kind 2 (an input)", [](ProgramModel& m) { *m.coil(6) = {2, 1, 0}; }, cell(6, 11, Message::InvalidElement)},
      {"auxiliary coil 33", [](ProgramModel& m) { *m.coil(6) = {4, 33, 0}; }, cell(6, 11, Message::InvalidElement)},
      {"output coil type 6", [](ProgramModel& m) { *m.coil(6) = {3, 1, 6}; }, cell(6, 11, Message::InvalidElement)},
      {"timer coil type 3", [](ProgramModel& m) { *m.coil(6) = {5, 1, 3}; }, cell(6, 11, Message::InvalidElement)},
      {"counter 0", [](ProgramModel& m) { *m.coil(6) = {6, 0, 0}; }, cell(6, 11, Message::InvalidElement)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramModel m = emptyModel();
    c.draw(m);
    EXPECT_EQ(CheckSyntax(m), c.expected);
  }
  // Only one message text is checked here; the remaining messages are checked in the next test.
  EXPECT_EQ(syntaxErrorText(cell(1, 1, Message::InvalidElement), Language::English), "Invalid element. Delete it and place it again...");
}

// The expected texts carry no line or column. Reuse messages print outputs and timers with digits
// (Q3, T1), but auxiliary coils and counters with letters (AA, CB, CG).
TEST(SyntaxCheckTest, MessagesInBothLanguages) {
  const struct {
    SyntaxError error;
    const char* english;
    const char* turkish;
  } cases[] = {
      {cell(1, 2, Message::MissingLink), "Missing Link...", "Eksik bağlantı..."},
      {cell(1, 2, Message::NoUpperConnection), "No upper connection. Wrong Link...", "Üst bağlantı olmamalı. Hatalı bağlantı..."},
      {cell(120, 2, Message::NoLowerConnection), "No lower connection. Wrong Link...", "Alt bağlantı olmamalı. Hatalı bağlantı..."},
      {coilReuse(ElementKind::Output, 3),
       "Q3, can not be used more then once as an output coil. Refer to documentation for output coil usage rules.",
       "Q3, çıkış kontağı olarak birden fazla defa kullanılamaz. Çıkış kontağının kullanım kuralları için dokümana "
       "bakınız."},
      {coilReuse(ElementKind::AuxCoil, 10),
       "AA, can not be used more then once as an output coil. Refer to documentation for output coil usage rules.",
       nullptr},
      {inputReuse(ElementKind::Timer, 1, 0), "T1, START (timer) input is used more then once.",
       "T1, Başlat - START (zaman rölesi) girişi birden fazla defa kullanılmış."},
      {inputReuse(ElementKind::Counter, 11, 0), "CB, Count IN (counter) input is used more then once.",
       "CB, Sayma Girişi (sayıcı) birden fazla defa kullanılmış."},
      {inputReuse(ElementKind::Counter, 16, 2), "CG, Direction IN (counter) input is used more then once.",
       "CG, Yön Girişi (sayıcı) birden fazla defa kullanılmış."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(syntaxErrorText(c.error, Language::English), c.english);
    // A null Turkish text skips that language for the row, as in the auxiliary-coil case.
    if (c.turkish) {
      EXPECT_EQ(syntaxErrorText(c.error, Language::Turkish), c.turkish);
    }
  }
}

} // namespace
} // namespace ladder
