#include "core/iec/st_export.hpp"

#include <map>
#include <set>
#include <sstream>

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

bool validNumber(int32_t kind, int32_t number) {
  switch (kind) {
    case static_cast<int32_t>(ElementKind::Input): return number >= 1 && number <= kInputCount;
    case static_cast<int32_t>(ElementKind::Output): return number >= 1 && number <= kOutputCount;
    case static_cast<int32_t>(ElementKind::AuxCoil): return number >= 1 && number <= kAuxCoilCount;
    case static_cast<int32_t>(ElementKind::Timer): return number >= 1 && number <= kTimerCount;
    case static_cast<int32_t>(ElementKind::Counter): return number >= 1 && number <= kCounterCount;
    default: return false;
  }
}

// What a contact conducts, as an ST expression.
std::string conducts(const ContactCell& cell) {
  if (cell.kind == static_cast<int32_t>(ElementKind::Wire)) return "TRUE";
  std::string operand = "FALSE";
  if (cell.kind == static_cast<int32_t>(ElementKind::Input) && validNumber(cell.kind, cell.number)) {
    operand = "I" + std::to_string(cell.number);
  } else if ((cell.kind == static_cast<int32_t>(ElementKind::Output) ||
              cell.kind == static_cast<int32_t>(ElementKind::AuxCoil)) &&
             validNumber(cell.kind, cell.number)) {
    operand = relayName(cell.kind, cell.number);
  }
  // An empty cell (or a kind no editor writes) reads nothing; normally
  // closed inverts what it reads.
  if (cell.kind == 0) return "FALSE";
  return cell.normallyClosed == 1 ? (operand == "FALSE" ? "TRUE" : "NOT " + operand) : operand;
}

bool usesTimersOrCounters(const ProgramModel& m) {
  for (const auto& column : m.contactGrid) {
    for (const ContactCell& c : column) {
      if (c.kind == static_cast<int32_t>(ElementKind::Timer) || c.kind == static_cast<int32_t>(ElementKind::Counter)) {
        return true;
      }
    }
  }
  for (const CoilCell& c : m.coilColumn) {
    if (c.kind == static_cast<int32_t>(ElementKind::Timer) || c.kind == static_cast<int32_t>(ElementKind::Counter)) {
      return true;
    }
  }
  return false;
}

} // namespace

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
  if (usesTimersOrCounters(m)) {
    result.error = "timers and counters are not exported yet";
    return result;
  }
  // The relays the coils drive, with the coil types that drive them.
  std::map<std::string, std::set<int32_t>> coilTypes;
  for (const CoilCell& c : m.coilColumn) {
    if ((c.kind == static_cast<int32_t>(ElementKind::Output) || c.kind == static_cast<int32_t>(ElementKind::AuxCoil)) &&
        validNumber(c.kind, c.number) && c.coilType >= 0 && c.coilType < kCoilTypeCount) {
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
  st << "(* The relay's program, exported from the ladder editor. Run it in a cyclic task every 100 ms. *)\n";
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
  st << "    pending : INT := 3; (* scans owed: three at power on *)\n"
     << "    power_on : BOOL := TRUE; (* the first pass recognises no edge *)\n"
     << "    changed : BOOL;\n    passes : INT;\n  END_VAR\n\n";

  st << "  IF panel_scan THEN\n    IF pending < " << kMaxPending << " THEN pending := pending + 1; END_IF;\n  END_IF;\n";
  st << "  IF pending > 0 THEN\n    pending := pending - 1;\n    passes := 0;\n    REPEAT\n"
     << "      changed := FALSE;\n      passes := passes + 1;\n";
  for (const auto& [relay, types] : coilTypes) st << "      " << relay << "_set := FALSE; " << relay << "_reset := FALSE;\n";
  // The power sweep, column by column: each position from the one on its
  // left, then the links down (top to bottom), then up (bottom to top).
  for (int c = 1; c <= kContactColumnCount; ++c) {
    st << "      (* column " << c << " *)\n";
    for (int line : lines) {
      const std::string left = c == 1 ? std::string() : node(c - 1, line) + " AND ";
      const std::string conduct = conducts(*m.contact(c, line));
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
    if (!coilTypes.count(c.kind >= 3 && c.kind <= 4 && validNumber(c.kind, c.number) ? relayName(c.kind, c.number) : "")) {
      continue;
    }
    if (c.coilType < 0 || c.coilType >= kCoilTypeCount) continue;
    const auto type = static_cast<CoilType>(c.coilType);
    const bool reset = type == CoilType::ResetLatch || type == CoilType::ResetPulse;
    st << "      " << relayName(c.kind, c.number) << (reset ? "_reset" : "_set") << " := "
       << node(kContactColumnCount, line) << "; (* line " << line << " *)\n";
  }
  // Each relay's coil rules; later rules win.
  st << "      (* relays *)\n";
  for (const auto& [r, types] : coilTypes) {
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
  st << "      power_on := FALSE;\n    UNTIL NOT changed OR passes >= " << kMaxPasses << "\n    END_REPEAT;\n"
     << "    IF changed AND pending < " << kMaxPending << " THEN pending := pending + 1; END_IF;\n  END_IF;\n";
  st << "END_PROGRAM\n\n";
  st << "CONFIGURATION config\n  RESOURCE res ON PLC\n    TASK tick(INTERVAL := T#100ms, PRIORITY := 0);\n"
     << "    PROGRAM inst WITH tick : " << programName << ";\n  END_RESOURCE\nEND_CONFIGURATION\n";
  result.text = st.str();
  return result;
}

} // namespace ladder
