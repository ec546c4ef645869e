#pragma once
// The relay's program exported for IEC 61131-3 PLCs, as Structured Text and
// as a PLCopen XML project. Both are written from one description of the
// project (iec_project.hpp): the function blocks, the PROGRAM that does what
// one simulation tick does (so that a PLC running it every 100 ms gives the
// outputs the simulation gives at the same ticks), and the configuration
// whose 100 ms task runs it.

#include <ctime>
#include <string>
#include <string_view>

#include "core/iec/iec_project.hpp"
#include "core/model/program_model.hpp"

namespace ladder {

struct StExport {
  std::string text;   // the source, ending in a newline
  std::string error;  // what the export cannot carry yet; empty when none
  bool ok() const { return error.empty(); }
};

// programName must be a valid IEC identifier other than "main".
StExport exportStructuredText(const ProgramModel& model, const std::string& programName = "relay");

// The project as Structured Text: the POUs, then the configuration.
std::string structuredText(const IecProject& project);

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

// The project as a PLCopen XML document.
std::string plcOpenXml(const IecProject& project, const PlcOpenHeader& header);

} // namespace ladder
