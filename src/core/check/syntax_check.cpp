/*
 * CheckSyntax runs four groups of rules in a fixed order and returns the first failure it meets:
 * codes no editor writes, the wiring of links, contacts and coils, how output and auxiliary coils
 * are driven, and how timer and counter inputs are fed. Each helper only reads the model and gives
 * nullopt when its rules hold. A Cell error points at a line and a grid column. A reuse error
 * names the resource instead, and syntaxErrorText turns either kind into the message box text.
 * invalidElements must run first, because the later rules cast kinds to ElementKind and count coil
 * types, and they rely on every code being one the editor writes.
 */
#include "core/check/syntax_check.hpp"

#include <array>

namespace ladder {
namespace {

// Only the Cell fields are set here; element, number and input keep their defaults, so two errors
// at the same cell compare equal.
SyntaxError cellError(int line, int gridColumn, Message message) {
  SyntaxError e;
  e.kind = SyntaxError::Kind::Cell;
  e.message = message;
  e.line = line;
  e.gridColumn = gridColumn;
  return e;
}

// These accessors dereference what the model returns with no check. A contact or coil counts as
// present whenever its kind is nonzero.
int32_t linkAt(const ProgramModel& m, int column, int line) { return *m.link(column, line); }
bool occupied(const ProgramModel& m, int column, int line) { return m.contact(column, line)->kind != 0; }
bool hasCoil(const ProgramModel& m, int line) { return m.coil(line)->kind != 0; }

// Codes no editor writes: such a cell is pointed at before any other rule,
// so no later rule, the simulation or the download meets it.
std::optional<SyntaxError> invalidElements(const ProgramModel& m) {
  // Cells are read line by line: in each line, every contact is followed by the link to its right,
  // and the coil comes last. The reported cell is therefore the first bad one in that reading
  // order.
  for (int line = 1; line <= kLineCount; ++line) {
    for (int c = 1; c <= kContactColumnCount; ++c) {
      const ContactCell& cell = *m.contact(c, line);
      const auto kind = toElementKind(cell.kind);
      // normallyClosed must be exactly 0 or 1. Any other value is reported like an unknown kind.
      if (!kind || !isValidNumber(*kind, cell.number) || cell.normallyClosed < 0 || cell.normallyClosed > 1) {
        return cellError(line, contactGridColumn(c), Message::InvalidElement);
      }
      if (!toLinkShape(linkAt(m, c, line))) return cellError(line, linkGridColumn(c), Message::InvalidElement);
    }
    const CoilCell& coil = *m.coil(line);
    // The || short-circuits, so the cast to ElementKind and the coil-type test are reached only
    // once the coil kind is known to be valid.
    if (!isValidCoilKind(coil.kind) || !isValidNumber(static_cast<ElementKind>(coil.kind), coil.number) ||
        !isValidCoilType(coil.kind, coil.coilType)) {
      return cellError(line, kGridCoilColumn, Message::InvalidElement);
    }
  }
  return std::nullopt;
}

// Five checks, each over the whole grid, in this order. The first failing cell ends the search.
std::optional<SyntaxError> linkRules(const ProgramModel& m) {
  // No link reaches above line 1 or below line 120.
  for (int c = 1; c <= kContactColumnCount; ++c) {
    if (linkInSet(kLinkUpSet, linkAt(m, c, 1))) return cellError(1, linkGridColumn(c), Message::NoUpperConnection);
    if (linkInSet(kLinkDownSet, linkAt(m, c, kLineCount))) {
      return cellError(kLineCount, linkGridColumn(c), Message::NoLowerConnection);
    }
  }
  // Upward links meet a downward link above.
  for (int c = 1; c <= kContactColumnCount; ++c) {
    for (int l = 2; l <= kLineCount; ++l) {
      // A vertical link spans two lines: its lower half holds an up arm and its upper half a down
      // arm. This loop and the next both check the pair, so a lone arm is reported on the line
      // that holds it, whichever half it is.
      if (linkInSet(kLinkUpSet, linkAt(m, c, l)) && !linkInSet(kLinkDownSet, linkAt(m, c, l - 1))) {
        return cellError(l, linkGridColumn(c), Message::MissingLink);
      }
    }
  }
  // Downward links meet an upward link below.
  for (int c = 1; c <= kContactColumnCount; ++c) {
    for (int l = 1; l < kLineCount; ++l) {
      if (linkInSet(kLinkDownSet, linkAt(m, c, l)) && !linkInSet(kLinkUpSet, linkAt(m, c, l + 1))) {
        return cellError(l, linkGridColumn(c), Message::MissingLink);
      }
    }
  }
  // Every contact is wired on both sides (column 1 takes the left rail).
  for (int c = 1; c <= kContactColumnCount; ++c) {
    for (int l = 1; l <= kLineCount; ++l) {
      if (!occupied(m, c, l)) continue;
      // The link in column c sits to the right of contact c. A contact therefore needs the right
      // arm of link c-1 on its left side and the left arm of link c on its right side.
      if ((c > 1 && !linkInSet(kLinkRightSet, linkAt(m, c - 1, l))) || !linkInSet(kLinkLeftSet, linkAt(m, c, l))) {
        return cellError(l, contactGridColumn(c), Message::MissingLink);
      }
    }
  }
  // Every link arm ends on something.
  for (int c = 1; c <= kContactColumnCount; ++c) {
    for (int l = 1; l <= kLineCount; ++l) {
      const int32_t link = linkAt(m, c, l);
      if (linkInSet(kLinkLeftSet, link) && !occupied(m, c, l)) {
        return cellError(l, linkGridColumn(c), Message::MissingLink);
      }
      if (linkInSet(kLinkRightSet, link)) {
        // The last link column feeds the coil of its line rather than a contact.
        const bool fed = c == kContactColumnCount ? hasCoil(m, l) : occupied(m, c + 1, l);
        if (!fed) return cellError(l, linkGridColumn(c), Message::MissingLink);
      }
    }
  }
  // Every coil is fed.
  for (int l = 1; l <= kLineCount; ++l) {
    // A coil is fed only through the right arm of the last link column on its line.
    if (hasCoil(m, l) && !linkInSet(kLinkRightSet, linkAt(m, kContactColumnCount, l))) {
      return cellError(l, kGridCoilColumn, Message::MissingLink);
    }
  }
  return std::nullopt;
}

// How many coils of each type drive resource n of a kind.
template <std::size_t Types>
std::array<int, Types> coilTypeUses(const ProgramModel& m, ElementKind kind, int n) {
  // Coil types outside 0..Types-1 are not counted. After invalidElements has passed, they do not
  // occur.
  std::array<int, Types> uses{};
  for (int l = 1; l <= kLineCount; ++l) {
    const CoilCell& coil = *m.coil(l);
    if (coil.kind == static_cast<int32_t>(kind) && coil.number == n && coil.coilType >= 0 &&
        coil.coilType < static_cast<int32_t>(Types)) {
      ++uses[coil.coilType];
    }
  }
  return uses;
}

// A resource may be driven by one level coil, or one toggle-pulse
// coil, or at most one SET coil (latch or pulse) with at most one RESET coil.
std::optional<SyntaxError> coilUsage(const ProgramModel& m, ElementKind kind) {
  // Resources are checked from number 1 upward, so the lowest failing number is the one reported.
  const int count = resourceCount(kind);
  for (int n = 1; n <= count; ++n) {
    const auto uses = coilTypeUses<kCoilTypeCount>(m, kind, n);
    const int level = uses[0], toggle = uses[1], setLatch = uses[2], resetLatch = uses[3], setPulse = uses[4],
              resetPulse = uses[5];
    bool fails = false;
    // No type may appear twice. A level coil or a toggle coil must drive its resource alone. SET
    // latch excludes SET pulse, and RESET latch excludes RESET pulse. Example: Q2 with one SET
    // latch and one RESET pulse passes, while Q2 with two level coils fails on the first test.
    for (int u : uses) fails = fails || u > 1;
    fails = fails || (level == 1 && (toggle || setLatch || resetLatch || setPulse || resetPulse));
    fails = fails || (toggle == 1 && (setLatch || resetLatch || setPulse || resetPulse));
    fails = fails || (setLatch == 1 && setPulse != 0);
    fails = fails || (resetLatch == 1 && resetPulse != 0);
    if (fails) {
      SyntaxError e;
      e.kind = SyntaxError::Kind::CoilReuse;
      e.message = Message::OutputCoilReuse;
      e.element = kind;
      e.number = n;
      return e;
    }
  }
  return std::nullopt;
}

// Each timer or counter input is fed by at most one coil.
std::optional<SyntaxError> inputUsage(const ProgramModel& m, ElementKind kind) {
  const int count = resourceCount(kind);
  for (int n = 1; n <= count; ++n) {
    // Here the coil type is read as the index of the timer or counter input that the coil feeds.
    const auto uses = coilTypeUses<kFunctionInputCount>(m, kind, n);
    for (int input = 0; input < kFunctionInputCount; ++input) {
      if (uses[input] > 1) {
        SyntaxError e;
        e.kind = SyntaxError::Kind::InputReuse;
        // Any kind other than Timer gets the counter message. CheckSyntax passes only Timer or
        // Counter here.
        e.message = kind == ElementKind::Timer ? Message::TimerInputReuse : Message::CounterInputReuse;
        e.element = kind;
        e.number = n;
        e.input = input;
        return e;
      }
    }
  }
  return std::nullopt;
}

} // namespace

std::optional<SyntaxError> CheckSyntax(const ProgramModel& model) {
  if (auto e = invalidElements(model)) return e;
  if (auto e = linkRules(model)) return e;
  // All outputs are checked before any auxiliary coil, and timers before counters, so a reuse of
  // Q1 is reported ahead of one of A1.
  for (ElementKind kind : {ElementKind::Output, ElementKind::AuxCoil}) {
    if (auto e = coilUsage(model, kind)) return e;
  }
  for (ElementKind kind : {ElementKind::Timer, ElementKind::Counter}) {
    if (auto e = inputUsage(model, kind)) return e;
  }
  return std::nullopt;
}

std::string syntaxErrorText(const SyntaxError& error, Language language) {
  switch (error.kind) {
    case SyntaxError::Kind::Cell: return message(error.message, language);
    case SyntaxError::Kind::CoilReuse:
      return elementLabel(error.element, error.number) + message(error.message, language);
    case SyntaxError::Kind::InputReuse: {
      const auto names = error.element == ElementKind::Timer ? timerInputTexts() : counterInputTexts();
      // An input index outside the table shows as "?" in place of the input name.
      const std::string_view input =
          error.input >= 0 && error.input < kFunctionInputCount ? names[error.input].in(language) : "?";
      return elementLabel(error.element, error.number) + ", " + std::string(input) +
             message(error.message, language);
    }
  }
  // This is reached only when kind holds a value outside the three enumerators.
  return {};
}

} // namespace ladder
