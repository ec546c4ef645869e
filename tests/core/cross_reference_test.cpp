/*
 * Tests buildCrossReference, which lists each used resource with every place it appears and flags
 * questionable use, and crossReferenceText, which prints that list in English or Turkish. The
 * model is drawn with the testing_diagram helpers, one rung per line, so the position of each use
 * is known in advance.
 */
#include "core/check/cross_reference.hpp"

#include <gtest/gtest.h>

#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// One expected entry: the resource, its uses in listing order, and the flag bits it should carry.
struct XrefCase {
  const char* name;
  ElementKind kind;
  int number;
  std::vector<XrefUse> uses;
  unsigned flags;
};

TEST(CrossReferenceTest, ListsEveryUseWithItsFlags) {
  ProgramModel m = emptyModel();
  // A use is recorded as line, grid column, role and coil type. Contact n sits at grid column
  // 2n-1, so Q1 as the second contact is at column 3, and every coil is at column 11.
  rung(m, 1, {I(1), Q(1, true)}, coilQ(1));
  rung(m, 2, {I(1, true)}, coilQ(1));                        // Q1 driven from lines 1 and 2
  rung(m, 3, {A(5)}, coilA(6, CoilType::SetLatch));           // A5 never driven
  rung(m, 4, {I(2)}, coilA(6, CoilType::ResetLatch));         // A6 never read
  rung(m, 5, {T(2)}, coilT(2));                               // T2 read and driven
  rung(m, 6, {I(3)}, coilT(2, TimerInput::Reset));            // another input: fine
  rung(m, 7, {I(3)}, coilC(16, CounterInput::Count));
  rung(m, 8, {C(16)}, coilC(16, CounterInput::Count));        // same input twice
  rung(m, 9, {A(7)}, coilA(7, CoilType::SetLatch));
  rung(m, 10, {I(4)}, coilA(7));                              // plain coil beside a latch
  // These count as multiple coil lines: Q1 driven by plain coils on two lines, a plain coil beside
  // a latch, and one counter input on two lines. Set and reset latches on different lines, or
  // different timer inputs, do not.
  const XrefCase cases[] = {
      {"input read in two lines", ElementKind::Input, 1,
       {{1, 1, XrefRole::NormallyOpen, 0}, {2, 1, XrefRole::NormallyClosed, 0}}, kXrefNone},
      {"output on two lines", ElementKind::Output, 1,
       {{1, 3, XrefRole::NormallyClosed, 0}, {1, 11, XrefRole::Coil, 0}, {2, 11, XrefRole::Coil, 0}},
       kXrefMultipleCoilLines},
      {"contact only", ElementKind::AuxCoil, 5, {{3, 1, XrefRole::NormallyOpen, 0}}, kXrefContactsOnly},
      {"latch never read", ElementKind::AuxCoil, 6, {{3, 11, XrefRole::Coil, 2}, {4, 11, XrefRole::Coil, 3}},
       kXrefUnusedCoil},
      {"plain coil beside a latch", ElementKind::AuxCoil, 7,
       {{9, 1, XrefRole::NormallyOpen, 0}, {9, 11, XrefRole::Coil, 2}, {10, 11, XrefRole::Coil, 0}},
       kXrefMultipleCoilLines},
      {"timer inputs on two lines", ElementKind::Timer, 2,
       {{5, 1, XrefRole::NormallyOpen, 0}, {5, 11, XrefRole::Coil, 0}, {6, 11, XrefRole::Coil, 1}}, kXrefNone},
      {"counter count input twice", ElementKind::Counter, 16,
       {{7, 11, XrefRole::Coil, 0}, {8, 1, XrefRole::NormallyOpen, 0}, {8, 11, XrefRole::Coil, 0}},
       kXrefMultipleCoilLines},
  };
  const std::vector<XrefEntry> entries = buildCrossReference(m);
  for (const XrefCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const XrefEntry& e) { return e.kind == c.kind && e.number == c.number; });
    ASSERT_NE(found, entries.end());
    EXPECT_EQ(found->uses, c.uses);
    EXPECT_EQ(found->flags, c.flags);
  }
  // Ordered I, Q, A, T, C and by number; nothing unused is listed.
  std::vector<std::string> labels;
  for (const XrefEntry& e : entries) labels.push_back(elementLabel(e.kind, e.number));
  // Numbers above 9 print as a single letter, so counter 16 appears as CG.
  EXPECT_EQ(labels, (std::vector<std::string>{"I1", "I2", "I3", "I4", "Q1", "A5", "A6", "A7", "T2", "CG"}));
}

TEST(CrossReferenceTest, TextInBothLanguages) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1), T(3, true)}, coilQ(2, CoilType::SetLatch));
  m.note(ElementKind::Input, 1)->comment.assignUtf8("start button");
  m.timer(3)->ladderComment.assignUtf8("delay");
  // Comments follow the label. A contact use shows NO or NC, a coil use shows its label and type,
  // and the contacts-only flag adds a line starting with "!".
  EXPECT_EQ(crossReferenceText(m, Language::English),
            "Cross-reference\n"
            "\nI1  start button\n  line 1, contact 1: NO\n"
            "\nQ2\n  line 1, coil: SQ2 (SET, latch)\n"
            "\nT3  delay\n  line 1, contact 2: NC\n  ! used only as a contact\n");
  EXPECT_EQ(crossReferenceText(m, Language::Turkish),
            "Çapraz referans\n"
            "\nI1  start button\n  satır 1, kontak 1: NA\n"
            "\nQ2\n  satır 1, çıkış: SQ2 (SET, seviye)\n"
            "\nT3  delay\n  satır 1, kontak 2: NK\n  ! yalnızca kontak olarak kullanılıyor\n");
  EXPECT_EQ(crossReferenceText(emptyModel(), Language::English), "Cross-reference\nNo resource is used.\n");
}

} // namespace
} // namespace ladder
