#pragma once
// The ladder grid's columns: 0 the line number, contact positions 1..5 in
// columns 1, 3, 5, 7, 9, link columns 1..5 in columns 2, 4, 6, 8, 10, the
// coil in 11 and the line comment in 12. Rows 1..120 are the lines.

namespace ladder {

inline constexpr int kGridColumnCount = 13;
inline constexpr int kGridCoilColumn = 11;
inline constexpr int kGridCommentColumn = 12;

constexpr bool isContactColumn(int column) { return column >= 1 && column <= 9 && column % 2 == 1; }
constexpr bool isLinkColumn(int column) { return column >= 2 && column <= 10 && column % 2 == 0; }
constexpr bool isCoilColumn(int column) { return column == kGridCoilColumn; }
constexpr bool isCommentColumn(int column) { return column == kGridCommentColumn; }
// Contact position of a contact column, link column of a link column.
constexpr int contactPositionOf(int column) { return (column + 1) / 2; }
constexpr int linkColumnOf(int column) { return column / 2; }
// The grid column of contact position c and of link column c.
constexpr int contactGridColumn(int position) { return 2 * position - 1; }
constexpr int linkGridColumn(int linkColumn) { return 2 * linkColumn; }

struct GridCell {
  int column = 0;
  int row = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

} // namespace ladder
