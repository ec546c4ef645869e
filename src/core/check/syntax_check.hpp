#pragma once
// The syntax check: the rules a diagram must pass before it is simulated or
// downloaded. It reads the model, never changes it, and returns the first
// failure as a value; the window selects the cell and shows the message.

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/grid_columns.hpp"
#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

// Message table indexes used by the check.
// A cell holding a code no editor writes (only a crafted or damaged file has one).

struct SyntaxError {
  enum class Kind {
    Cell,         // rules on cells: the cell is (line, gridColumn)
    CoilReuse,    // an output or auxiliary coil driven against the rules
    InputReuse,   // a timer or counter input fed by more than one coil
  };
  Kind kind = Kind::Cell;
  Message message = Message::MissingLink;
  int line = 0;         // 1..120, for Cell
  int gridColumn = 0;   // 1..11, for Cell
  ElementKind element = ElementKind::Empty;  // Q or A for CoilReuse, T or C for InputReuse
  int32_t number = 0;                        // the resource number
  int32_t input = 0;                         // 0..2, for InputReuse

  friend bool operator==(const SyntaxError&, const SyntaxError&) = default;
};

// Runs the rules in order; nothing when the diagram is accepted.
std::optional<SyntaxError> CheckSyntax(const ProgramModel& model);

// The text of the error box, e.g. "Missing Link...", "Q3, can not be used
// more then once as an output coil. ..." or "T1, START (timer) input ...".
std::string syntaxErrorText(const SyntaxError& error, Language language);

} // namespace ladder
