/*
 * Builds the short labels drawn for contacts and coils, and looks up an element's ladder comment.
 * A label takes letters from fixed tables by index, with '?' for an index outside the table, plus
 * the kind letter and the number character. Comments come from the element's note, timer or
 * counter record through one lookup that both public functions share.
 */
#include "core/model/element_labels.hpp"

#include <string_view>

namespace ladder {
namespace {

constexpr std::string_view kKindLetters = "IiQqAaTtCc";
constexpr std::string_view kCoilTypeLetters = "CTSRsr";
constexpr std::string_view kTimerInputLetters = "SRG";
constexpr std::string_view kCounterInputLetters = "CRD";

char letterAt(std::string_view letters, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(letters.size()) ? letters[index] : '?';
}

} // namespace

std::string contactLabel(const ContactCell& cell) {
  if (cell.kind < static_cast<int32_t>(ElementKind::Input) || cell.kind > static_cast<int32_t>(ElementKind::Counter)) {
    return {};
  }
  // Each kind has two letters, and any nonzero normallyClosed picks the second. Kind 3, normally
  // closed, gives (3 - 2) * 2 + 1 = 3.
  const int32_t index = (cell.kind - 2) * 2 + (cell.normallyClosed != 0 ? 1 : 0);
  return {letterAt(kKindLetters, index), numberChar(cell.number)};
}

std::string coilLabel(const CoilCell& coil) {
  std::string_view prefixes;
  switch (coil.kind) {
    case static_cast<int32_t>(ElementKind::Output):
    case static_cast<int32_t>(ElementKind::AuxCoil): prefixes = kCoilTypeLetters; break;
    case static_cast<int32_t>(ElementKind::Timer): prefixes = kTimerInputLetters; break;
    case static_cast<int32_t>(ElementKind::Counter): prefixes = kCounterInputLetters; break;
    default: return {};
  }
  // coilType indexes the table chosen by kind. A coilType past that table, such as 3 for a timer's
  // three letters, gives '?'.
  return {letterAt(prefixes, coil.coilType), kindLetter(static_cast<ElementKind>(coil.kind)), numberChar(coil.number)};
}

namespace {

// The ladder comment of element (kind, number) and whether its record says
// to show it; no text for kinds and numbers out of range.
struct LadderComment {
  const ShortString<20>* text = nullptr;
  int32_t shown = 0;
};

LadderComment ladderCommentRecord(const ProgramModel& model, int32_t kind, int32_t number) {
  switch (kind) {
    case static_cast<int32_t>(ElementKind::Input):
    case static_cast<int32_t>(ElementKind::Output):
    case static_cast<int32_t>(ElementKind::AuxCoil): {
      const ResourceNote* note = model.note(static_cast<ElementKind>(kind), number);
      // A number with no record gives no text and a shown value of 0.
      return note ? LadderComment{&note->ladderComment, note->showLadderComment} : LadderComment{};
    }
    case static_cast<int32_t>(ElementKind::Timer): {
      const TimerSetting* t = model.timer(number);
      return t ? LadderComment{&t->ladderComment, t->showLadderComment} : LadderComment{};
    }
    case static_cast<int32_t>(ElementKind::Counter): {
      const CounterSetting* c = model.counter(number);
      return c ? LadderComment{&c->ladderComment, c->showLadderComment} : LadderComment{};
    }
    default: return {};
  }
}

} // namespace

const ShortString<20>* ladderComment(const ProgramModel& model, int32_t kind, int32_t number) {
  return ladderCommentRecord(model, kind, number).text;
}

const ShortString<20>* shownLadderComment(const ProgramModel& model, int32_t kind, int32_t number) {
  const LadderComment comment = ladderCommentRecord(model, kind, number);
  // The text is returned only when shown is exactly 1. Any other value, even a nonzero one read
  // from a file, gives nullptr.
  return comment.shown == 1 ? comment.text : nullptr;
}

} // namespace ladder
