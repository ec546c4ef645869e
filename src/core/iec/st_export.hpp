#pragma once
// The relay's program as IEC 61131-3 Structured Text: a PROGRAM that does
// what one simulation tick does, so that a PLC running it every 100 ms gives
// the outputs the simulation gives at the same ticks. This part carries the
// diagram: the inputs and outputs as located variables, the auxiliary coils
// as internal BOOLs, one assignment per contact position of each ladder
// line (the power sweep down and up the vertical links, column by column, as
// the relay does it), the coil types with the first-pass rule, and the
// owed-scan count with its passes until the diagram settles. A panel action
// of the simulation is a scan at once: `panel_scan` (%MX0.0) asks for one.

#include <ctime>
#include <string>
#include <string_view>

#include "core/model/program_model.hpp"

namespace ladder {

struct StExport {
  std::string text;   // the source, ending in a newline
  std::string error;  // what the export cannot carry yet; empty when none
  bool ok() const { return error.empty(); }
};

// programName must be a valid IEC identifier other than "main".
StExport exportStructuredText(const ProgramModel& model, const std::string& programName = "relay");

// The timers and counters the program carries: those the diagram uses, and
// those that act by themselves (a mode E timer, a counter whose preset makes
// it on from the start). The others stay off, as they do in the relay.
bool timerExported(const ProgramModel& model, int number);
bool counterExported(const ProgramModel& model, int number);

// A project text as the inside of an ST comment: "(*" and "*)" cannot occur,
// line breaks and control characters become spaces.
std::string stCommentText(const std::string& utf8);

} // namespace ladder

namespace ladder {

// What the PLCopen file header and content header name.
struct PlcOpenHeader {
  std::string projectName;  // the project file's base name
  std::string author;
  std::string creationDateTime;  // xsd:dateTime, "2026-12-14T10:00:00"
  std::string productVersion;    // the editor's
};

// The header of the project saved at projectPath (empty when never saved),
// exported by this program at `now`: the file's name without ".ldr", the time
// in UTC, the program's version.
PlcOpenHeader plcOpenHeader(std::string_view projectPath, std::time_t now);

// The same program as a PLCopen XML project (TC6 XML 2.01): the function
// blocks and the program with their interfaces and ST bodies, the
// configuration with its 100 ms task, the project's notes as documentation.
StExport exportPlcOpen(const ProgramModel& model, const PlcOpenHeader& header);

} // namespace ladder
