/*
 * Writes an IecProject as Structured Text. The helpers append, in the project's order, to one
 * string stream: the project comment, each POU with its variable blocks and body, then the
 * configuration.
 */
#include "core/iec/st_export.hpp"

#include <sstream>

#include "core/iec/relay_project.hpp"

namespace ladder {
namespace {

// Local, and any value outside the listed kinds, falls through to plain VAR.
const char* blockKeyword(IecVarKind kind) {
  switch (kind) {
    case IecVarKind::Input: return "VAR_INPUT";
    case IecVarKind::Output: return "VAR_OUTPUT";
    case IecVarKind::Local: break;
  }
  return "VAR";
}

// "    a, b AT %IX0.0 : BOOL := TRUE; (* note *)"
void writeDeclaration(const IecDeclaration& d, std::ostringstream& st) {
  st << "    ";
  for (std::size_t i = 0; i < d.names.size(); ++i) st << (i > 0 ? ", " : "") << d.names[i];
  if (!d.address.empty()) st << " AT " << d.address;
  st << " : " << d.type;
  if (!d.initial.empty()) st << " := " << d.initial;
  st << ";";
  if (!d.comment.empty()) st << " (* " << d.comment << " *)";
  st << "\n";
}

void writePou(const IecPou& pou, std::ostringstream& st) {
  const bool program = pou.type == IecPouType::Program;
  st << (program ? "PROGRAM " : "FUNCTION_BLOCK ") << pou.name;
  if (!pou.comment.empty()) st << " (* " << pou.comment << " *)";
  st << "\n";
  for (const IecVarBlock& block : pou.variables) {
    st << "  " << blockKeyword(block.kind) << "\n";
    for (const IecDeclaration& d : block.declarations) writeDeclaration(d, st);
    st << "  END_VAR\n";
  }
  // A program's long declarations are set apart from its body.
  if (program) st << "\n";
  // The body is written unchanged, so the closing keyword starts a new line only if the body ends
  // in one. A blank line follows each POU.
  st << pou.body << (program ? "END_PROGRAM" : "END_FUNCTION_BLOCK") << "\n\n";
}

void writeConfiguration(const IecConfiguration& c, std::ostringstream& st) {
  // The task interval is formatted by iecDuration. The single program instance is bound to that
  // task by name.
  st << "CONFIGURATION " << c.name << "\n  RESOURCE " << c.resource << " ON " << c.processor << "\n"
     << "    TASK " << c.task << "(INTERVAL := " << iecDuration(c.intervalMs) << ", PRIORITY := " << c.priority
     << ");\n"
     << "    PROGRAM " << c.instance << " WITH " << c.task << " : " << c.programType << ";\n"
     << "  END_RESOURCE\nEND_CONFIGURATION\n";
}

} // namespace

std::string structuredText(const IecProject& project) {
  std::ostringstream st;
  st << "(* " << project.comment << " *)\n\n";
  for (const IecPou& pou : project.pous) writePou(pou, st);
  writeConfiguration(project.configuration, st);
  return st.str();
}

StExport exportStructuredText(const ProgramModel& model, const std::string& programName) {
  // The error part is always empty here, so ok() holds for every Structured Text export.
  return {structuredText(relayIecProject(model, programName)), {}};
}

} // namespace ladder
