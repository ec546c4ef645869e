/*
 * Moves whole program lines between the model and clipboard fragments. copyLines snapshots each
 * line's contacts, links, coil and comment; fragmentToJson and fragmentFromJson turn a fragment
 * into JSON text and back, and reading refuses the whole fragment if any value is out of range;
 * fragmentToText draws one readable row per line. pasteLines pushes the model's lines down and
 * writes the fragment in. It drops whatever falls past the last line without asking, so
 * pasteLosesLines is the check to make before it. deleteLines removes lines by calling DeleteLine
 * repeatedly.
 */
#include "core/edit/line_clipboard.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/model/editing.hpp"
#include "core/model/element_labels.hpp"

namespace ladder {
namespace {

using nlohmann::json;

// Link shapes drawn with box characters, by code.
constexpr std::array<std::string_view, kLinkShapeCount> kLinkGlyphs = {" ", "─", "┬", "┴", "├", "┤",
                                                                       "│", "┼", "┐", "┌", "┘", "└"};

// Overwrites every contact column, link, the coil and the comment of one model line from a
// clipboard line; it does not check the line number itself.
void writeLine(ProgramModel& model, int line, const ProgramLine& source) {
  for (int c = 1; c <= kContactColumnCount; ++c) {
    *model.contact(c, line) = source.contacts[static_cast<std::size_t>(c - 1)];
    *model.link(c, line) = source.links[static_cast<std::size_t>(c - 1)];
  }
  *model.coil(line) = source.coil;
  *model.lineComment(line) = source.comment;
}

bool validContact(const ContactCell& cell) {
  // The kind must be a known contact code and the normally-closed flag exactly 0 or 1; anything
  // else fails before the kind is converted.
  if (!isValidContactKind(cell.kind) || (cell.normallyClosed != 0 && cell.normallyClosed != 1)) return false;
  const auto kind = toElementKind(cell.kind);
  // A wire may keep the flag and number of the contact it was.
  if (*kind == ElementKind::Empty || *kind == ElementKind::Wire) return cell.number >= 0 && cell.number <= 35;
  return isValidNumber(*kind, cell.number);
}

bool validCoil(const CoilCell& coil) {
  if (!isValidCoilKind(coil.kind) || !isValidCoilType(coil.kind, coil.coilType)) return false;
  // Kind 0 is no coil, so its number is not checked, though its coil type still had to pass the
  // check above.
  return coil.kind == 0 || isValidNumber(*toElementKind(coil.kind), coil.number);
}

std::string padded(std::string text, std::size_t width) {
  // Widths are counted in bytes, and text already at or over the width is kept whole, not cut.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

} // namespace

LineFragment copyLines(const ProgramModel& model, int first, int last) {
  LineFragment fragment;
  first = std::max(first, 1);
  last = std::min(last, kLineCount);
  for (int line = first; line <= last; ++line) {
    ProgramLine& out = fragment.lines.emplace_back();
    for (int c = 1; c <= kContactColumnCount; ++c) {
      out.contacts[static_cast<std::size_t>(c - 1)] = *model.contact(c, line);
      out.links[static_cast<std::size_t>(c - 1)] = *model.link(c, line);
    }
    out.coil = *model.coil(line);
    out.comment = *model.lineComment(line);
  }
  return fragment;
}

std::string fragmentToJson(const LineFragment& fragment) {
  json lines = json::array();
  for (const ProgramLine& line : fragment.lines) {
    json contacts = json::array();
    // Each contact becomes a [kind, number, normallyClosed] triple, the same order
    // fragmentFromJson reads back.
    for (const ContactCell& c : line.contacts) contacts.push_back({c.kind, c.number, c.normallyClosed});
    lines.push_back({{"contacts", contacts},
                     {"links", line.links},
                     {"coil", {line.coil.kind, line.coil.number, line.coil.coilType}},
                     {"comment", line.comment.utf8()}});
  }
  // The ladderLines tag of 1 is the format mark that fragmentFromJson requires.
  return json{{"ladderLines", 1}, {"lines", lines}}.dump();
}

std::optional<LineFragment> fragmentFromJson(std::string_view text) {
  // With exceptions off, unparsable text yields a discarded value, which is not an object and so
  // is refused by the check below.
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object() || doc.value("ladderLines", 0) != 1 || !doc.contains("lines") || !doc["lines"].is_array() ||
      doc["lines"].size() > static_cast<std::size_t>(kLineCount)) {
    return std::nullopt;
  }
  // Accepts only an array of exactly three integers and writes them to a, b and c in order.
  auto triple = [](const json& j, int32_t& a, int32_t& b, int32_t& c) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number_integer() || !j[1].is_number_integer() ||
        !j[2].is_number_integer()) {
      return false;
    }
    a = j[0].get<int32_t>();
    b = j[1].get<int32_t>();
    c = j[2].get<int32_t>();
    return true;
  };
  LineFragment fragment;
  for (const json& l : doc["lines"]) {
    if (!l.is_object()) return std::nullopt;
    ProgramLine line;
    // A missing key yields a null value, which fails the array checks that follow.
    const json& contacts = l.value("contacts", json());
    const json& links = l.value("links", json());
    if (!contacts.is_array() || contacts.size() != kContactColumnCount || !links.is_array() ||
        links.size() != kContactColumnCount || !l.value("comment", json()).is_string()) {
      return std::nullopt;
    }
    for (std::size_t c = 0; c < kContactColumnCount; ++c) {
      ContactCell& cell = line.contacts[c];
      // The first bad cell refuses the whole fragment, so a partly read fragment is never
      // returned.
      if (!triple(contacts[c], cell.kind, cell.number, cell.normallyClosed) || !validContact(cell)) return std::nullopt;
      // A link code is kept only if toLinkShape accepts it.
      if (!links[c].is_number_integer() || !toLinkShape(links[c].get<int32_t>())) return std::nullopt;
      line.links[c] = links[c].get<int32_t>();
    }
    if (!triple(l.value("coil", json()), line.coil.kind, line.coil.number, line.coil.coilType) ||
        !validCoil(line.coil)) {
      return std::nullopt;
    }
    line.comment.assignUtf8(l["comment"].get<std::string>());
    fragment.lines.push_back(line);
  }
  return fragment;
}

std::string fragmentToText(const LineFragment& fragment, int firstLine) {
  std::string text;
  int number = firstLine;
  for (const ProgramLine& line : fragment.lines) {
    std::string row = std::to_string(number++);
    // The line number is right-aligned to three places: 3 becomes "  3 |" and 120 becomes "120 |".
    row = std::string(row.size() < 3 ? 3 - row.size() : 0, ' ') + row + " |";
    for (std::size_t c = 0; c < kContactColumnCount; ++c) {
      const ContactCell& cell = line.contacts[c];
      // A wire is drawn with box characters, three bytes each, four wide.
      row += " " + (cell.kind == 1 ? std::string("────") : padded(cell.kind == 0 ? "." : contactLabel(cell), 4));
      const int32_t link = line.links[c];
      // A link code outside the glyph table is drawn as "?" rather than indexing past it.
      row += std::string(link >= 0 && link < kLinkShapeCount ? kLinkGlyphs[static_cast<std::size_t>(link)] : "?");
    }
    row += " | " + padded(line.coil.kind == 0 ? "." : coilLabel(line.coil), 4) + "|";
    if (!line.comment.empty()) row += " " + line.comment.utf8();
    while (!row.empty() && row.back() == ' ') row.pop_back();
    text += row + "\n";
  }
  return text;
}

bool pasteLosesLines(const ProgramModel& model, int line, int count) {
  if (!isValidLine(line) || count <= 0) return false;
  if (line + count - 1 > kLineCount) return true;  // the fragment itself does not fit
  for (int l = kLineCount - count + 1; l <= kLineCount; ++l) {
    if (l >= line && isLineUsed(model, l)) return true;
  }
  return false;
}

int pasteLines(ProgramModel& model, int line, const LineFragment& fragment) {
  if (!isValidLine(line)) return 0;
  const int count = std::min(static_cast<int>(fragment.lines.size()), kLineCount - line + 1);
  for (int l = kLineCount; l >= line + count; --l) writeLine(model, l, copyLines(model, l - count, l - count).lines[0]);
  for (int i = 0; i < count; ++i) writeLine(model, line + i, fragment.lines[static_cast<std::size_t>(i)]);
  return count;
}

void deleteLines(ProgramModel& model, int first, int count) {
  if (!isValidLine(first)) return;
  // Each DeleteLine at the same index removes that line and moves the rest up, so count calls
  // remove count consecutive lines; a zero or negative count removes none.
  count = std::min(count, kLineCount - first + 1);
  for (int i = 0; i < count; ++i) DeleteLine(model, first);
}

} // namespace ladder
