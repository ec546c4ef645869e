#pragma once
// The cross-reference of a diagram: for every input, output, auxiliary coil,
// timer and counter the diagram uses, each place it appears as a contact
// (normally open or closed) or as a coil (with its coil type or function
// input), with flags for the usual mistakes. It is computed from the model
// each time it is asked for; the window, the printout and `ladder-tool xref`
// all show this one result.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

enum class XrefRole { NormallyOpen, NormallyClosed, Coil };

struct XrefUse {
  int line = 0;        // 1..120
  int gridColumn = 0;  // grid column of the cell: 1, 3, 5, 7, 9 for contacts, 11 for the coil
  XrefRole role = XrefRole::NormallyOpen;
  int32_t coilType = 0;  // coils only
  friend bool operator==(const XrefUse&, const XrefUse&) = default;
};

// Flags of one resource, as bits.
enum XrefFlag : unsigned {
  kXrefNone = 0,
  // The same coil is driven from more than one line: two lines with the same
  // coil type or input, or a plain coil beside any other coil of it.
  kXrefMultipleCoilLines = 1,
  // An output, auxiliary coil, timer or counter read by contacts but never driven.
  kXrefContactsOnly = 2,
  // An auxiliary coil, timer or counter driven but never read by a contact.
  kXrefUnusedCoil = 4,
};

struct XrefEntry {
  ElementKind kind = ElementKind::Input;
  int32_t number = 0;
  std::vector<XrefUse> uses;  // by line, then by column
  unsigned flags = kXrefNone;
};

// The used resources in the order I, Q, A, T, C, each by number.
std::vector<XrefEntry> buildCrossReference(const ProgramModel& model);

// "NO", "NC", or the coil's label and type, e.g. "SAC (SET, latch)".
std::string xrefUseText(const XrefEntry& entry, const XrefUse& use, Language language);
// "line 3, contact 2" / "line 3, coil".
std::string xrefPlaceText(const XrefUse& use, Language language);
// The flags as one text, "; " between them; "" without flags.
std::string xrefFlagsText(unsigned flags, Language language);
// The resource's note (its comment, else its ladder comment); "" without one.
std::string xrefNote(const ProgramModel& model, const XrefEntry& entry);

// The whole cross-reference as plain text, one block per resource.
std::string crossReferenceText(const ProgramModel& model, Language language);

} // namespace ladder
