/*
 * Builds the cross-reference by walking every contact and coil cell of the model into per-kind,
 * per-number slots. The walk runs line by line, so each resource's uses come out in diagram order:
 * within a line, contacts left to right, then the coil. Each used resource then gets flags from
 * its uses. The text helpers turn entries, uses and flags into the lines that crossReferenceText
 * joins into one report.
 */
#include "core/check/cross_reference.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "core/model/element_labels.hpp"
#include "core/text/ui_texts.hpp"

namespace ladder {
namespace {

// Fixes both the slot index of each kind and the order of kinds in the result.
constexpr ElementKind kOrder[] = {ElementKind::Input, ElementKind::Output, ElementKind::AuxCoil, ElementKind::Timer,
                                  ElementKind::Counter};

int kindSlot(ElementKind kind) {
  for (int i = 0; i < 5; ++i) {
    if (kOrder[i] == kind) return i;
  }
  // Any other kind, such as a wire, has no slot and is dropped by add.
  return -1;
}

unsigned flagsOf(const XrefEntry& entry) {
  unsigned flags = kXrefNone;
  std::map<int32_t, std::set<int>> coilLines;  // coil type -> lines
  std::set<int> allCoilLines;
  bool contacts = false;
  for (const XrefUse& use : entry.uses) {
    if (use.role == XrefRole::Coil) {
      coilLines[use.coilType].insert(use.line);
      allCoilLines.insert(use.line);
    } else {
      contacts = true;
    }
  }
  const bool discrete = entry.kind == ElementKind::Output || entry.kind == ElementKind::AuxCoil;
  for (const auto& [type, lines] : coilLines) {
    if (lines.size() > 1) flags |= kXrefMultipleCoilLines;
  }
  if (discrete && coilLines.contains(0) && allCoilLines.size() > 1) flags |= kXrefMultipleCoilLines;
  if (entry.kind != ElementKind::Input && contacts && allCoilLines.empty()) flags |= kXrefContactsOnly;
  // Outputs are left out here, so an output that is driven but never read is not flagged.
  if (entry.kind != ElementKind::Input && entry.kind != ElementKind::Output && !contacts && !allCoilLines.empty()) {
    flags |= kXrefUnusedCoil;
  }
  return flags;
}

} // namespace

std::vector<XrefEntry> buildCrossReference(const ProgramModel& model) {
  // Slots for every resource number of every kind, filled in line order.
  std::array<std::vector<XrefEntry>, 5> slots;
  for (int i = 0; i < 5; ++i) {
    slots[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(resourceCount(kOrder[i])));
  }
  auto add = [&](int32_t kindCode, int32_t number, XrefUse use) {
    const auto kind = toElementKind(kindCode);
    // A number outside the kind's valid range would index past its slot vector, so it is skipped
    // before the slot is chosen.
    if (!kind || !isValidNumber(*kind, number)) return;
    const int slot = kindSlot(*kind);
    if (slot < 0) return;
    // Resource numbers start at 1, so number n lives at index n - 1.
    XrefEntry& entry = slots[static_cast<std::size_t>(slot)][static_cast<std::size_t>(number - 1)];
    entry.kind = *kind;
    entry.number = number;
    entry.uses.push_back(use);
  };
  for (int line = 1; line <= kLineCount; ++line) {
    for (int c = 1; c <= kContactColumnCount; ++c) {
      const ContactCell& cell = *model.contact(c, line);
      // Contact column c maps to grid column 2c - 1, so columns 1..5 become 1, 3, 5, 7, 9.
      add(cell.kind, cell.number,
          {line, 2 * c - 1, cell.normallyClosed != 0 ? XrefRole::NormallyClosed : XrefRole::NormallyOpen, 0});
    }
    const CoilCell& coil = *model.coil(line);
    // A coil of kind 0 is left out before add is called.
    if (coil.kind != 0) add(coil.kind, coil.number, {line, 11, XrefRole::Coil, coil.coilType});
  }
  std::vector<XrefEntry> entries;
  for (auto& kindSlots : slots) {
    for (XrefEntry& entry : kindSlots) {
      if (entry.uses.empty()) continue;
      entry.flags = flagsOf(entry);
      // Entries are moved out of the slots, so the slots are not read again after this loop.
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

std::string xrefUseText(const XrefEntry& entry, const XrefUse& use, Language language) {
  switch (use.role) {
    case XrefRole::NormallyOpen: return std::string(ui_text::kXrefNormallyOpen.in(language));
    case XrefRole::NormallyClosed: return std::string(ui_text::kXrefNormallyClosed.in(language));
    case XrefRole::Coil: break;
  }
  const CoilCell coil{static_cast<int32_t>(entry.kind), entry.number, use.coilType};
  std::string text = coilLabel(coil);
  // A negative coil type wraps to a huge unsigned value and fails every bound, so no type text is
  // added.
  const std::size_t type = static_cast<std::size_t>(use.coilType);
  std::string_view typeText;
  if (entry.kind == ElementKind::Timer && type < 3) {
    typeText = timerInputTexts()[type].in(language);
  } else if (entry.kind == ElementKind::Counter && type < 3) {
    typeText = counterInputTexts()[type].in(language);
  } else if (type < 6) {
    typeText = coilTypeTexts()[type].in(language);
  }
  if (!typeText.empty()) text += " (" + std::string(typeText) + ")";
  return text;
}

std::string xrefPlaceText(const XrefUse& use, Language language) {
  std::string text = std::string(ui_text::kXrefLine.in(language)) + " " + std::to_string(use.line) + ", ";
  if (use.role == XrefRole::Coil) return text + std::string(ui_text::kXrefCoil.in(language));
  // (gridColumn + 1) / 2 undoes the 2c - 1 mapping. Example: grid column 9 becomes contact 5.
  return text + std::string(ui_text::kXrefContact.in(language)) + " " + std::to_string((use.gridColumn + 1) / 2);
}

std::string xrefFlagsText(unsigned flags, Language language) {
  std::string text;
  auto append = [&](const Text& t) {
    if (!text.empty()) text += "; ";
    text += t.in(language);
  };
  if (flags & kXrefMultipleCoilLines) append(ui_text::kXrefMultipleCoilLines);
  if (flags & kXrefContactsOnly) append(ui_text::kXrefContactsOnly);
  if (flags & kXrefUnusedCoil) append(ui_text::kXrefUnusedCoil);
  return text;
}

std::string xrefNote(const ProgramModel& model, const XrefEntry& entry) {
  auto pick = [](const auto& record) {
    // The resource's own comment wins, and the ladder comment is used only when that comment is
    // empty.
    return !record.comment.empty() ? record.comment.utf8() : record.ladderComment.utf8();
  };
  switch (entry.kind) {
    case ElementKind::Timer:
      if (const TimerSetting* t = model.timer(entry.number)) return pick(*t);
      return {};
    case ElementKind::Counter:
      if (const CounterSetting* c = model.counter(entry.number)) return pick(*c);
      return {};
    default:
      if (const ResourceNote* n = model.note(entry.kind, entry.number)) return pick(*n);
      return {};
  }
}

std::string crossReferenceText(const ProgramModel& model, Language language) {
  const std::vector<XrefEntry> entries = buildCrossReference(model);
  std::string text = std::string(ui_text::kCrossReference.in(language)) + "\n";
  // Without any used resource, the header is followed by the empty-list message alone.
  if (entries.empty()) return text + std::string(ui_text::kXrefEmpty.in(language)) + "\n";
  for (const XrefEntry& entry : entries) {
    text += "\n" + elementLabel(entry.kind, entry.number);
    const std::string note = xrefNote(model, entry);
    if (!note.empty()) text += "  " + note;
    text += "\n";
    for (const XrefUse& use : entry.uses) {
      text += "  " + xrefPlaceText(use, language) + ": " + xrefUseText(entry, use, language) + "\n";
    }
    if (entry.flags != kXrefNone) text += "  ! " + xrefFlagsText(entry.flags, language) + "\n";
  }
  return text;
}

} // namespace ladder
