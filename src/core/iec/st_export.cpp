#include "core/iec/st_export.hpp"

#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "core/sim/function_blocks.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {
namespace {

constexpr int kMaxPending = 100;  // as the relay caps its owed scans
constexpr int kMaxPasses = 12;

std::string located(char area, int index) {
  return "%" + std::string(1, area) + "X" + std::to_string(index / 8) + "." + std::to_string(index % 8);
}

std::string relayName(int32_t kind, int32_t number) {
  return (kind == static_cast<int32_t>(ElementKind::Output) ? "Q" : "A") + std::to_string(number);
}

std::string node(int column, int line) { return "P" + std::to_string(column) + "_" + std::to_string(line); }

// What a contact conducts, as an ST expression.
std::string conducts(const ProgramModel& m, const ContactCell& cell) {
  if (cell.kind == static_cast<int32_t>(ElementKind::Wire)) return "TRUE";
  // An empty cell (or a kind no editor writes) reads nothing, closed or not.
  if (cell.kind == static_cast<int32_t>(ElementKind::Empty)) return "FALSE";
  const std::optional<ElementKind> kind = toElementKind(cell.kind);
  const std::string number = std::to_string(cell.number);
  std::string operand = "FALSE";
  if (kind && isValidNumber(*kind, cell.number)) {
    switch (*kind) {
      case ElementKind::Input: operand = "I" + number; break;
      case ElementKind::Output:
      case ElementKind::AuxCoil: operand = relayName(cell.kind, cell.number); break;
      case ElementKind::Timer: operand = timerExported(m, cell.number) ? "T" + number + ".q" : operand; break;
      case ElementKind::Counter: operand = counterExported(m, cell.number) ? "C" + number + ".q" : operand; break;
      default: break;
    }
  }
  // Normally closed inverts what it reads.
  return cell.normallyClosed == 1 ? (operand == "FALSE" ? "TRUE" : "NOT " + operand) : operand;
}

// The timer function block of one mode, from the relay's own rules: cmd 0
// sets it up at the start of the simulation, 1 is a pass of a scan, 2 a tick.
std::string timerBlock(int32_t mode) {
  const char letter = static_cast<char>('A' + mode);
  const std::string startA = "running := TRUE; sub_ticks := ticks_per_step; remaining := MAX(preset_a, 0);";
  const std::string startB = "running := TRUE; sub_ticks := ticks_per_step; remaining := MAX(preset_b, 0);";
  const std::string stop = "q := FALSE; running := FALSE; sub_ticks := ticks_per_step; remaining := MAX(preset_a, 0);";
  // One tick of a running phase; at its end the output takes end_q.
  const std::string tick =
      "IF running THEN sub_ticks := sub_ticks - 1; IF sub_ticks < 1 THEN sub_ticks := ticks_per_step; "
      "remaining := remaining - count_step; IF remaining < 1 THEN running := FALSE; sub_ticks := 0; remaining := 0; "
      "q := end_q; END_IF; END_IF; END_IF;";
  std::string pass, ticks;
  switch (mode) {
    case 0:
      pass = "IF NOT start THEN " + stop + " ELSIF NOT q AND NOT running THEN " + startA + " END_IF;";
      break;
    case 1: pass = "IF start_rise AND NOT running AND NOT q THEN " + startA + " END_IF;"; break;
    case 2: pass = "IF start_rise THEN " + startA + " q := TRUE; END_IF;"; break;
    case 3: pass = "IF NOT q AND NOT running AND start_rise THEN " + startA + " q := TRUE; END_IF;"; break;
    case 4: pass = "IF NOT q AND NOT running THEN " + startA + " END_IF;"; break;
    case 5: pass = "IF start THEN " + stop + " q := TRUE; END_IF;\n    IF start_fall THEN " + startA + " END_IF;"; break;
    case 6: pass = "IF start_fall THEN " + startA + " q := TRUE; END_IF;\n    IF start THEN " + stop + " END_IF;"; break;
    case 7: pass = "IF start_rise OR start_fall THEN " + startA + " q := TRUE; END_IF;"; break;
    case 8:
      pass = "IF NOT start THEN " + stop + " ELSIF NOT running THEN " + startA + " q := TRUE; END_IF;";
      break;
    case 9: pass = "IF start_rise AND NOT running THEN " + startA + " q := TRUE; END_IF;"; break;
    case 10: pass = "IF start_fall AND NOT running THEN " + startA + " END_IF;"; break;
    default:
      pass = "IF start_rise AND NOT running THEN " + startA +
             " saved_sub := 0; saved_remaining := 0; off_pending := FALSE; END_IF;\n"
             "    IF start_fall THEN\n      IF q THEN " + startB +
             "\n      ELSIF remaining > MAX(preset_b, 0) THEN " + stop +
             "\n      ELSE saved_sub := sub_ticks; saved_remaining := remaining; off_pending := TRUE;\n      END_IF;\n"
             "    END_IF;";
      break;
  }
  switch (mode) {
    case 0: case 1: case 4: ticks = "end_q := TRUE; " + tick; break;
    case 2: case 3: case 5: case 6: case 7: ticks = "end_q := FALSE; " + tick; break;
    case 8: case 9:
      ticks = "IF running THEN end_q := NOT q; " + tick + "\n      IF NOT running THEN IF q OR preset_b = 0 THEN " +
              startA + " ELSE " + startB + " END_IF; END_IF;\n    END_IF;";
      break;
    case 10:
      ticks = "IF running THEN end_q := NOT q; " + tick + "\n      IF NOT running AND q THEN " + startB +
              " END_IF;\n    END_IF;";
      break;
    default:
      ticks = "IF running THEN end_q := NOT q; " + tick +
              "\n      IF NOT running AND q AND off_pending THEN " + startB +
              " sub_ticks := sub_ticks - saved_sub; remaining := MAX(remaining - saved_remaining, 0); END_IF;\n    END_IF;";
      break;
  }
  std::string st = "FUNCTION_BLOCK TIMER_" + std::string(1, letter) + " (* timer mode " + letter + " *)\n";
  st += "  VAR_INPUT\n    cmd : INT; (* 0 start of the simulation, 1 a pass of a scan, 2 a tick *)\n"
        "    start, reset, gate, power_on : BOOL;\n    preset_a, preset_b, ticks_per_step, count_step : DINT;\n  END_VAR\n"
        "  VAR_OUTPUT\n    q : BOOL; (* what the timer's contacts read *)\n    changed : BOOL;\n  END_VAR\n"
        "  VAR\n    remaining, sub_ticks, saved_sub, saved_remaining : DINT;\n"
        "    running, prev_start, prev_q, start_rise, start_fall, off_pending, end_q : BOOL;\n  END_VAR\n";
  st += "  IF cmd = 0 THEN\n    q := FALSE; running := FALSE; prev_start := FALSE; prev_q := FALSE; start_rise := FALSE;\n"
        "    start_fall := FALSE; off_pending := FALSE; saved_sub := 0; saved_remaining := 0;\n"
        "    sub_ticks := ticks_per_step; remaining := MAX(preset_a, 0);\n";
  st += "  ELSIF cmd = 1 THEN\n    IF NOT power_on THEN start_rise := NOT prev_start AND start; "
        "start_fall := prev_start AND NOT start; END_IF;\n    " + pass + "\n";
  if (mode != 4) st += "    IF reset THEN " + stop + " END_IF; (* RESET wins *)\n";
  st += "    changed := q <> prev_q; prev_q := q; start_rise := FALSE; start_fall := FALSE; prev_start := start;\n";
  st += "  ELSE\n    IF NOT gate THEN\n    " + ticks + "\n    END_IF;\n    changed := q <> prev_q; prev_q := q;\n  END_IF;\n";
  st += "END_FUNCTION_BLOCK\n\n";
  return st;
}

// The counter function block: cmd 0 sets it up, 1 is a pass of a scan.
std::string counterBlock() {
  return "FUNCTION_BLOCK COUNTER\n"
         "  VAR_INPUT\n    cmd : INT;\n    count_in, direction_in, reset_in, power_on, down_counter : BOOL;\n"
         "    preset : DINT;\n  END_VAR\n"
         "  VAR_OUTPUT\n    q : BOOL; (* what the counter's contacts read *)\n    value : DINT;\n    changed : BOOL;\n"
         "  END_VAR\n  VAR\n    prev_count, prev_q, counts_up : BOOL;\n  END_VAR\n"
         "  IF cmd = 0 THEN\n    q := FALSE; prev_q := FALSE; prev_count := FALSE;\n"
         "    IF down_counter THEN value := LIMIT(0, preset, 32767); ELSE value := 0; END_IF;\n"
         "  ELSE\n    counts_up := (NOT down_counter) XOR direction_in;\n"
         "    IF NOT power_on AND NOT prev_count AND count_in THEN\n"
         "      IF counts_up THEN IF value < 32767 THEN value := value + 1; END_IF;\n"
         "      ELSIF value > 0 THEN value := value - 1; END_IF;\n    END_IF;\n"
         "    IF NOT down_counter THEN\n      IF reset_in THEN value := 0; END_IF;\n      q := value >= preset;\n"
         "    ELSE\n      IF reset_in THEN value := LIMIT(0, preset, 32767); END_IF;\n      q := value = 0;\n    END_IF;\n"
         "    changed := q <> prev_q; prev_q := q; prev_count := count_in;\n  END_IF;\n"
         "END_FUNCTION_BLOCK\n\n";
}

// A SET-menu item by its name ("T1.A"), or its number when it has none.
std::string itemName(int32_t item) {
  return item >= 0 && item < static_cast<int32_t>(setMenuParameterNames().size())
             ? std::string(setMenuParameterNames()[static_cast<std::size_t>(item)])
             : "item " + std::to_string(item);
}

} // namespace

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

StExport exportStructuredText(const ProgramModel& m, const std::string& programName) {
  StExport result;
  // The relays the coils drive, with the coil types that drive them.
  std::map<std::string, std::set<int32_t>> coilTypes;
  for (const CoilCell& c : m.coilColumn) {
    if ((c.kind == static_cast<int32_t>(ElementKind::Output) || c.kind == static_cast<int32_t>(ElementKind::AuxCoil)) &&
        isValidNumber(static_cast<ElementKind>(c.kind), c.number) && c.coilType >= 0 && c.coilType < kCoilTypeCount) {
      coilTypes[relayName(c.kind, c.number)].insert(c.coilType);
    }
  }
  // The power nodes the sweep writes: every position of a line with
  // something on it, and the lines a vertical link reaches.
  std::set<int> lines;
  for (int line = 1; line <= kLineCount; ++line) {
    bool used = m.coil(line)->kind != 0;
    for (int c = 1; c <= kContactColumnCount; ++c) used = used || m.contact(c, line)->kind != 0 || *m.link(c, line) != 0;
    if (!used) continue;
    lines.insert(line);
    for (int c = 1; c <= kContactColumnCount; ++c) {
      if (linkInSet(kLinkDownSet, *m.link(c, line)) && line < kLineCount) lines.insert(line + 1);
      if (linkInSet(kLinkUpSet, *m.link(c, line)) && line > 1) lines.insert(line - 1);
    }
  }

  std::ostringstream st;
  st << "(* The relay's program, exported from the ladder editor. Run it in a cyclic task every 100 ms. *)\n\n";
  std::set<int32_t> modes;
  for (int n = 1; n <= kTimerCount; ++n) {
    if (timerExported(m, n)) modes.insert(m.timer(n)->function);
  }
  for (int32_t mode : modes) st << timerBlock(mode);
  bool anyCounter = false;
  for (int n = 1; n <= kCounterCount; ++n) anyCounter = anyCounter || counterExported(m, n);
  if (anyCounter) st << counterBlock();
  st << "PROGRAM " << programName << "\n";
  for (int n = 1; n <= kInputCount; ++n) {
    const std::string note = stCommentText(m.note(ElementKind::Input, n)->comment.utf8());
    st << "  VAR\n    I" << n << " AT " << located('I', n - 1) << " : BOOL;"
       << (note.empty() ? "" : " (* " + note + " *)") << "\n  END_VAR\n";
  }
  for (int n = 1; n <= kOutputCount; ++n) {
    const std::string note = stCommentText(m.note(ElementKind::Output, n)->comment.utf8());
    st << "  VAR\n    Q" << n << " AT " << located('Q', n - 1) << " : BOOL;"
       << (note.empty() ? "" : " (* " + note + " *)") << "\n  END_VAR\n";
  }
  st << "  VAR\n    panel_scan AT %MX0.0 : BOOL; (* a panel action of the simulation: one scan at once *)\n  END_VAR\n";
  st << "  VAR\n";
  for (int n = 1; n <= kAuxCoilCount; ++n) {
    const std::string note = stCommentText(m.note(ElementKind::AuxCoil, n)->comment.utf8());
    st << "    A" << n << " : BOOL;" << (note.empty() ? "" : " (* " + note + " *)") << "\n";
  }
  for (const auto& [relay, types] : coilTypes) {
    st << "    " << relay << "_prev, " << relay << "_set, " << relay << "_reset, " << relay << "_set_prev, " << relay
       << "_reset_prev : BOOL;\n";
  }
  for (int line : lines) {
    st << "    ";
    for (int c = 1; c <= kContactColumnCount; ++c) st << node(c, line) << (c < kContactColumnCount ? ", " : "");
    st << " : BOOL;\n";
  }
  for (int n = 1; n <= kTimerCount; ++n) {
    if (!timerExported(m, n)) continue;
    const TimerSetting& t = *m.timer(n);
    const std::string note = stCommentText(t.comment.utf8());
    st << "    T" << n << " : TIMER_" << static_cast<char>('A' + t.function) << ";"
       << (note.empty() ? "" : " (* " + note + " *)") << "\n    T" << n << "_start, T" << n << "_reset, T" << n
       << "_gate : BOOL;\n";
  }
  for (int n = 1; n <= kCounterCount; ++n) {
    if (!counterExported(m, n)) continue;
    const std::string note = stCommentText(m.counter(n)->comment.utf8());
    st << "    C" << n << " : COUNTER;" << (note.empty() ? "" : " (* " + note + " *)") << "\n    C" << n << "_count, C" << n
       << "_direction, C" << n << "_reset : BOOL;\n";
  }
  st << "    initialized : BOOL := FALSE;\n";
  st << "    pending : INT := 3; (* scans owed: three at power on *)\n"
     << "    power_on : BOOL := TRUE; (* the first pass recognises no edge *)\n"
     << "    changed : BOOL;\n    passes : INT;\n  END_VAR\n\n";

  // The timers and counters as the simulation starts them.
  st << "  IF NOT initialized THEN\n    initialized := TRUE;\n";
  for (int n = 1; n <= kTimerCount; ++n) {
    if (!timerExported(m, n)) continue;
    const TimerSetting& t = *m.timer(n);
    const TimeBase base = timeBaseOf(t.unit);
    st << "    T" << n << "(cmd := 0, preset_a := " << t.presetA << ", preset_b := " << t.presetB
       << ", ticks_per_step := " << base.ticksPerStep << ", count_step := " << base.step << ");\n";
  }
  for (int n = 1; n <= kCounterCount; ++n) {
    if (!counterExported(m, n)) continue;
    const CounterSetting& c = *m.counter(n);
    st << "    C" << n << "(cmd := 0, down_counter := " << (c.direction == 0 ? "FALSE" : "TRUE")
       << ", preset := " << c.preset << ");\n";
  }
  st << "  END_IF;\n";
  // A panel action owes one scan at once; a tick first runs the timers, and
  // a timer whose output changed owes one.
  bool anyTimer = false;
  for (int n = 1; n <= kTimerCount; ++n) anyTimer = anyTimer || timerExported(m, n);
  st << "  IF panel_scan THEN\n    IF pending < " << kMaxPending << " THEN pending := pending + 1; END_IF;\n"
     << (anyTimer ? "  ELSE\n" : "");
  for (int n = 1; n <= kTimerCount; ++n) {
    if (!timerExported(m, n)) continue;
    st << "    T" << n << "(cmd := 2, gate := T" << n << "_gate); IF T" << n << ".changed AND pending < " << kMaxPending
       << " THEN pending := pending + 1; END_IF;\n";
  }
  st << "  END_IF;\n";
  st << "  IF pending > 0 THEN\n    pending := pending - 1;\n    passes := 0;\n    REPEAT\n"
     << "      changed := FALSE;\n      passes := passes + 1;\n";
  for (const auto& [relay, types] : coilTypes) st << "      " << relay << "_set := FALSE; " << relay << "_reset := FALSE;\n";
  for (int n = 1; n <= kTimerCount; ++n) {
    if (timerExported(m, n)) st << "      T" << n << "_start := FALSE; T" << n << "_reset := FALSE; T" << n << "_gate := FALSE;\n";
  }
  for (int n = 1; n <= kCounterCount; ++n) {
    if (!counterExported(m, n)) continue;
    st << "      C" << n << "_count := FALSE; C" << n << "_direction := FALSE; C" << n << "_reset := FALSE;\n";
  }
  // The power sweep, column by column: each position from the one on its
  // left, then the links down (top to bottom), then up (bottom to top).
  for (int c = 1; c <= kContactColumnCount; ++c) {
    st << "      (* column " << c << " *)\n";
    for (int line : lines) {
      const std::string left = c == 1 ? std::string() : node(c - 1, line) + " AND ";
      const std::string conduct = conducts(m, *m.contact(c, line));
      st << "      " << node(c, line) << " := "
         << (conduct == "FALSE" ? std::string("FALSE") : conduct == "TRUE" && c > 1 ? node(c - 1, line) : left + conduct)
         << ";";
      if (c == 1) {
        const std::string comment = stCommentText(m.lineComment(line)->utf8());
        st << " (* line " << line << (comment.empty() ? "" : ": " + comment) << " *)";
      }
      st << "\n";
    }
    for (int line : lines) {
      if (line < kLineCount && linkInSet(kLinkDownSet, *m.link(c, line))) {
        st << "      " << node(c, line + 1) << " := " << node(c, line + 1) << " OR " << node(c, line) << ";\n";
      }
    }
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      const int line = *it;
      if (line > 1 && linkInSet(kLinkUpSet, *m.link(c, line))) {
        st << "      " << node(c, line - 1) << " := " << node(c, line - 1) << " OR " << node(c, line) << ";\n";
      }
    }
  }
  // The coils, in the diagram's order: the last coil of a relay's group wins.
  st << "      (* coils *)\n";
  for (int line = 1; line <= kLineCount; ++line) {
    const CoilCell& c = *m.coil(line);
    const bool timer = c.kind == static_cast<int32_t>(ElementKind::Timer) &&
                       isValidNumber(ElementKind::Timer, c.number) && timerExported(m, c.number);
    const bool counter = c.kind == static_cast<int32_t>(ElementKind::Counter) &&
                         isValidNumber(ElementKind::Counter, c.number) && counterExported(m, c.number);
    if ((timer || counter) && c.coilType >= 0 && c.coilType < kFunctionInputCount) {
      static const char* const kTimerInputs[] = {"_start", "_reset", "_gate"};
      static const char* const kCounterInputs[] = {"_count", "_reset", "_direction"};
      st << "      IF " << node(kContactColumnCount, line) << " THEN " << (timer ? "T" : "C") << c.number
         << (timer ? kTimerInputs : kCounterInputs)[c.coilType] << " := TRUE; END_IF; (* line " << line << " *)\n";
      continue;
    }
    const bool relay = (c.kind == static_cast<int32_t>(ElementKind::Output) ||
                        c.kind == static_cast<int32_t>(ElementKind::AuxCoil)) &&
                       isValidNumber(static_cast<ElementKind>(c.kind), c.number);
    if (!relay || !coilTypes.count(relayName(c.kind, c.number))) continue;
    if (c.coilType < 0 || c.coilType >= kCoilTypeCount) continue;
    const auto type = static_cast<CoilType>(c.coilType);
    const bool reset = type == CoilType::ResetLatch || type == CoilType::ResetPulse;
    st << "      " << relayName(c.kind, c.number) << (reset ? "_reset" : "_set") << " := "
       << node(kContactColumnCount, line) << "; (* line " << line << " *)\n";
  }
  // Each relay's coil rules; later rules win.
  st << "      (* relays *)\n";
  for (const auto& entry : coilTypes) {
    const std::string& r = entry.first;
    const auto& types = entry.second;
    const auto has = [&types](CoilType t) { return types.count(static_cast<int32_t>(t)) != 0; };
    if (has(CoilType::Coil)) st << "      " << r << " := " << r << "_set;\n";
    if (has(CoilType::TogglePulse)) {
      st << "      IF NOT power_on AND " << r << "_set AND NOT " << r << "_set_prev THEN " << r << " := NOT " << r
         << "; END_IF;\n";
    }
    if (has(CoilType::SetLatch)) st << "      IF " << r << "_set THEN " << r << " := TRUE; END_IF;\n";
    if (has(CoilType::SetPulse)) {
      st << "      IF NOT power_on AND " << r << "_set AND NOT " << r << "_set_prev THEN " << r << " := TRUE; END_IF;\n";
    }
    if (has(CoilType::ResetLatch)) st << "      IF " << r << "_reset THEN " << r << " := FALSE; END_IF;\n";
    if (has(CoilType::ResetPulse)) {
      st << "      IF NOT power_on AND " << r << "_reset AND NOT " << r << "_reset_prev THEN " << r
         << " := FALSE; END_IF;\n";
    }
    st << "      IF " << r << " <> " << r << "_prev THEN changed := TRUE; END_IF;\n"
       << "      " << r << "_prev := " << r << "; " << r << "_set_prev := " << r << "_set; " << r << "_reset_prev := " << r
       << "_reset;\n";
  }
  st << "      (* timers and counters *)\n";
  for (int n = 1; n <= kTimerCount; ++n) {
    if (!timerExported(m, n)) continue;
    st << "      T" << n << "(cmd := 1, start := T" << n << "_start, reset := T" << n << "_reset, gate := T" << n
       << "_gate, power_on := power_on); changed := changed OR T" << n << ".changed;\n";
  }
  for (int n = 1; n <= kCounterCount; ++n) {
    if (!counterExported(m, n)) continue;
    st << "      C" << n << "(cmd := 1, count_in := C" << n << "_count, direction_in := C" << n << "_direction, reset_in := C"
       << n << "_reset, power_on := power_on); changed := changed OR C" << n << ".changed;\n";
  }
  st << "      power_on := FALSE;\n    UNTIL NOT changed OR passes >= " << kMaxPasses << "\n    END_REPEAT;\n"
     << "    IF changed AND pending < " << kMaxPending << " THEN pending := pending + 1; END_IF;\n  END_IF;\n";
  // What has no IEC equivalent is listed, so that nothing is lost silently.
  st << "\n  (* The relay's SET menu and info screens have no IEC 61131-3 equivalent; as the project holds them:\n";
  for (int n = 1; n <= kMenuEntryCount; ++n) {
    const MenuParameter& e = m.menuParameters[static_cast<std::size_t>(n - 1)];
    if (e.item < 0) continue;
    st << "     menu entry " << n << ": level " << e.level + 1 << ", " << itemName(e.item) << ", \""
       << stCommentText(e.textA.utf8()) << "\" / \"" << stCommentText(e.textB.utf8()) << "\"\n";
  }
  for (int n = 1; n <= kInfoScreenCount; ++n) {
    const InfoScreen& i = m.infoScreens[static_cast<std::size_t>(n - 1)];
    if (i.item < 0) continue;
    st << "     info screen " << n << ": " << itemName(i.item) << ", " << i.duration << " s, \"" << stCommentText(i.textA.utf8())
       << "\" / \"" << stCommentText(i.textB.utf8()) << "\"\n";
  }
  st << "     SET menu password protection: " << (m.menuCodeEnabled != 0 ? "on" : "off")
     << " (the passwords are not exported) *)\n";
  st << "END_PROGRAM\n\n";
  st << "CONFIGURATION config\n  RESOURCE res ON PLC\n    TASK tick(INTERVAL := T#100ms, PRIORITY := 0);\n"
     << "    PROGRAM inst WITH tick : " << programName << ";\n  END_RESOURCE\nEND_CONFIGURATION\n";
  result.text = st.str();
  return result;
}

} // namespace ladder
