#pragma once
// A grid cell in words, for screen readers and automation tools: "Line 3,
// contact 1: I1, normally open, Start", and in simulation whether the
// contact conducts or the coil is energised.

#include <string>

#include "core/model/program_model.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

// The grid's columns as the assistive table has them: contact c at 2c - 1,
// the link after it at 2c, the coil at 11, the line comment at 12.
inline constexpr int kSpokenColumnCount = 12;

// The cell of line 1..120, column 1..12; simulation is null in the editor.
// Out-of-range places give an empty text.
std::string spokenCell(const ProgramModel& model, const SimulationState* simulation, int line, int column,
                       Language language);
// The column's name: "Contact 1", "Link 1", "Coil", "Comment".
std::string spokenColumn(int column, Language language);

} // namespace ladder
