#include "core/model/editing.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/model/element_labels.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;

// Moves the selection along a path of (column, row) cells with Shift held
// from the second cell on, as the grid does.
void drawPath(ProgramModel& m, const std::vector<GridCell>& path) {
  LinkDrawing drawing;
  for (std::size_t i = 0; i < path.size(); ++i) LadderDrawGridSelectCell(m, drawing, path[i], i > 0);
}

struct PathCase {
  const char* name;
  std::vector<GridCell> path;
  std::vector<std::pair<GridCell, int32_t>> links;  // link cell (grid column, row) and its expected code
};

TEST(LinkDrawingTest, PathsLayLinks) {
  const PathCase cases[] = {
      {"right from contact 1 through link 1 onto contact 2", {{1, 5}, {2, 5}, {3, 5}}, {{{2, 5}, 1}}},
      {"up from a link cell, then right", {{1, 6}, {2, 6}, {2, 5}, {3, 5}}, {{{2, 6}, 10}, {{2, 5}, 9}}},
      {"down from a link cell, then right", {{1, 4}, {2, 4}, {2, 5}, {3, 5}}, {{{2, 4}, 8}, {{2, 5}, 11}}},
      {"straight down through three link cells", {{4, 1}, {4, 2}, {4, 3}, {4, 4}}, {{{4, 2}, 6}, {{4, 3}, 6}}},
      {"left from contact 3 through link 2", {{5, 9}, {4, 9}, {3, 9}}, {{{4, 9}, 1}}},
      {"through link 5 onto the coil", {{9, 7}, {10, 7}, {11, 7}}, {{{10, 7}, 1}}},
      // The first cell of a path has no direction to keep: it stays empty.
      {"up link 5 onto the coil", {{10, 8}, {10, 7}, {11, 7}}, {{{10, 7}, 9}, {{10, 8}, 0}}},
      {"along a line, down, along the next line onto the coil",
       {{7, 2}, {8, 2}, {8, 3}, {9, 3}, {10, 3}, {11, 3}},
       {{{8, 2}, 8}, {{8, 3}, 11}, {{10, 3}, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramModel m = emptyModel();
    drawPath(m, c.path);
    for (const auto& [cell, code] : c.links) {
      EXPECT_EQ(*m.link(linkColumnOf(cell.column), cell.row), code) << cell.column << "," << cell.row;
    }
  }
}

TEST(LinkDrawingTest, ContactsOnThePathBecomeWiresButTheStartStays) {
  ProgramModel m = emptyModel();
  drawPath(m, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}});
  EXPECT_EQ(m.contact(1, 5)->kind, 0);  // where the path started
  EXPECT_EQ(m.contact(2, 5)->kind, 1);
  EXPECT_EQ(m.contact(3, 5)->kind, 1);
  EXPECT_EQ(*m.link(1, 5), 1);
  EXPECT_EQ(*m.link(2, 5), 1);

  // An element on the path is kept; existing shapes gain directions.
  ProgramModel k = emptyModel();
  *k.contact(2, 3) = I(4);
  *k.link(1, 3) = static_cast<int32_t>(LinkShape::UpDown);
  drawPath(k, {{1, 3}, {2, 3}, {3, 3}});
  EXPECT_EQ(*k.contact(2, 3), I(4));
  EXPECT_EQ(*k.link(1, 3), 7);  // up-down gains the left it was entered from and the right it was left by
}

TEST(LinkDrawingTest, WithoutShiftOnlyThePathIsRemembered) {
  ProgramModel m = emptyModel();
  const ProgramModel before = m;
  LinkDrawing drawing;
  for (GridCell cell : {GridCell{1, 5}, GridCell{2, 5}, GridCell{3, 5}}) LadderDrawGridSelectCell(m, drawing, cell, false);
  EXPECT_EQ(m, before);
  EXPECT_EQ(drawing.previousCell, (GridCell{3, 5}));
  EXPECT_EQ(drawing.cellBeforePrevious, (GridCell{2, 5}));
  // Cells at the edges never leave the diagram.
  LadderDrawGridSelectCell(m, drawing, {2, 1}, true);
  LadderDrawGridSelectCell(m, drawing, {2, 120}, true);
  LadderDrawGridSelectCell(m, drawing, {0, 0}, true);
  LadderDrawGridSelectCell(m, drawing, {12, 7}, true);
}

// A path drawn from a fresh start: the first step must not take the row
// above line 1 for where the path came from.
TEST(LinkDrawingTest, DrawingStartsFromTheCurrentCell) {
  ProgramModel m = emptyModel();
  *m.contact(1, 1) = I(1);
  LinkDrawing drawing;
  StartLinkDrawing(drawing, {1, 1});
  for (GridCell cell : PathBetween({1, 1}, {11, 1})) LadderDrawGridSelectCell(m, drawing, cell, true);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(*m.link(k, 1), 1) << k;  // straight wires, no stray strokes
  EXPECT_EQ(*m.contact(1, 1), I(1));
  EXPECT_EQ(m.contact(2, 1)->kind, 1);

  // Starting again where a path arrived from below keeps no vertical stroke.
  ProgramModel k = emptyModel();
  LinkDrawing again;
  LadderDrawGridSelectCell(k, again, {3, 6}, false);
  LadderDrawGridSelectCell(k, again, {3, 5}, false);
  StartLinkDrawing(again, {3, 5});
  for (GridCell cell : PathBetween({3, 5}, {5, 5})) LadderDrawGridSelectCell(k, again, cell, true);
  EXPECT_EQ(*k.link(2, 5), 1);
}

TEST(LinkDrawingTest, PathBetweenStepsThroughEveryCell) {
  const struct {
    const char* name;
    GridCell from, to;
    std::vector<GridCell> path;
  } cases[] = {
      {"same cell", {3, 4}, {3, 4}, {}},
      {"right", {1, 2}, {4, 2}, {{2, 2}, {3, 2}, {4, 2}}},
      {"left", {5, 2}, {3, 2}, {{4, 2}, {3, 2}}},
      {"down", {2, 1}, {2, 3}, {{2, 2}, {2, 3}}},
      {"diagonal: horizontal first", {1, 1}, {3, 3}, {{2, 1}, {2, 2}, {3, 2}, {3, 3}}},
      {"long and flat", {1, 5}, {7, 6}, {{2, 5}, {3, 5}, {4, 5}, {4, 6}, {5, 6}, {6, 6}, {7, 6}}},
      {"up and left", {4, 4}, {3, 2}, {{4, 3}, {3, 3}, {3, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PathBetween(c.from, c.to), c.path);
  }
}

TEST(LineOperationsTest, InsertAndDelete) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilQ(1));
  rung(m, 2, {I(2)}, coilQ(2));
  m.lineComment(2)->assign("two");
  EXPECT_TRUE(isLineUsed(m, 2));
  EXPECT_FALSE(isLineUsed(m, 3));

  ShiftSubsequentLines(m, 1);
  EXPECT_FALSE(isLineUsed(m, 1));
  EXPECT_EQ(m.coil(2)->number, 1);
  EXPECT_EQ(m.coil(3)->number, 2);
  EXPECT_EQ(m.lineComment(3)->bytes(), "two");

  DeleteLine(m, 1);
  EXPECT_EQ(m.coil(1)->number, 1);
  EXPECT_EQ(m.coil(2)->number, 2);
  EXPECT_FALSE(isLineUsed(m, 120));

  rung(m, 120, {I(9)}, coilA(9));
  ShiftSubsequentLines(m, 120);  // at the last line: only cleared
  EXPECT_FALSE(isLineUsed(m, 120));
  EXPECT_EQ(m.coil(2)->number, 2);

  rung(m, 120, {I(9)}, coilA(9));
  ShiftSubsequentLines(m, 119);  // line 120's old content is lost
  EXPECT_FALSE(isLineUsed(m, 119));
  EXPECT_FALSE(isLineUsed(m, 120));

  rung(m, 120, {I(9)}, coilA(9));
  DeleteLine(m, 120);
  EXPECT_FALSE(isLineUsed(m, 120));
  EXPECT_EQ(m.coil(2)->number, 2);
}

// Unused is what the editor sees; blank also looks at what a crafted file can
// leave under an empty kind.
TEST(LineOperationsTest, UsedAndBlankLines) {
  const struct {
    const char* what;
    void (*fill)(ProgramModel&);
    bool used;
    bool blank;
  } cases[] = {
      {"new", [](ProgramModel&) {}, false, true},
      {"a number under an empty contact", [](ProgramModel& m) { m.contact(3, 7)->number = 4; }, false, false},
      {"a coil type under an empty coil", [](ProgramModel& m) { m.coil(7)->coilType = 2; }, false, false},
      {"a vertical link only", [](ProgramModel& m) { *m.link(5, 7) = 6; }, true, false},
      {"a comment only", [](ProgramModel& m) { m.lineComment(7)->assign("x"); }, true, false},
      {"a contact", [](ProgramModel& m) { *m.contact(1, 7) = I(1); }, true, false},
  };
  for (const auto& c : cases) {
    ProgramModel m = emptyModel();
    c.fill(m);
    EXPECT_EQ(isLineUsed(m, 7), c.used) << c.what;
    EXPECT_EQ(isLineBlank(m, 7), c.blank) << c.what;
  }
  ProgramModel m = emptyModel();
  EXPECT_FALSE(isLineUsed(m, 121));
  EXPECT_TRUE(isLineBlank(m, 0));
}

TEST(LineOperationsTest, ClearCellsEmptiesTheRectangle) {
  ProgramModel m = emptyModel();
  for (int line = 4; line <= 8; ++line) {
    rung(m, line, {I(1), Q(2)}, coilA(line));
    m.lineComment(line)->assign("c");
  }
  ClearCells(m, 1, 5, 12, 7);
  for (int line = 5; line <= 7; ++line) EXPECT_FALSE(isLineUsed(m, line)) << line;
  EXPECT_TRUE(isLineUsed(m, 4));
  EXPECT_TRUE(isLineUsed(m, 8));

  ClearCells(m, 3, 4, 4, 4);  // contact 2 and link 2 of line 4 only
  EXPECT_EQ(m.contact(2, 4)->kind, 0);
  EXPECT_EQ(*m.link(2, 4), 0);
  EXPECT_EQ(m.contact(1, 4)->kind, 2);
  EXPECT_EQ(*m.link(3, 4), 1);
  ClearCells(m, -5, -5, 99, 999);  // out of range: clamped
  EXPECT_FALSE(isLineUsed(m, 4));
}

TEST(ElementLabelsTest, Labels) {
  EXPECT_EQ(contactLabel(I(3)), "I3");
  EXPECT_EQ(contactLabel(I(3, true)), "i3");
  EXPECT_EQ(contactLabel(I(12)), "IC");
  EXPECT_EQ(contactLabel(A(32)), "AW");
  EXPECT_EQ(contactLabel(T(16)), "TG");
  EXPECT_EQ(contactLabel(C(2, true)), "c2");
  EXPECT_EQ(contactLabel({1, 0, 0}), "");
  EXPECT_EQ(contactLabel({0, 0, 1}), "");
  EXPECT_EQ(contactLabel({9, 1, 0}), "");
  EXPECT_EQ(coilLabel(coilQ(1)), "CQ1");
  EXPECT_EQ(coilLabel(coilA(12, CoilType::SetLatch)), "SAC");
  EXPECT_EQ(coilLabel(coilT(3, TimerInput::Reset)), "RT3");
  EXPECT_EQ(coilLabel(coilC(16, CounterInput::Count)), "CCG");
  EXPECT_EQ(coilLabel(coilQ(8, CoilType::ResetPulse)), "rQ8");
  EXPECT_EQ(coilLabel({0, 0, 0}), "");
  EXPECT_EQ(coilLabel({3, 1, 9}), "?Q1");
}

TEST(ElementLabelsTest, LadderCommentsShownOnlyWhenAskedFor) {
  ProgramModel m = emptyModel();
  m.inputNotes[2].ladderComment.assign("Start");
  EXPECT_EQ(shownLadderComment(m, 2, 3), nullptr);
  m.inputNotes[2].showLadderComment = 1;
  ASSERT_NE(shownLadderComment(m, 2, 3), nullptr);
  EXPECT_EQ(shownLadderComment(m, 2, 3)->bytes(), "Start");
  m.timer(16)->showLadderComment = 1;
  EXPECT_NE(shownLadderComment(m, 5, 16), nullptr);
  m.counter(1)->showLadderComment = 1;
  EXPECT_NE(shownLadderComment(m, 6, 1), nullptr);
  EXPECT_EQ(shownLadderComment(m, 2, 13), nullptr);
  EXPECT_EQ(shownLadderComment(m, 1, 0), nullptr);
}

} // namespace
} // namespace ladder
