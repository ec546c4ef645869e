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

// Expect is not a panel action: it compares a traced value at its tick.
enum class PanelAction { Press, Release, Check, Uncheck, Click, Expect };

struct PanelEvent {
  int64_t time = 0;       // tick after which it applies (0 = before the first tick)
  PanelAction action = PanelAction::Press;
  ElementKind kind = ElementKind::Input;  // Input, Output or AuxCoil
  int number = 0;
  int fileLine = 0;
  // Expect only: the traced signal ("Q3", "CV2", "TR16") and its value.
  std::string signal;
  int signalIndex = -1;  // its column among the traced signals
  int64_t expected = 0;
};

// Parses an events file: "<time> <action> <resource>" per line, or
// "<time> expect <signal> <value>" (I, Q, A, T, C with 0 or 1; CV, TR with a
// number), blank lines and "#" comments allowed. On error returns nothing
// and sets error to a message naming the line.
std::optional<std::vector<PanelEvent>> parseEvents(std::istream& in, int64_t maxTime, std::string& error);

struct SimulateOptions {
  int64_t ticks = 0;
  int64_t every = 1;
  TraceFormat format = TraceFormat::Csv;
};

// Enters simulation and runs it; events must be sorted by time (stable).
// Expectations are compared with the values the CSV row of their tick holds,
// whether or not that row is printed; the unmet ones come back as
// "tick T: expected Q3=1, got 0", in the order of the file.
std::vector<std::string> runSimulation(const ProgramModel& model, const std::vector<PanelEvent>& events,
                                       const SimulateOptions& options, std::ostream& out);

} // namespace ladder
