#include "core/iec/iec_project.hpp"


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

} // namespace ladder
