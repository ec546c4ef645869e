#pragma once
// The relay's program as an IEC 61131-3 project: the function blocks of the
// timer modes and the counters it uses, the PROGRAM (relay_program.hpp), and
// the configuration whose 100 ms task runs one instance of it. Both export
// writers (st_export.hpp) start from this.

#include <string>

#include "core/iec/iec_project.hpp"

namespace ladder {

// programName must be a valid IEC identifier other than "main".
IecProject relayIecProject(const ProgramModel& model, const std::string& programName);

} // namespace ladder
