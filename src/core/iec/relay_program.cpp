#include "core/iec/relay_program.hpp"

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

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

std::string noteOf(const ProgramModel& m, ElementKind kind, int number) {
  return stCommentText(m.note(kind, number)->comment.utf8());
}

bool isRelay(int32_t kind, int32_t number) {
  return (kind == static_cast<int32_t>(ElementKind::Output) || kind == static_cast<int32_t>(ElementKind::AuxCoil)) &&
         isValidNumber(static_cast<ElementKind>(kind), number);
}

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

// A SET-menu item by its name ("T1.A"), or its number when it has none.
std::string itemName(int32_t item) {
  return item >= 0 && item < static_cast<int32_t>(setMenuParameterNames().size())
             ? std::string(setMenuParameterNames()[static_cast<std::size_t>(item)])
             : "item " + std::to_string(item);
}

// What the program is written from, found once.
struct Parts {
  const ProgramModel& m;
  std::map<std::string, std::set<int32_t>> coilTypes;  // each relay a coil drives: the coil types driving it
  std::set<int> lines;                                 // the lines whose power nodes the sweep writes
  std::vector<int> timers, counters;                   // the numbers of those exported
};

// Every line with something on it, and the lines a vertical link reaches.
std::set<int> sweptLines(const ProgramModel& m) {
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
  return lines;
}

Parts partsOf(const ProgramModel& m) {
  Parts parts{m, {}, sweptLines(m), {}, {}};
  for (const CoilCell& c : m.coilColumn) {
    if (isRelay(c.kind, c.number) && c.coilType >= 0 && c.coilType < kCoilTypeCount) {
      parts.coilTypes[relayName(c.kind, c.number)].insert(c.coilType);
    }
  }
  for (int n = 1; n <= kTimerCount; ++n) {
    if (timerExported(m, n)) parts.timers.push_back(n);
  }
  for (int n = 1; n <= kCounterCount; ++n) {
    if (counterExported(m, n)) parts.counters.push_back(n);
  }
  return parts;
}

IecDeclaration declared(std::vector<std::string> names, std::string type, std::string comment = {}) {
  return {std::move(names), std::move(type), {}, {}, std::move(comment)};
}

// The inputs, the outputs and the panel, each located and in a block of its own.
void addLocatedBlocks(const ProgramModel& m, std::vector<IecVarBlock>& blocks) {
  const auto add = [&blocks](std::string name, std::string address, std::string comment) {
    blocks.push_back({IecVarKind::Local, {{{std::move(name)}, "BOOL", std::move(address), {}, std::move(comment)}}});
  };
  for (int n = 1; n <= kInputCount; ++n) {
    add("I" + std::to_string(n), located('I', n - 1), noteOf(m, ElementKind::Input, n));
  }
  for (int n = 1; n <= kOutputCount; ++n) {
    add("Q" + std::to_string(n), located('Q', n - 1), noteOf(m, ElementKind::Output, n));
  }
  add("panel_scan", "%MX0.0", "a panel action of the simulation: one scan at once");
}

// The auxiliary coils, the relays' coil states, the power nodes, the timers
// and counters with their inputs, and the program's own state.
IecVarBlock internalBlock(const Parts& p) {
  IecVarBlock block{IecVarKind::Local, {}};
  auto& d = block.declarations;
  for (int n = 1; n <= kAuxCoilCount; ++n) {
    d.push_back(declared({"A" + std::to_string(n)}, "BOOL", noteOf(p.m, ElementKind::AuxCoil, n)));
  }
  for (const auto& [r, types] : p.coilTypes) {
    d.push_back(declared({r + "_prev", r + "_set", r + "_reset", r + "_set_prev", r + "_reset_prev"}, "BOOL"));
  }
  for (int line : p.lines) {
    IecDeclaration nodes = declared({}, "BOOL");
    for (int c = 1; c <= kContactColumnCount; ++c) nodes.names.push_back(node(c, line));
    d.push_back(std::move(nodes));
  }
  for (int n : p.timers) {
    const TimerSetting& t = *p.m.timer(n);
    const std::string T = "T" + std::to_string(n);
    const std::string type = "TIMER_" + std::string(1, static_cast<char>('A' + t.function));
    d.push_back(declared({T}, type, stCommentText(t.comment.utf8())));
    d.push_back(declared({T + "_start", T + "_reset", T + "_gate"}, "BOOL"));
  }
  for (int n : p.counters) {
    const std::string C = "C" + std::to_string(n);
    d.push_back(declared({C}, "COUNTER", stCommentText(p.m.counter(n)->comment.utf8())));
    d.push_back(declared({C + "_count", C + "_direction", C + "_reset"}, "BOOL"));
  }
  d.push_back({{"initialized"}, "BOOL", {}, "FALSE", {}});
  d.push_back({{"pending"}, "INT", {}, "3", "scans owed: three at power on"});
  d.push_back({{"power_on"}, "BOOL", {}, "TRUE", "the first pass recognises no edge"});
  d.push_back(declared({"changed"}, "BOOL"));
  d.push_back(declared({"passes"}, "INT"));
  // The inputs as the last cycle saw them, six a line.
  for (int first = 1; first <= kInputCount; first += 6) {
    IecDeclaration seen = declared({}, "BOOL");
    for (int n = first; n < first + 6 && n <= kInputCount; ++n) seen.names.push_back("I" + std::to_string(n) + "_prev");
    d.push_back(std::move(seen));
  }
  d.push_back(declared({"input_changed", "at_once"}, "BOOL"));
  d.push_back(declared({"scan_round"}, "INT"));
  return block;
}

// "I1_prev := I1; ...", six inputs a line.
std::string inputsSeen(const std::string& indent) {
  std::string text;
  for (int n = 1; n <= kInputCount; ++n) {
    const std::string input = "I" + std::to_string(n);
    text += (n % 6 == 1 ? indent : " ") + input + "_prev := " + input + ";" + (n % 6 == 0 || n == kInputCount ? "\n" : "");
  }
  return text;
}

// Every line of a text moved right by `spaces`.
std::string indented(const std::string& text, int spaces) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
    out += std::string(static_cast<std::size_t>(spaces), ' ') + text.substr(from, end + 1 - from);
    from = end + 1;
  }
  return out;
}

// The timers and counters as the simulation starts them.
void writeStart(const Parts& p, std::ostringstream& st) {
  st << "  IF NOT initialized THEN\n    initialized := TRUE;\n";
  for (int n : p.timers) {
    const TimerSetting& t = *p.m.timer(n);
    const TimeBase base = timeBaseOf(t.unit);
    st << "    T" << n << "(cmd := 0, preset_a := " << t.presetA << ", preset_b := " << t.presetB
       << ", ticks_per_step := " << base.ticksPerStep << ", count_step := " << base.step << ");\n";
  }
  for (int n : p.counters) {
    const CounterSetting& c = *p.m.counter(n);
    st << "    C" << n << "(cmd := 0, down_counter := " << (c.direction == 0 ? "FALSE" : "TRUE")
       << ", preset := " << c.preset << ");\n";
  }
  st << "  END_IF;\n";
}

// The inputs that changed since the last cycle. At power on the inputs
// already on count as changed: one more scan, of a diagram that is
// scanned three times anyway.
void writeInputCheck(std::ostringstream& st) {
  st << "  input_changed := NOT panel_scan AND (";
  for (int n = 1; n <= kInputCount; ++n) {
    st << (n == 1 ? "" : n % 4 == 1 ? "\n      OR " : " OR ") << "I" << n << " <> I" << n << "_prev";
  }
  st << ");\n" << inputsSeen("  ");
}

// A panel action owes one scan at once; a tick first runs the timers, and a
// timer whose output changed owes one.
void writeTick(const Parts& p, std::ostringstream& st) {
  st << "  IF at_once THEN\n    IF pending < " << kMaxPending << " THEN pending := pending + 1; END_IF;\n"
     << (p.timers.empty() ? "" : "  ELSE\n");
  for (int n : p.timers) {
    st << "    T" << n << "(cmd := 2, gate := T" << n << "_gate); IF T" << n << ".changed AND pending < " << kMaxPending
       << " THEN pending := pending + 1; END_IF;\n";
  }
  st << "  END_IF;\n";
}

// What the coils of a pass drive starts the pass off.
void writeClearedCoilInputs(const Parts& p, std::ostringstream& st) {
  for (const auto& [relay, types] : p.coilTypes) {
    st << "      " << relay << "_set := FALSE; " << relay << "_reset := FALSE;\n";
  }
  for (int n : p.timers) {
    st << "      T" << n << "_start := FALSE; T" << n << "_reset := FALSE; T" << n << "_gate := FALSE;\n";
  }
  for (int n : p.counters) {
    st << "      C" << n << "_count := FALSE; C" << n << "_direction := FALSE; C" << n << "_reset := FALSE;\n";
  }
}

// One column of the power sweep: each position from the one on its left,
// then the links down (top to bottom), then up (bottom to top).
void writeSweepColumn(const Parts& p, int c, std::ostringstream& st) {
  st << "      (* column " << c << " *)\n";
  for (int line : p.lines) {
    const std::string left = c == 1 ? std::string() : node(c - 1, line) + " AND ";
    const std::string conduct = conducts(p.m, *p.m.contact(c, line));
    st << "      " << node(c, line) << " := "
       << (conduct == "FALSE" ? std::string("FALSE") : conduct == "TRUE" && c > 1 ? node(c - 1, line) : left + conduct)
       << ";";
    if (c == 1) {
      const std::string comment = stCommentText(p.m.lineComment(line)->utf8());
      st << " (* line " << line << (comment.empty() ? "" : ": " + comment) << " *)";
    }
    st << "\n";
  }
  for (int line : p.lines) {
    if (line < kLineCount && linkInSet(kLinkDownSet, *p.m.link(c, line))) {
      st << "      " << node(c, line + 1) << " := " << node(c, line + 1) << " OR " << node(c, line) << ";\n";
    }
  }
  for (auto it = p.lines.rbegin(); it != p.lines.rend(); ++it) {
    const int line = *it;
    if (line > 1 && linkInSet(kLinkUpSet, *p.m.link(c, line))) {
      st << "      " << node(c, line - 1) << " := " << node(c, line - 1) << " OR " << node(c, line) << ";\n";
    }
  }
}

// The coil of one line: the input of a timer or counter it drives, or the
// set or reset of its relay.
void writeCoil(const Parts& p, int line, std::ostringstream& st) {
  const CoilCell& c = *p.m.coil(line);
  const bool timer = c.kind == static_cast<int32_t>(ElementKind::Timer) &&
                     isValidNumber(ElementKind::Timer, c.number) && timerExported(p.m, c.number);
  const bool counter = c.kind == static_cast<int32_t>(ElementKind::Counter) &&
                       isValidNumber(ElementKind::Counter, c.number) && counterExported(p.m, c.number);
  const std::string power = node(kContactColumnCount, line);
  if ((timer || counter) && c.coilType >= 0 && c.coilType < kFunctionInputCount) {
    static const char* const kTimerInputs[] = {"_start", "_reset", "_gate"};
    static const char* const kCounterInputs[] = {"_count", "_reset", "_direction"};
    st << "      IF " << power << " THEN " << (timer ? "T" : "C") << c.number
       << (timer ? kTimerInputs : kCounterInputs)[c.coilType] << " := TRUE; END_IF; (* line " << line << " *)\n";
    return;
  }
  if (!isRelay(c.kind, c.number) || !p.coilTypes.count(relayName(c.kind, c.number))) return;
  if (c.coilType < 0 || c.coilType >= kCoilTypeCount) return;
  const auto type = static_cast<CoilType>(c.coilType);
  const bool reset = type == CoilType::ResetLatch || type == CoilType::ResetPulse;
  st << "      " << relayName(c.kind, c.number) << (reset ? "_reset" : "_set") << " := " << power << "; (* line " << line
     << " *)\n";
}

// One relay's coil rules, later rules winning, and whether it changed.
void writeRelay(const std::string& r, const std::set<int32_t>& types, std::ostringstream& st) {
  const auto has = [&types](CoilType t) { return types.count(static_cast<int32_t>(t)) != 0; };
  // A pulse acts on the edge of its coil, never on the first pass.
  const std::string setEdge = "      IF NOT power_on AND " + r + "_set AND NOT " + r + "_set_prev THEN " + r;
  const std::string resetEdge = "      IF NOT power_on AND " + r + "_reset AND NOT " + r + "_reset_prev THEN " + r;
  if (has(CoilType::Coil)) st << "      " << r << " := " << r << "_set;\n";
  if (has(CoilType::TogglePulse)) st << setEdge << " := NOT " << r << "; END_IF;\n";
  if (has(CoilType::SetLatch)) st << "      IF " << r << "_set THEN " << r << " := TRUE; END_IF;\n";
  if (has(CoilType::SetPulse)) st << setEdge << " := TRUE; END_IF;\n";
  if (has(CoilType::ResetLatch)) st << "      IF " << r << "_reset THEN " << r << " := FALSE; END_IF;\n";
  if (has(CoilType::ResetPulse)) st << resetEdge << " := FALSE; END_IF;\n";
  st << "      IF " << r << " <> " << r << "_prev THEN changed := TRUE; END_IF;\n"
     << "      " << r << "_prev := " << r << "; " << r << "_set_prev := " << r << "_set; " << r << "_reset_prev := " << r
     << "_reset;\n";
}

// A pass of each timer and counter with the inputs the coils gave it.
void writeFunctionPasses(const Parts& p, std::ostringstream& st) {
  for (int n : p.timers) {
    st << "      T" << n << "(cmd := 1, start := T" << n << "_start, reset := T" << n << "_reset, gate := T" << n
       << "_gate, power_on := power_on); changed := changed OR T" << n << ".changed;\n";
  }
  for (int n : p.counters) {
    st << "      C" << n << "(cmd := 1, count_in := C" << n << "_count, direction_in := C" << n << "_direction, reset_in := C"
       << n << "_reset, power_on := power_on); changed := changed OR C" << n << ".changed;\n";
  }
}

// A scan the relay owes: passes of the diagram until nothing changes.
void writeOwedScan(const Parts& p, std::ostringstream& st) {
  st << "  IF pending > 0 THEN\n    pending := pending - 1;\n    passes := 0;\n    REPEAT\n"
     << "      changed := FALSE;\n      passes := passes + 1;\n";
  writeClearedCoilInputs(p, st);
  for (int c = 1; c <= kContactColumnCount; ++c) writeSweepColumn(p, c, st);
  // The coils, in the diagram's order: the last coil of a relay's group wins.
  st << "      (* coils *)\n";
  for (int line = 1; line <= kLineCount; ++line) writeCoil(p, line, st);
  st << "      (* relays *)\n";
  for (const auto& [relay, types] : p.coilTypes) writeRelay(relay, types, st);
  st << "      (* timers and counters *)\n";
  writeFunctionPasses(p, st);
  st << "      power_on := FALSE;\n    UNTIL NOT changed OR passes >= " << kMaxPasses << "\n    END_REPEAT;\n"
     << "    IF changed AND pending < " << kMaxPending << " THEN pending := pending + 1; END_IF;\n  END_IF;\n";
}

// A cycle is a tick, or a panel action when panel_scan is set. A cycle that
// finds an input changed is first the panel action a click on the input
// would be (its scan at once), then the tick: the order the simulation keeps
// when an input changes between two ticks. On a PLC, where nothing sets
// panel_scan, this is how the program sees its inputs change.
void writeRounds(const Parts& p, std::ostringstream& st) {
  std::ostringstream round;
  writeTick(p, round);
  writeOwedScan(p, round);
  st << "  scan_round := 0;\n  REPEAT\n    scan_round := scan_round + 1;\n"
     << "    at_once := panel_scan OR (input_changed AND scan_round = 1);\n"
     << indented(round.str(), 2) << "  UNTIL scan_round = 2 OR NOT input_changed\n  END_REPEAT;\n";
}

// What has no IEC equivalent is listed, so that nothing is lost silently.
void writeSetMenuListing(const ProgramModel& m, std::ostringstream& st) {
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
}

} // namespace

IecPou relayProgram(const ProgramModel& m, const std::string& name) {
  const Parts parts = partsOf(m);
  IecPou pou{IecPouType::Program, name, {}, {}, {}};
  addLocatedBlocks(m, pou.variables);
  pou.variables.push_back(internalBlock(parts));
  std::ostringstream body;
  writeStart(parts, body);
  writeInputCheck(body);
  writeRounds(parts, body);
  writeSetMenuListing(m, body);
  pou.body = body.str();
  return pou;
}

} // namespace ladder
