#pragma once
// Reading a device image back into a project: the inverse of the image
// builder, for a program read out of a relay in the field. The result's image
// is the decoded image word for word wherever the image is one a project can
// produce; what the device never receives (line comments, notes, ladder
// comments, the info screens, language, port, symbol style) keeps the values
// of a new work. Whatever no project can produce is reported with the word
// it was found in and left out of the model (the rest still decodes), never
// guessed.
//
// Link shapes: the device keeps only whether a link joins the line above and
// the line below. The horizontal arms are taken from the neighbours: a left
// arm when the contact position before the link is occupied, a right arm
// when the position after it (the coil, after link column 5) is occupied.
// A diagram that passes the syntax check has exactly these arms, so it comes
// back unchanged. Where no shape has the wanted arms (a single arm), the
// other horizontal arm is added: a lone left or right arm gives LeftRight, a
// lone upward or downward arm LeftUp or LeftDown.
//
// Coil types: a coil operand tells the resource and whether the coil sets
// (level, toggle, SET) or resets (RESET); the coil-type maps tell which types
// drive each resource. When several lines drive one resource from the same
// side, they take the set types in the device's type order, the last line
// repeating the last type.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/device/device_image.hpp"
#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

enum class ImageArea { Program, Parameters };

enum class ImageFault {
  ContactWithoutResource,   // a contact operand that names no input, output, coil, timer or counter
  CoilWithoutResource,      // a coil operand that names nothing a coil can drive
  NormallyClosedWithoutContact,
  BitsOutsideMap,           // a bit set in a map word beyond the lines, counters or resources it covers
  CoilTypeWithoutCoil,      // a coil type set for a resource that no line drives from that side
  CoilWithoutType,          // a coil whose resource has no type on its side in the coil-type maps
  TimerModeOutOfRange,      // a mode beyond L or a unit beyond hours:minutes
  PresetOutOfRange,         // a timer or counter preset the parameter windows refuse
  MenuFlagInvalid,          // the password flag is neither 0 nor 1, or a level-1 password without it
  PasswordOutOfRange,       // a password above 9999
  MenuListMalformed,        // an item list without its end, or its start pointing elsewhere
  MenuItemOutOfRange,       // an item list entry outside the 48 parameters
  LcdCharacterInvalid,      // an LCD character that no text converts to
  TextOnEmptyMenuEntry,     // a SET-menu text where the entry has no parameter
  UnusedWordNotZero,        // a word outside every region is not 0
  FixedWordWrong,           // parameter words 100..102 are not 0, 0, 1
  MarkerCorrupt,            // the validity marker is neither valid nor invalid
};

struct ImageProblem {
  ImageArea area = ImageArea::Program;
  int word = 0;
  ImageFault fault = ImageFault::UnusedWordNotZero;
  friend bool operator==(const ImageProblem&, const ImageProblem&) = default;
};

enum class MarkerState { Valid, Invalid, Corrupt };

struct DecodedImage {
  ProgramModel model;
  std::vector<ImageProblem> problems;  // in word order, program area first
  MarkerState marker = MarkerState::Invalid;
  bool complete() const { return problems.empty(); }
};

// Decodes both areas. Never fails: every word is bounds-checked, and what
// does not decode is reported in problems.
DecodedImage DecodeDeviceImage(const std::array<uint16_t, kProgramWords>& program,
                               const std::array<uint16_t, kParameterWords>& parameters);

// The marker words 2044..2047 of a program area.
MarkerState markerState(const std::array<uint16_t, kProgramWords>& program);

// "program word 1040: ...", in the given language.
std::string imageProblemText(const ImageProblem& problem, Language language);

} // namespace ladder
