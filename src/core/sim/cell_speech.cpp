/*
 * Turns one place of the ladder grid into a spoken sentence. spokenCell maps the twelve columns
 * onto contacts, links, the coil and the line comment, and fills a localized place pattern with
 * the line and position numbers. It then appends the element's words, its ladder comment and, when
 * a simulation state is given, its live state. spokenColumn names a column by the same mapping.
 * Both only read the model; the simulation pointer decides whether any state words appear.
 */
#include "core/sim/cell_speech.hpp"

#include "core/model/element_labels.hpp"
#include "core/model/element_words.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {
namespace {

// The ladder comment of the element a contact or coil names, if it has one.
std::string elementComment(const ProgramModel& model, int32_t kind, int32_t number) {
  const ShortString<20>* comment = ladderComment(model, kind, number);
  return comment ? comment->utf8() : std::string();
}

// Only kinds that name an element get a label, a comment lookup and a state check. Empty, Wire and
// any kind value toElementKind rejects do not.
bool namesElement(int32_t kind) {
  const auto element = toElementKind(kind);
  return element && *element != ElementKind::Empty && *element != ElementKind::Wire;
}

} // namespace

std::string spokenColumn(int column, Language language) {
  if (column >= 1 && column <= 10) {
    const Text& name = column % 2 == 1 ? ui_text::kSpokenContactColumn : ui_text::kSpokenLinkColumn;
    // Odd columns are contacts and even ones the links after them, both at position (column + 1) /
    // 2. Column 7 is contact 4 and column 8 is link 4.
    return fillIn(name.in(language), {std::to_string((column + 1) / 2)});
  }
  if (column == 11) return std::string(ui_text::kSpokenCoilColumn.in(language));
  if (column == 12) return std::string(ui_text::kSpokenCommentColumn.in(language));
  return {};
}

std::string spokenCell(const ProgramModel& model, const SimulationState* simulation, int line, int column,
                       Language language) {
  // The range check comes before any model lookup; the pointers dereferenced below are taken only
  // for places inside it.
  if (line < 1 || line > kLineCount || column < 1 || column > kSpokenColumnCount) return {};
  const std::string number = std::to_string(line);
  if (column == 12) {
    return fillIn(ui_text::kSpokenComment.in(language), {number}) + ": " + model.lineComment(line)->utf8();
  }
  if (column == 11) {
    const CoilCell& coil = *model.coil(line);
    std::string text = fillIn(ui_text::kPlaceCoil.in(language), {number}) + ": " + coilWords(coil, language);
    if (const std::string comment = elementComment(model, coil.kind, coil.number); !comment.empty()) {
      text += ", " + comment;
    }
    // The coil's state is read as the power after the last contact column, and only for coils that
    // name an element.
    if (simulation && namesElement(coil.kind) && simulation->power(kContactColumnCount, line)) {
      text += ", " + std::string(ui_text::kSpokenEnergised.in(language));
    }
    return text;
  }
  const int position = (column + 1) / 2;
  if (column % 2 == 0) {
    return fillIn(ui_text::kPlaceLink.in(language), {number, std::to_string(position)}) + ": " +
           linkWords(*model.link(position, line), language);
  }
  const ContactCell& cell = *model.contact(position, line);
  std::string text = fillIn(ui_text::kPlaceContact.in(language), {number, std::to_string(position)}) + ": ";
  // An empty or wire cell is told by contactWords alone, with no label, NC/NO word, comment or
  // state.
  if (!namesElement(cell.kind)) return text + contactWords(cell, language);
  text += elementLabel(*toElementKind(cell.kind), cell.number) + ", " +
          std::string((cell.normallyClosed == 1 ? ui_text::kSpokenNormallyClosed : ui_text::kSpokenNormallyOpen)
                          .in(language));
  if (const std::string comment = elementComment(model, cell.kind, cell.number); !comment.empty()) {
    text += ", " + comment;
  }
  if (simulation && simulation->contactState(position, line)) {
    text += ", " + std::string(ui_text::kSpokenConducting.in(language));
  }
  return text;
}

} // namespace ladder
