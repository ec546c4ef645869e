// The project's text form and the differences between two projects.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/review/project_diff.hpp"
#include "core/review/project_text.hpp"
#include "core/model/editing.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// Start/stop with self-holding, a timer and a note: a project that says
// something in each part of the text.
// n wire characters, as a row draws them.
std::string wires(int n) {
  // Appends the box-drawing character n times; it takes more than one byte in UTF-8, so the
  // result's byte length is a multiple of n. An n of 0 gives an empty string.
  std::string out;
  for (int i = 0; i < n; ++i) out += "─";
  return out;
}

ProgramModel sample() {
  ProgramModel m = emptyModel();
  // 0 prints "header language: English"; the diff test sets it to 1 to get one header change.
  m.languageTurkish = 0;
  rung(m, 1, {I(1), I(2, true)}, coilQ(1));
  *m.contact(1, 2) = Q(1);
  *m.link(1, 1) = static_cast<int32_t>(LinkShape::LeftRightDown);
  *m.link(1, 2) = static_cast<int32_t>(LinkShape::LeftUp);
  rung(m, 3, {Q(1)}, coilT(1));
  rung(m, 4, {T(1)}, coilQ(2, CoilType::SetLatch));
  m.lineComment(1)->assignUtf8("Motor start/stop");
  // 50 at the default 0.1 s time base prints as "T1 tA: 005.0", that is 50 tenths or 5.0 s; 120
  // prints as 012.0.
  m.timer(1)->presetA = 50;
  m.note(ElementKind::Input, 1)->comment.assignUtf8("Start button");
  return m;
}

TEST(ProjectTextTest, ReadsAsTheDiagramAndItsSettings) {
  const std::string text = projectText(sample(), Language::English);
  // Rows are padded so every coil starts at character 41: "─[I1]──┬─[/I2]" is 14 characters plus
  // 27 wires, and "─[Q1]" is 5 plus 36. Passwords left at their default print as "default", not as
  // digits.
  const std::string expected =
      std::string() + "ladder-project-text 1\n"
      "header file version: 0\n"
      "header device code: 0\n"
      "header language: English\n"
      "header symbols: ladder\n"
      "header port: COM1\n"
      "line 001: ─[I1]──┬─[/I2]" + wires(27) + "(Q1 coil, level)  \"Motor start/stop\"\n"
      "line 002: ─[Q1]──┘\n"
      "line 003: ─[Q1]" + wires(36) + "(T1 START)\n"
      "line 004: ─[T1]" + wires(36) + "(Q2 SET, latch)\n"
      "T1 mode: A\n"
      "T1 time base: 0.1 s\n"
      "T1 tA: 005.0\n"
      "I1 comment: \"Start button\"\n"
      "SET menu password protection: off\n"
      "SET menu level 1 password: default\n"
      "SET menu level 2 password: default\n"
      "SET menu password prompt A: \"     Şifre:\"\n"
      "SET menu password prompt B: \"    Password:\"\n";
  EXPECT_EQ(text, expected);
  // The same project gives the same bytes; Turkish words for a Turkish reader.
  EXPECT_EQ(projectText(sample(), Language::English), text);
  // Only the words change: "line" becomes "satır" and "level" becomes "seviye", while resource
  // names and SET stay as they are.
  const std::string turkish = projectText(sample(), Language::Turkish);
  EXPECT_NE(turkish.find("satır 004: ─[T1]"), std::string::npos);
  // The whole Turkish text is streamed on failure so the mismatch can be seen.
  EXPECT_NE(turkish.find("(Q2 SET, seviye)"), std::string::npos) << turkish;
}

TEST(ProjectTextTest, NoTextCanForgeALineAndNoPasswordIsShown) {
  ProgramModel m = sample();
  m.lineComment(5)->assignUtf8("a\nline 006: x\t\"q\"\\");
  // The bytes are assigned raw, not as UTF-8, and include control bytes 0x07 and 0x7F.
  m.note(ElementKind::Output, 1)->comment.assign(std::string("bell\x07") + '\x7f');
  m.level1Password.assign("1234");
  m.menuCodeEnabled = 1;
  const std::string text = projectText(m, Language::English);
  // A line that holds only a comment prints its quoted comment straight after the label, with no
  // row.
  EXPECT_NE(text.find("line 005: \"a\\nline 006: x\\t\\\"q\\\"\\\\\"\n"), std::string::npos) << text;
  // Control bytes print as \x escapes with uppercase hex digits.
  EXPECT_NE(text.find("Q1 comment: \"bell\\x07\\x7F\"\n"), std::string::npos);
  EXPECT_EQ(text.find("\nline 006"), std::string::npos);
  EXPECT_NE(text.find("SET menu password protection: on\n"), std::string::npos);
  EXPECT_NE(text.find("SET menu level 1 password: changed\n"), std::string::npos);
  // The digits of a set password must appear nowhere; only "changed" and "on" reveal it.
  EXPECT_EQ(text.find("1234"), std::string::npos);
}

TEST(ProjectTextTest, CraftedValuesAreShownNotTrusted) {
  ProgramModel m = sample();
  *m.contact(3, 7) = {99, 500, 1};
  *m.link(2, 7) = 77;
  *m.coil(7) = {3, 40, 9};
  // The timer's mode and time base lie outside their tables. They are printed as "?" followed by
  // the raw number, as in "?-3" and "?12".
  m.timer(2)->function = -3;
  m.timer(2)->unit = 12;
  const std::string text = projectText(m, Language::English);
  EXPECT_NE(text.find("line 007:"), std::string::npos);
  EXPECT_NE(text.find("[/??]"), std::string::npos);
  EXPECT_NE(text.find("T2 mode: ?-3\nT2 time base: ?12\n"), std::string::npos);
}

// Holds the name given to SCOPED_TRACE, a change applied to a copy of the sample, and the exact
// report expected for it.
struct DiffCase {
  const char* name;
  std::function<void(ProgramModel&)> change;
  std::string report;
};

TEST(ProjectDiffTest, ReportsWhatChangedByMeaning) {
  const DiffCase cases[] = {
      {"identical", [](ProgramModel&) {}, "No differences.\n"},
      {"one contact changed", [](ProgramModel& m) { *m.contact(1, 3) = A(5); },
       "1 difference(s).\nline 3 changed:\n"
       "  - ─[Q1]" + wires(36) + "(T1 START)\n"
       "  + ─[A5]" + wires(36) + "(T1 START)\n"},
      {"NO to NC", [](ProgramModel& m) { m.contact(1, 4)->normallyClosed = 1; },
       "1 difference(s).\nline 4 changed:\n"
       "  - ─[T1]" + wires(36) + "(Q2 SET, latch)\n"
       "  + ─[/T1]" + wires(35) + "(Q2 SET, latch)\n"},
      {"a line inserted in the middle", [](ProgramModel& m) { ShiftSubsequentLines(m, 3); rung(m, 3, {I(9)}, coilA(1)); },
       "1 difference(s).\nline 3 added:\n  + ─[I9]" + wires(36) + "(A1 coil, level)\n"},
      {"a timer preset", [](ProgramModel& m) { m.timer(1)->presetA = 120; },
       "1 difference(s).\nT1 tA: 005.0 → 012.0\n"},
      {"a note", [](ProgramModel& m) { m.note(ElementKind::Input, 1)->comment.assignUtf8("Start"); },
       "1 difference(s).\nI1 comment: \"Start button\" → \"Start\"\n"},
      {"an LCD entry", [](ProgramModel& m) { m.menuParameters[0].item = 0; },
       "1 difference(s).\nmenu entry 01 item: none → T1.A\n"},
      {"a password changed", [](ProgramModel& m) { m.level2Password.assign("1111"); },
       "1 difference(s).\nSET menu level 2 password: default → changed\n"},
      {"the language", [](ProgramModel& m) { m.languageTurkish = 1; },
       "1 difference(s).\nheader language: English → Turkish\n"},
      {"another file version", [](ProgramModel& m) { m.fileVersion = 10; },
       "1 difference(s).\nheader file version: 0 → 10\n"},
  };
  // Each case copies this const model, so no change carries over into the next case.
  const ProgramModel before = sample();
  for (const DiffCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramModel after = before;
    c.change(after);
    EXPECT_EQ(diffReport(diffProjects(before, after, Language::English), Language::English), c.report);
  }
}

TEST(ProjectDiffTest, AMovedBlockIsRemovedAndAddedLinesAndPasswordsChangeWithoutDigits) {
  ProgramModel before = sample();
  for (int line = 10; line <= 40; ++line) rung(before, line, {I(line % 12 + 1)}, coilA(line % 32 + 1));
  ProgramModel after = before;
  // Lines 1..4 go to the end of the used lines.
  for (int k = 0; k < 4; ++k) {
    for (int c = 1; c <= kContactColumnCount; ++c) {
      *after.contact(c, 41 + k) = *before.contact(c, 1 + k);
      *after.link(c, 41 + k) = *before.link(c, 1 + k);
    }
    *after.coil(41 + k) = *before.coil(1 + k);
    *after.lineComment(41 + k) = *before.lineComment(1 + k);
  }
  // Then the original lines are emptied, so the block exists only at its new place.
  for (int line = 1; line <= 4; ++line) {
    for (int c = 1; c <= kContactColumnCount; ++c) {
      *after.contact(c, line) = {};
      *after.link(c, line) = 0;
    }
    *after.coil(line) = {};
    after.lineComment(line)->clear();
  }
  const ProjectDiff diff = diffProjects(before, after, Language::English);
  ASSERT_EQ(diff.changes.size(), 8u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(diff.changes[static_cast<std::size_t>(k)].kind, ProjectChange::Kind::Removed);
    EXPECT_EQ(diff.changes[static_cast<std::size_t>(k)].oldLine, 1 + k);
    EXPECT_EQ(diff.changes[static_cast<std::size_t>(4 + k)].kind, ProjectChange::Kind::Added);
    EXPECT_EQ(diff.changes[static_cast<std::size_t>(4 + k)].newLine, 41 + k);
  }

  // A password changed from one secret to another is still a change.
  ProgramModel once = sample(), twice = sample();
  // Both passwords have four digits, so the report can only say "changed"; "1 fark." is the
  // Turkish count line.
  once.level1Password.assign("1111");
  twice.level1Password.assign("2222");
  const ProjectDiff secret = diffProjects(once, twice, Language::Turkish);
  ASSERT_EQ(secret.changes.size(), 1u);
  EXPECT_EQ(diffReport(secret, Language::Turkish), "1 fark.\nSET menüsü 1. seviye şifresi: değiştirildi\n");
}

} // namespace
} // namespace ladder
