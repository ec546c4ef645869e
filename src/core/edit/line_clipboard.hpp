#pragma once
// Whole program lines on the clipboard: the lines of a selection with their
// contacts, links, coil and comment, as a small JSON fragment under a
// private MIME type (so that two running editors can exchange them) and as
// plain text for everything else. Pasting inserts the lines above a line by
// the rules of line insertion: the lines below move down and whatever is
// pushed past line 120 is lost, which the caller asks about first.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/program_model.hpp"

namespace ladder {

inline constexpr std::string_view kLineFragmentMimeType = "application/x-ladder-editor-lines+json";

// One program line as the clipboard carries it.
struct ProgramLine {
  std::array<ContactCell, kContactColumnCount> contacts{};
  std::array<int32_t, kContactColumnCount> links{};
  CoilCell coil{};
  ShortString<38> comment{};
  friend bool operator==(const ProgramLine&, const ProgramLine&) = default;
};

struct LineFragment {
  std::vector<ProgramLine> lines;
  friend bool operator==(const LineFragment&, const LineFragment&) = default;
};

// Lines first..last (clamped to 1..120); empty when first > last.
LineFragment copyLines(const ProgramModel& model, int first, int last);

std::string fragmentToJson(const LineFragment& fragment);
// Nothing for text that is not a fragment or holds values outside the
// model's codes (a foreign or damaged clipboard is refused as a whole).
std::optional<LineFragment> fragmentFromJson(std::string_view json);
// One row per line: number, the five contacts with their links, the coil
// and the comment, e.g. "  3 | I1 ─ i2 ─ ── ┐ .    .    | CQ1 | pump".
std::string fragmentToText(const LineFragment& fragment, int firstLine);

// Whether inserting count lines at line would lose a used line off the end
// (or cut the fragment itself at line 120): the line-120 question is due.
bool pasteLosesLines(const ProgramModel& model, int line, int count);
// Inserts the fragment's lines at line: lines line..120 move down by the
// fragment's length and the fragment's lines take their place; lines (of the
// model or of the fragment) that fall past 120 are lost. Returns how many
// lines were written.
int pasteLines(ProgramModel& model, int line, const LineFragment& fragment);
// Deletes count lines from first on (the lines below move up).
void deleteLines(ProgramModel& model, int first, int count);

} // namespace ladder
