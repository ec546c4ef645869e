/*
 * Builds the IEC project that both export writers start from. The modes of the exported timers go
 * into a set, so each mode gives one function block, in ascending mode order. One counter block is
 * added if any counter is exported. The PROGRAM comes last, and its name becomes the
 * configuration's program type.
 */
#include "core/iec/relay_project.hpp"

#include <set>

#include "core/iec/iec_function_blocks.hpp"
#include "core/iec/relay_program.hpp"

namespace ladder {

IecProject relayIecProject(const ProgramModel& m, const std::string& programName) {
  IecProject project;
  project.comment = "The relay's program, exported from the ladder editor. Run it in a cyclic task every 100 ms.";
  // A timer block for each mode in use, in the modes' order, then the counter.
  std::set<int32_t> modes;
  bool anyCounter = false;
  for (int n = 1; n <= kTimerCount; ++n) {
    if (timerExported(m, n)) modes.insert(m.timer(n)->function);
  }
  for (int n = 1; n <= kCounterCount; ++n) anyCounter = anyCounter || counterExported(m, n);
  for (int32_t mode : modes) project.pous.push_back(timerFunctionBlock(mode));
  if (anyCounter) project.pous.push_back(counterFunctionBlock());
  project.pous.push_back(relayProgram(m, programName));
  project.configuration.programType = programName;
  return project;
}

} // namespace ladder
