/*
 * Edits the ladder grid a whole line at a time and along a drawn selection path. Inserting and
 * deleting lines move cells with copyLine: insert walks from the bottom up and delete from the top
 * down, and each ends by clearing the vacated line. Link drawing keeps the last two selected cells
 * in a LinkDrawing. LadderDrawGridSelectCell reads them to choose the directions a contact or link
 * cell gains, merges the codes through the gain tables, and always ends by advancing the path.
 */
#include "core/model/editing.hpp"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "core/model/model_operations.hpp"

namespace ladder {
namespace {

// The accessors are dereferenced directly, so both numbers must be valid lines. Both callers keep
// them within 1..kLineCount.
void copyLine(ProgramModel& m, int from, int to) {
  for (int c = 1; c <= kContactColumnCount; ++c) {
    *m.contact(c, to) = *m.contact(c, from);
    *m.link(c, to) = *m.link(c, from);
  }
  *m.coil(to) = *m.coil(from);
  *m.lineComment(to) = *m.lineComment(from);
}

void clearLine(ProgramModel& m, int line) {
  for (int c = 1; c <= kContactColumnCount; ++c) ClearContact_Link(m, c, line);
  ClearCoil_Comment(m, line);
}

// A link code after a direction is added: code 0 takes `fromEmpty`, the
// others by their table; codes not listed stay.
struct Gain {
  int32_t from;
  int32_t to;
};

// With kGainLeft: code 0 gives fromEmpty, code 4 gives 7, code 6 gives 5, and code 7 is not
// listed, so it comes back unchanged.
template <std::size_t N>
int32_t gain(int32_t code, int32_t fromEmpty, const Gain (&table)[N]) {
  if (code == 0) return fromEmpty;
  for (const Gain& g : table) {
    if (g.from == code) return g.to;
  }
  return code;
}

// The shape an empty link cell takes toward the path's next cell: of the
// cases that hold, the last one.
struct Toward {
  bool holds;
  int32_t shape;
};
// Later cases overwrite earlier ones, so when several hold, the last of them decides. When none
// holds, the result is 0.
int32_t shapeFromEmpty(std::initializer_list<Toward> cases) {
  int32_t shape = 0;
  for (const Toward& c : cases) {
    if (c.holds) shape = c.shape;
  }
  return shape;
}

constexpr Gain kGainLeft[] = {{4, 7}, {6, 5}, {9, 2}, {11, 3}};
constexpr Gain kGainRight[] = {{5, 7}, {6, 4}, {8, 2}, {10, 3}};
constexpr Gain kGainUp[] = {{1, 3}, {2, 7}, {8, 5}, {9, 4}};
constexpr Gain kGainDown[] = {{1, 2}, {3, 7}, {10, 5}, {11, 4}};

} // namespace

bool isLineUsed(const ProgramModel& model, int line) {
  if (!isValidLine(line)) return false;
  for (int c = 1; c <= kContactColumnCount; ++c) {
    if (model.contact(c, line)->kind != 0 || *model.link(c, line) != 0) return true;
  }
  return model.coil(line)->kind != 0 || !model.lineComment(line)->empty();
}

bool isLineBlank(const ProgramModel& model, int line) {
  if (!isValidLine(line)) return true;
  for (int c = 1; c <= kContactColumnCount; ++c) {
    if (*model.contact(c, line) != ContactCell{} || *model.link(c, line) != 0) return false;
  }
  return *model.coil(line) == CoilCell{} && model.lineComment(line)->empty();
}

void ShiftSubsequentLines(ProgramModel& model, int line) {
  if (!isValidLine(line)) return;
  for (int from = kLineCount - 1; from >= line; --from) copyLine(model, from, from + 1);
  clearLine(model, line);
}

void DeleteLine(ProgramModel& model, int line) {
  if (!isValidLine(line)) return;
  // Copying from the top down reads line + 1 before it is overwritten. The last line is cleared
  // because its content now sits one line up.
  for (int to = line; to < kLineCount; ++to) copyLine(model, to + 1, to);
  clearLine(model, kLineCount);
}

void ClearCells(ProgramModel& model, int leftColumn, int topRow, int rightColumn, int bottomRow) {
  // The bounds are clamped to columns 0..kGridCommentColumn and rows 1..kLineCount, so only the
  // part of a rectangle inside the grid is cleared. A reversed rectangle clears nothing.
  for (int column = std::max(leftColumn, 0); column <= std::min(rightColumn, kGridCommentColumn); ++column) {
    for (int row = std::max(topRow, 1); row <= std::min(bottomRow, kLineCount); ++row) {
      if (isContactColumn(column)) {
        DeleteContact(model, contactPositionOf(column), row);
      } else if (isLinkColumn(column)) {
        *model.link(linkColumnOf(column), row) = 0;
      } else if (isCoilColumn(column)) {
        DeleteCoil(model, row);
      } else if (isCommentColumn(column)) {
        model.lineComment(row)->clear();
      }
    }
  }
}

void StartLinkDrawing(LinkDrawing& drawing, GridCell current) {
  drawing.previousCell = current;
  drawing.cellBeforePrevious = current;
}

std::vector<GridCell> PathBetween(GridCell from, GridCell to) {
  const int dx = std::abs(to.column - from.column);
  const int dy = std::abs(to.row - from.row);
  const int sx = to.column > from.column ? 1 : -1;
  const int sy = to.row > from.row ? 1 : -1;
  std::vector<GridCell> path;
  path.reserve(static_cast<std::size_t>(dx + dy));
  GridCell at = from;
  // Example from (0,0) to (2,1), with dx=2 and dy=1. First, 1*1 <= 1*2, so the step is horizontal,
  // to (1,0). Next, 3*1 <= 1*2 fails, so the step goes down, to (1,1). Then iy == dy forces a
  // horizontal step, to (2,1).
  for (int ix = 0, iy = 0; ix < dx || iy < dy;) {
    // Step along the axis whose next half-step lies nearer the line.
    const bool horizontal = iy == dy || (ix < dx && (2 * ix + 1) * dy <= (2 * iy + 1) * dx);
    if (horizontal) {
      at.column += sx;
      ++ix;
    } else {
      at.row += sy;
      ++iy;
    }
    path.push_back(at);
  }
  return path;
}

namespace {

// A contact position on the path becomes at least a wire, and the link the
// path came through joins it.
void drawThroughContact(ProgramModel& model, GridCell p, GridCell q, int g, int n) {
  if (ContactCell* c = model.contact(contactPositionOf(g), n); c->kind == 0) c->kind = 1;
  // Coming from the column after g, the link cell there gains a direction toward this contact.
  // Coming from the column before g, this happens only when that column is a link column.
  if (p.column == g + 1) {
    int32_t& link = *model.link(linkColumnOf(g + 1), n);
    link = gain(link,
                shapeFromEmpty({{q.row == n - 1, 10}, {q.row == n + 1, 8}, {q.column == g + 2, 1}}), kGainLeft);
  }
  if (p.column == g - 1 && isLinkColumn(g - 1)) {
    int32_t& link = *model.link(linkColumnOf(g - 1), n);
    link = gain(link,
                shapeFromEmpty({{q.row == n - 1, 11}, {q.row == n + 1, 9}, {q.column == g - 2, 1}}), kGainRight);
  }
}

// Entering a link cell adds the direction the path came from.
void enterLink(int32_t& own, GridCell p, int g, int n) {
  // Each matching test overwrites own, so when both tests of a case hold, the later one wins.
  // Codes 0, 7 and any unlisted code are left as they are.
  auto when = [&](bool test, int32_t to) {
    if (test) own = to;
  };
  switch (own) {
    case 1:
      when(p.row == n - 1, 3);
      when(p.row == n + 1, 2);
      break;
    case 2: when(p.row == n - 1, 7); break;
    case 3: when(p.row == n + 1, 7); break;
    case 4: when(p.column == g - 1, 7); break;
    case 5: when(p.column == g + 1, 7); break;
    case 6:
      when(p.column == g + 1, 4);
      when(p.column == g - 1, 5);
      break;
    case 8:
      when(p.column == g + 1, 2);
      when(p.row == n - 1, 5);
      break;
    case 9:
      when(p.column == g - 1, 2);
      when(p.row == n - 1, 4);
      break;
    case 10:
      when(p.column == g + 1, 3);
      when(p.row == n + 1, 5);
      break;
    case 11:
      when(p.column == g - 1, 3);
      when(p.row == n + 1, 4);
      break;
    default: break;
  }
}

void drawThroughLink(ProgramModel& model, GridCell p, GridCell q, int g, int n) {
  const int k = linkColumnOf(g);
  enterLink(*model.link(k, n), p, g, n);
  // Leaving a link cell vertically adds that direction to the one left.
  if (p.row == n + 1 && isValidLine(p.row)) {
    int32_t& left = *model.link(k, p.row);
    left = gain(left,
                shapeFromEmpty({{q.column == g - 1, 10}, {q.column == g + 1, 11}, {q.row == n + 2, 6}}), kGainUp);
  }
  if (p.row == n - 1 && isValidLine(p.row)) {
    int32_t& left = *model.link(k, p.row);
    left = gain(left,
                shapeFromEmpty({{q.column == g - 1, 8}, {q.column == g + 1, 9}, {q.row == n - 2, 6}}), kGainDown);
  }
}

// Link column 5 of the line joins the coil.
void drawToCoil(ProgramModel& model, GridCell q, int g, int n) {
  // This always uses link column kContactColumnCount, whatever g is. An empty code becomes 1 when
  // arriving from two columns back, 11 from above and 9 from below, each merged through
  // kGainRight.
  int32_t& link = *model.link(kContactColumnCount, n);
  if (q.column == g - 2) link = gain(link, 1, kGainRight);
  if (q.row == n - 1) link = gain(link, 11, kGainRight);
  if (q.row == n + 1) link = gain(link, 9, kGainRight);
}

} // namespace

void LadderDrawGridSelectCell(ProgramModel& model, LinkDrawing& drawing, GridCell cell, bool linkDrawMode) {
  const GridCell p = drawing.previousCell;
  const GridCell q = drawing.cellBeforePrevious;
  const int g = cell.column;
  const int n = cell.row;
  // A contact is drawn only on a horizontal step, with p on the same row. A vertical step onto a
  // contact column, or any step with linkDrawMode off, only advances the path.
  if (linkDrawMode && isValidLine(n)) {
    if (isContactColumn(g) && p.row == n) {
      drawThroughContact(model, p, q, g, n);
    } else if (isLinkColumn(g)) {
      drawThroughLink(model, p, q, g, n);
    } else if (isCoilColumn(g)) {
      drawToCoil(model, q, g, n);
    }
  }
  AdvanceLinkDrawing(drawing, cell);
}

void AdvanceLinkDrawing(LinkDrawing& drawing, GridCell cell) {
  drawing.cellBeforePrevious = drawing.previousCell;
  drawing.previousCell = cell;
}

} // namespace ladder
