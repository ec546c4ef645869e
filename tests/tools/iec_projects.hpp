#pragma once
// The projects the IEC export is checked with: those the tick-for-tick
// comparison with MatIEC runs (every coil type, every timer mode in every
// time base with counters both ways, hostile notes, an empty diagram, the
// full 120-line diagram and the English examples), and every example file.

#include <filesystem>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"

namespace ladder::testing_iec {

struct NamedProject {
  std::string name;
  ProgramModel model;
};

// Projects that use every coil type, every timer mode in time base `unit`
// with an up and a down counter, notes that would break a careless export.
ProgramModel everyCoilType();
ProgramModel everyTimerModeAndCounters(int32_t unit);
ProgramModel hostileNotes();

std::vector<NamedProject> comparisonProjects();

// Every examples/<language>/*.ldr, found by scanning, in a fixed order.
std::vector<std::filesystem::path> exampleFiles();

// The project in an example file; a failed assertion when it cannot be read.
ProgramModel openExample(const std::filesystem::path& path);

} // namespace ladder::testing_iec
