#include "core/iec/iec_project.hpp"

#include <set>

#include "core/iec/iec_function_blocks.hpp"
#include "core/iec/relay_program.hpp"

namespace ladder {

bool timerExported(const ProgramModel& m, int number) {
  const TimerSetting* t = m.timer(number);
  if (!t || t->function < 0 || t->function >= kTimerModeCount) return false;  // a mode no editor writes does nothing
  // Mode E runs by itself; the others stay off while nothing drives them.
  return t->function == 4 || usedInDiagram(m, ElementKind::Timer, number);
}

bool counterExported(const ProgramModel& m, int number) {
  const CounterSetting* c = m.counter(number);
  // A counter nothing drives is off unless its preset makes it on from the start.
  return c && (c->preset <= 0 || usedInDiagram(m, ElementKind::Counter, number));
}

std::string stCommentText(const std::string& utf8) {
  std::string out;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte == 0x7f ? ' ' : c;
    // "(*" and "*)" would open or close a comment: a space parts them.
    const std::size_t n = out.size();
    if (n >= 2 && ((out[n - 2] == '(' && out[n - 1] == '*') || (out[n - 2] == '*' && out[n - 1] == ')'))) {
      out.insert(n - 1, " ");
    }
  }
  return out;
}

std::string iecDuration(int milliseconds) { return "T#" + std::to_string(milliseconds) + "ms"; }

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
