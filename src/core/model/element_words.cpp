/*
 * Puts each grid cell's contents into words in the user's language. Contacts and coils are named
 * by elementLabel and then get a mark: "NC" for a contact, or a coil-type or function-input text
 * for a coil. An unknown or empty kind reads as no element, and a link lists its arms.
 */
#include "core/model/element_words.hpp"

#include "core/model/element_labels.hpp"
#include "core/model/model_limits.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {
namespace {

// Copies the chosen language's text so that callers can append to it with +.
std::string text(Language language, const Text& t) { return std::string(t.in(language)); }

} // namespace

std::string contactWords(const ContactCell& cell, Language language) {
  const auto kind = toElementKind(cell.kind);
  // A kind value that toElementKind cannot map reads the same as an empty position.
  if (!kind || *kind == ElementKind::Empty) return text(language, ui_text::kNoElement);
  if (*kind == ElementKind::Wire) return text(language, ui_text::kWire);
  std::string label = elementLabel(*kind, cell.number);
  if (cell.normallyClosed == 1) label += " " + text(language, ui_text::kNormallyClosedMark);
  return label;
}

std::string linkWords(int32_t shape, Language language) {
  std::string arms;
  if (linkInSet(kLinkUpSet, shape)) arms = text(language, ui_text::kLinkUp);
  // A shape in both sets reads "up, down", with the up arm always first.
  if (linkInSet(kLinkDownSet, shape)) arms += (arms.empty() ? "" : ", ") + text(language, ui_text::kLinkDown);
  return arms.empty() ? text(language, ui_text::kNothingToList) : arms;
}

std::string coilWords(const CoilCell& coil, Language language) {
  const auto kind = toElementKind(coil.kind);
  if (!kind || *kind == ElementKind::Empty) return text(language, ui_text::kNoElement);
  std::string label = elementLabel(*kind, coil.number);
  const int type = coil.coilType;
  // For timers and counters, the type indexes the function-input texts; each branch's range check
  // keeps that index inside its table.
  if (type >= 0 && type < kFunctionInputCount && *kind == ElementKind::Timer) {
    label += " " + text(language, timerInputTexts()[type]);
  } else if (type >= 0 && type < kFunctionInputCount && *kind == ElementKind::Counter) {
    label += " " + text(language, counterInputTexts()[type]);
  } else if (type == static_cast<int>(CoilType::Coil)) {
    label += " " + text(language, ui_text::kLevelCoil);  // the menu's caption for it reads "Coil Type"
  } else if (type >= 0 && type < kCoilTypeCount) {
    label += " " + text(language, coilTypeTexts()[type]);
  }
  return label;
}

} // namespace ladder
