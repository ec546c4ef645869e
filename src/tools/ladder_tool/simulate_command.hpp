#pragma once
// ladder-tool simulate: runs a project headless for a number of 100 ms
// ticks, applying panel events from a file, and writes the resource states
// as CSV or as a Value Change Dump.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/trace_format.hpp"

namespace ladder {

enum class PanelAction { Press, Release, Check, Uncheck, Click };

struct PanelEvent {
  int64_t time = 0;       // tick after which it applies (0 = before the first tick)
  PanelAction action = PanelAction::Press;
  ElementKind kind = ElementKind::Input;  // Input, Output or AuxCoil
  int number = 0;
  int fileLine = 0;
};

// Parses an events file: "<time> <action> <resource>" per line, blank lines
// and "#" comments allowed. On error returns nothing and sets error to a
// message naming the line.
std::optional<std::vector<PanelEvent>> parseEvents(std::istream& in, int64_t maxTime, std::string& error);

struct SimulateOptions {
  int64_t ticks = 0;
  int64_t every = 1;
  TraceFormat format = TraceFormat::Csv;
};

// Enters simulation and runs it; events must be sorted by time (stable).
void runSimulation(const ProgramModel& model, const std::vector<PanelEvent>& events, const SimulateOptions& options,
                   std::ostream& out);

} // namespace ladder
