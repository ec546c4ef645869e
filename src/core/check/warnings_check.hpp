#pragma once
// The warnings check: legal but suspicious uses of outputs, auxiliary coils,
// timers and counters. It returns the warnings in the order they are
// listed; the window numbers them and blinks the red panel.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

struct Warning {
  int number = 0;         // 1..20, the text of the warning table
  int32_t element = 0;    // the resource number shown for "|"
  int32_t mode = -1;      // the timer mode shown for "~" (warnings 10..13)
  friend bool operator==(const Warning&, const Warning&) = default;
};

std::vector<Warning> CheckWarnings(const ProgramModel& model);

// One warning's text with its placeholders filled in.
std::string warningText(const Warning& warning, Language language);

// The warnings list as the window shows it: the total line, an empty line,
// then "1. text", "2. text", ... one line each.
std::vector<std::string> warningsMemoLines(const std::vector<Warning>& warnings, Language language);

} // namespace ladder
