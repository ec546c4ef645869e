#include "core/edit/line_clipboard.hpp"

#include <gtest/gtest.h>

#include "core/model/editing.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

ProgramModel sampleModel() {
  ProgramModel m = emptyModel();
  rung(m, 3, {I(1), A(2, true), T(16)}, coilQ(1, CoilType::SetPulse));
  *m.link(2, 3) = static_cast<int32_t>(LinkShape::LeftRightDown);
  *m.contact(3, 4) = C(1);
  *m.link(2, 4) = static_cast<int32_t>(LinkShape::RightUp);
  m.lineComment(3)->assignUtf8("kapı açık");
  m.lineComment(6)->assignUtf8("only a comment");
  return m;
}

TEST(LineClipboardTest, JsonRoundTripKeepsEverythingOnTheLines) {
  const ProgramModel m = sampleModel();
  const LineFragment fragment = copyLines(m, 3, 6);
  ASSERT_EQ(fragment.lines.size(), 4u);
  const auto back = fragmentFromJson(fragmentToJson(fragment));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, fragment);
  EXPECT_EQ(back->lines[0].comment.utf8(), "kapı açık");
  EXPECT_EQ(back->lines[0].coil, coilQ(1, CoilType::SetPulse));
}

TEST(LineClipboardTest, ForeignOrDamagedJsonIsRefused) {
  // The good fragment is cut in half to make the truncated case, so that text is valid JSON up to
  // the cut point.
  const std::string good = fragmentToJson(copyLines(sampleModel(), 3, 3));
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"not json", "I1 -- Q1"},
      {"other document", R"({"lines": []})"},
      {"contact kind 9", R"({"ladderLines":1,"lines":[{"contacts":[[9,1,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0]],
          "links":[0,0,0,0,0],"coil":[0,0,0],"comment":""}]})"},
      {"input 13", R"({"ladderLines":1,"lines":[{"contacts":[[2,13,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0]],
          "links":[0,0,0,0,0],"coil":[0,0,0],"comment":""}]})"},
      {"link 12", R"({"ladderLines":1,"lines":[{"contacts":[[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0]],
          "links":[12,0,0,0,0],"coil":[0,0,0],"comment":""}]})"},
      {"timer coil type 3", R"({"ladderLines":1,"lines":[{"contacts":[[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0]],
          "links":[0,0,0,0,0],"coil":[5,1,3],"comment":""}]})"},
      {"four contacts", R"({"ladderLines":1,"lines":[{"contacts":[[0,0,0],[0,0,0],[0,0,0],[0,0,0]],
          "links":[0,0,0,0,0],"coil":[0,0,0],"comment":""}]})"},
      {"truncated", good.substr(0, good.size() / 2)},
  };
  // Each damaged case differs from a valid line in a single field or shape, such as a fifth
  // contact or the ladderLines key, so each one pins down one range or structure check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(fragmentFromJson(c.text).has_value());
  }
}

TEST(LineClipboardTest, PlainTextShowsLabelsLinksCoilAndComment) {
  const std::string text = fragmentToText(copyLines(sampleModel(), 3, 5), 3);
  EXPECT_EQ(text,
            "  3 | I1  ─ a2  ┬ TG  ─ ───── ───── | sQ1 | kapı açık\n"
            "  4 | .     .   └ C1    .     .     | .   |\n"
            "  5 | .     .     .     .     .     | .   |\n");
}

struct PasteCase {
  const char* name;
  int at;
  int expectedWritten;
  bool asks;
};

TEST(LineClipboardTest, PasteFollowsTheRulesOfLineInsertion) {
  const PasteCase cases[] = {
      {"line 1, the end is empty", 1, 2, false},
      {"line 119 with line 120 empty: both fit, nothing lost", 119, 2, false},
      {"line 120: the second line is cut", 120, 1, true},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramModel m = sampleModel();
    const ProgramModel before = m;
    const LineFragment fragment = copyLines(m, 3, 4);
    EXPECT_EQ(pasteLosesLines(m, c.at, 2), c.asks);
    EXPECT_EQ(pasteLines(m, c.at, fragment), c.expectedWritten);
    // The pasted lines sit at the line, the old lines follow them.
    EXPECT_EQ(copyLines(m, c.at, c.at + c.expectedWritten - 1).lines,
              std::vector<ProgramLine>(fragment.lines.begin(), fragment.lines.begin() + c.expectedWritten));
    // Every old line l must reappear expectedWritten lines lower; the loop stops where l +
    // expectedWritten passes kLineCount, because those lines have fallen off the end.
    for (int l = c.at; l + c.expectedWritten <= kLineCount; ++l) {
      EXPECT_EQ(copyLines(m, l + c.expectedWritten, l + c.expectedWritten).lines,
                copyLines(before, l, l).lines) << "line " << l;
    }
  }
}

TEST(LineClipboardTest, PastePushingUsedLinesOffTheEndAsks) {
  ProgramModel m = sampleModel();
  m.lineComment(119)->assignUtf8("near the end");
  EXPECT_TRUE(pasteLosesLines(m, 1, 2));   // line 119 would go
  EXPECT_FALSE(pasteLosesLines(m, 1, 1));  // only line 120 goes, and it is empty
  EXPECT_TRUE(pasteLosesLines(m, 119, 2));
  EXPECT_FALSE(pasteLosesLines(m, 119, 1));  // line 119 moves to 120, the empty 120 goes
  EXPECT_FALSE(pasteLosesLines(m, 0, 1));
}

TEST(LineClipboardTest, CutIsCopyThenDeleteOfTheLines) {
  ProgramModel m = sampleModel();
  const ProgramModel before = m;
  const LineFragment cut = copyLines(m, 3, 4);
  deleteLines(m, 3, 2);
  EXPECT_EQ(copyLines(m, 3, 3).lines, copyLines(before, 5, 5).lines);
  EXPECT_EQ(copyLines(m, 4, 4).lines, copyLines(before, 6, 6).lines);
  EXPECT_FALSE(isLineUsed(m, 119));
  pasteLines(m, 3, cut);
  // Pasting back at 3 pushes only the empty end lines off, so the model, comments and links
  // included, equals the original.
  EXPECT_TRUE(m == before);
}

} // namespace
} // namespace ladder
