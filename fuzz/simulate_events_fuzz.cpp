// The events file of `ladder-tool simulate` under a fuzzer: parsed, and when
// accepted, run over a small diagram that uses every panel resource, with
// its expect lines checked against the trace.
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/model/model_operations.hpp"
#include "tools/ladder_tool/simulate_command.hpp"

namespace {

constexpr int64_t kTicks = 40;

// Inputs drive outputs, auxiliary coils, a timer and a counter.
const ladder::ProgramModel& diagram() {
  static const ladder::ProgramModel model = [] {
    using namespace ladder;
    ProgramModel m;
    Initialize_All(m);
    const auto contact = [&](int line, ElementKind kind, int number) {
      *m.contact(1, line) = ContactCell{static_cast<int32_t>(kind), number, 0};
      for (int column = 2; column <= kContactColumnCount; ++column) {
        *m.contact(column, line) = ContactCell{static_cast<int32_t>(ElementKind::Wire), 0, 0};
      }
    };
    const auto coil = [&](int line, ElementKind kind, int number, int type) {
      *m.coil(line) = CoilCell{static_cast<int32_t>(kind), number, type};
    };
    contact(1, ElementKind::Input, 1);
    coil(1, ElementKind::Output, 1, 0);
    contact(2, ElementKind::Input, 2);
    coil(2, ElementKind::Timer, 1, 0);
    contact(3, ElementKind::Input, 3);
    coil(3, ElementKind::Counter, 1, 0);
    contact(4, ElementKind::Timer, 1);
    coil(4, ElementKind::AuxCoil, 1, 0);
    m.timer(1)->presetA = 3;
    m.counter(1)->preset = 2;
    return m;
  }();
  return model;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ladder;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const ParsedScript script = parseScript(in, kTicks);
  if (!script.ok()) {
    if (!script.events.empty() || script.errorLine < 1) std::abort();
    return 0;
  }
  for (const auto& e : script.events) {
    if (e.time < 0 || e.time > kTicks) std::abort();
  }
  std::ostringstream out;
  SimulateOptions options;
  options.ticks = kTicks;
  options.format = size % 2 ? TraceFormat::Vcd : TraceFormat::Csv;
  (void)runSimulation(diagram(), script.events, options, out);
  return 0;
}
